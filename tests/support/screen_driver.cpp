/*
 * Turns calls that read like user actions into input on the headless display, and runs frames so
 * that the program reacts before the call returns. The key, click and wheel operations end in
 * untilIdle, which runs frames until no key is pending and no widget in the tree has a queued
 * message. The hold, queue and pointer operations only change the display's input state, so their
 * effect shows once some later call runs frames. Operations return the driver itself for chaining,
 * and the reading functions ask the display for its current rows and cells without running a
 * frame.
 */
#include "support/screen_driver.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "display/key_codes.h"
#include "support/key_notation.h"
#include "ui/framework/widget.h"

namespace glimmor::testing_ui {
namespace {

// The demangled name is allocated with malloc, hence std::free as the deleter; the returned string
// is a copy made before that runs. If demangling fails, the raw type name is used.
std::string typeName(const Widget& widget) {
    const char* mangled = typeid(widget).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// Searches depth first and stops at the first widget with a non-empty queue.
bool anyQueued(const Widget& widget) {
    if (!widget.queue().empty()) return true;
    for (const auto& child : widget.children())
        if (anyQueued(*child)) return true;
    return false;
}

// "TitleScreen (2 messages, first 2)" for every widget with a queue, for the failure text.
void describeQueued(const Widget& widget, std::string& out) {
    if (!widget.queue().empty()) {
        out += "\n  " + typeName(widget) + ": " + std::to_string(widget.queue().size()) +
               " queued, first of type " + std::to_string(widget.queue().front().type());
    }
    for (const auto& child : widget.children()) describeQueued(*child, out);
}

}  // namespace

// A notation that cannot be parsed yields no steps, so it records a failure and sends nothing.
ScreenDriver& ScreenDriver::keys(std::string_view notation) {
    std::string error;
    const std::vector<key_notation::KeyStep> steps = key_notation::parseKeys(notation, &error);
    if (!error.empty()) ADD_FAILURE() << "keys \"" << notation << "\": " << error;
    // Keys queued before must not be read with the step's modifiers down.
    if (!steps.empty() && display_.pendingKeys() != 0) untilIdle();
    // Settling after each step lets a key that opens or closes something take effect before the
    // next key is sent.
    for (const key_notation::KeyStep& step : steps) {
        key_notation::performStep(display_, step);
        untilIdle();
    }
    return *this;
}

ScreenDriver& ScreenDriver::press(int scancode, int character) {
    return queue(scancode, character).untilIdle();
}

ScreenDriver& ScreenDriver::type(std::string_view text) {
    return queueText(text).untilIdle();
}

ScreenDriver& ScreenDriver::alt(char letter) {
    display_.pressAlt(letter);
    return untilIdle();
}

ScreenDriver& ScreenDriver::ctrl(char letter) {
    display_.pressCtrl(letter);
    return untilIdle();
}

ScreenDriver& ScreenDriver::enter() {
    return press(key::Enter, '\r');
}

ScreenDriver& ScreenDriver::esc() {
    return press(key::Esc, 27);
}

ScreenDriver& ScreenDriver::shift(int scancode, int character) {
    // Keys queued before must not be read with Shift down.
    if (display_.pendingKeys() != 0) untilIdle();
    display_.holdKey(key::LShift);
    display_.pressKey(scancode, character);
    // Exactly one frame, enough to read the one key queued above. Calling untilIdle here instead
    // could run further frames with Shift still down.
    frames(1);
    display_.releaseKey(key::LShift);
    return untilIdle();
}

ScreenDriver& ScreenDriver::hold(int scancode) {
    display_.holdKey(scancode);
    return *this;
}

ScreenDriver& ScreenDriver::release(int scancode) {
    display_.releaseKey(scancode);
    return *this;
}

ScreenDriver& ScreenDriver::queue(int scancode, int character) {
    display_.pressKey(scancode, character);
    return *this;
}

ScreenDriver& ScreenDriver::queueText(std::string_view text) {
    display_.typeText(text);
    return *this;
}

ScreenDriver& ScreenDriver::pointAt(int column, int row) {
    display_.pointAtCell(column, row);
    return *this;
}

ScreenDriver& ScreenDriver::holdButtons(int mask) {
    display_.setButtons(mask);
    return *this;
}

ScreenDriver& ScreenDriver::releaseButtons() {
    display_.setButtons(0);
    return *this;
}

ScreenDriver& ScreenDriver::click(int column, int row, int button) {
    // The frame between press and release lets the program see the button down; without it both
    // changes would fall before the next frame. Releasing clears the whole mask, so buttons held
    // earlier through holdButtons come up too.
    pointAt(column, row).holdButtons(button).frames(1);
    return releaseButtons().untilIdle();
}

ScreenDriver& ScreenDriver::wheel(int steps) {
    // The display reports the wheel turned towards the user (position falling) as down.
    display_.turnWheel(-steps);
    return untilIdle();
}

ScreenDriver& ScreenDriver::frames(int n) {
    display_.runFrames(n);
    return *this;
}

bool ScreenDriver::idle() const {
    return display_.pendingKeys() == 0 && !anyQueued(display_.root());
}

ScreenDriver& ScreenDriver::untilIdle() {
    // The frame runs before the check, so input that is not a queued key, such as a button
    // release, is handled even when the screen already counts as idle.
    for (int frame = 0; frame < kIdleFrameCap; ++frame) {
        display_.runFrame();
        if (idle()) return *this;
    }
    std::string busy;
    describeQueued(display_.root(), busy);
    // ADD_FAILURE does not end the test, so the chain goes on with a screen that is still busy.
    ADD_FAILURE() << "the screen is still busy after " << kIdleFrameCap << " frames, "
                  << display_.pendingKeys() << " keys waiting" << busy;
    return *this;
}

std::string ScreenDriver::row(int index) const {
    return display_.rowText(index);
}

// rows(3, 5) gives three strings; a range with from above to gives none.
std::vector<std::string> ScreenDriver::rows(int from, int to) const {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(row(i));
    return out;
}

std::string ScreenDriver::text(int column, int row, int length) const {
    return display_.textAt(column, row, length);
}

Cell ScreenDriver::cell(int column, int row) const {
    return display_.cellAt(column, row);
}

// Rows are searched one at a time, so text that wraps onto a second row is not found.
bool ScreenDriver::shows(std::string_view text) const {
    for (int i = 0; i < display_.rows(); ++i)
        if (row(i).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace glimmor::testing_ui
