#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/cell_surface.h"
#include "ui/framework/headless_screen.h"

namespace glimmor::testing_ui {

// Drives a headless display as a user would: keys, the pointer and the wheel go in,
// frames run, and the screen is read back as rows of text and cells.
//
// The key and click operations queue their input and then run frames until the
// screen is idle (see untilIdle), so a test reads like the user's actions. Tests that
// count frames (a blinking cursor) queue keys and run exact frames instead.
class ScreenDriver {
public:
    // A screen that stays busy for this many frames fails the test.
    static constexpr int kIdleFrameCap = 200;

    explicit ScreenDriver(HeadlessScreen& display) : display_(display) {}

    HeadlessScreen& display() const { return display_; }

    // Keys, each followed by frames until idle.
    // The keys of a key notation (support/key_notation.h): "e Alt+W \"text\" Shift+Tab Esc".
    ScreenDriver& keys(std::string_view notation);
    ScreenDriver& press(int scancode, int character = 0);
    ScreenDriver& type(std::string_view text);  // one key per character, '\n' as ENTER
    ScreenDriver& alt(char letter);             // the letter's scancode, no character
    ScreenDriver& ctrl(char letter);            // the letter's control character
    ScreenDriver& enter();
    ScreenDriver& esc();
    // The key read in a frame during which Shift is held.
    ScreenDriver& shift(int scancode, int character = 0);

    // Keys held down across frames until released (Alt, Shift, Ctrl); no frames run.
    ScreenDriver& hold(int scancode);
    ScreenDriver& release(int scancode);

    // Keys queued without running a frame: one is read per frame.
    ScreenDriver& queue(int scancode, int character = 0);
    ScreenDriver& queueText(std::string_view text);

    // The pointer over the middle of a cell; no frames run.
    ScreenDriver& pointAt(int column, int row);
    // Buttons held down (1 left, 2 right, 4 middle) until released; no frames run.
    ScreenDriver& holdButtons(int mask);
    ScreenDriver& releaseButtons();
    // Press for one frame, release, then frames until idle: a click is reported on release.
    ScreenDriver& click(int column, int row, int button = 1);
    // Positive steps scroll down (the display reports two lines a step); frames until idle.
    ScreenDriver& wheel(int steps);

    // Exactly n frames.
    ScreenDriver& frames(int n = 1);
    // At least one frame, then more until no key is waiting and no widget of the tree
    // has a queued message. Fails the test (and stops) after kIdleFrameCap frames.
    ScreenDriver& untilIdle();
    bool idle() const;

    // What the user sees; characters are glyph codes as drawn.
    std::string row(int index) const;
    std::vector<std::string> rows(int from, int to) const;  // both ends included
    std::string text(int column, int row, int length) const;
    Cell cell(int column, int row) const;
    // True when the text stands somewhere on one row of the screen.
    bool shows(std::string_view text) const;

private:
    HeadlessScreen& display_;
};

}  // namespace glimmor::testing_ui
