#pragma once

// The one way tests write keys, read by the screen driver, by headless_shot and (through
// headless_shot --xdotool) by the real-window scripts, so a real-window scenario is
// written once and its screenshot and its headless rendering come from the same keys.
//
//   e  A  1  -        one character typed (a letter alone is typed as written)
//   "#GO x"           text typed, one key a character
//   Esc Enter Tab Space Backspace Insert Del Home End PgUp PgDn Up Down Left Right F1..F12
//   Alt+B  Ctrl+Z  Shift+Tab  Alt+Down  Ctrl+Shift+X
//                     a key read while the modifiers are held: after a modifier a letter
//                     names its key, so Alt+B and Alt+b are the same key
//
// Steps are separated by blanks.

#include <string>
#include <string_view>
#include <vector>

namespace glimmor {
class HeadlessScreen;
}

namespace glimmor::key_notation {

inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kCtrl = 4;

// One step: text typed, or one key with the modifiers held while it is read.
struct KeyStep {
    std::string text;  // typed text; empty for a key
    int scancode = 0;
    int character = 0;
    int modifiers = 0;  // kShift | kAlt | kCtrl
    std::string xdotoolKey;

    friend bool operator==(const KeyStep&, const KeyStep&) = default;
};

// The steps of a notation; on a word it cannot read, none, and `error` says which.
std::vector<KeyStep> parseKeys(std::string_view notation, std::string* error = nullptr);

// The step as a line for the real-window scripts: "type TEXT", "key NAME", or
// "hold MODIFIERS NAME" (modifiers as "alt", "ctrl+shift") for xdotool.
std::string xdotoolLine(const KeyStep& step);

// Gives the step to the headless screen as the keyboard would and runs the frames until
// it has been read, modifiers held during them.
void performStep(HeadlessScreen& screen, const KeyStep& step);

}  // namespace glimmor::key_notation
