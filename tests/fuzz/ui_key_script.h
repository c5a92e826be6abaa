#pragma once

// The byte language of the UI fuzzer's inputs, shared with its seed writer. Printable
// characters are typed as they are, so a seed reads like what the user types; the
// bytes from 0x80 up stand for the other keys, the pointer, the wheel and waiting.
//
//   32..126        the character typed
//   '\n' '\r'      ENTER        '\t' TAB        '\b' BACKSPACE      27 ESC
//   0x80..0x9f     a control key of kControlKeys (arrows, F keys, INSERT, DEL, ...)
//   0xa0..0xbf     Alt + letter (index mod 26)
//   0xc0..0xdf     Ctrl + letter (index mod 26)
//   kHoldShift / kHoldAlt / kHoldCtrl      press or release that key for the following keys
//   kPoint c r     the pointer over column c mod 80, row r mod 25
//   kButton b      press or release mouse button 1, 2 or 4 (b mod 3)
//   kClick c r     a left click on that cell
//   kWheelUp / kWheelDown                  one step of the wheel
//   kWait          25 frames without input
//   kAltEnter      Alt+ENTER (windowed / full screen)
//   kRawKey s c    any key: scancode s mod 128 with character c
//
// Every other byte is ignored. Each key, click or wheel step is followed by one frame.

#include <array>
#include <cstdint>
#include <string>

#include "display/key_codes.h"

namespace glimmor::ui_fuzz {

inline constexpr std::uint8_t kControlBase = 0x80;
inline constexpr std::uint8_t kAltBase = 0xa0;
inline constexpr std::uint8_t kCtrlBase = 0xc0;
inline constexpr std::uint8_t kHoldShift = 0xe0;
inline constexpr std::uint8_t kHoldAlt = 0xe1;
inline constexpr std::uint8_t kHoldCtrl = 0xe2;
inline constexpr std::uint8_t kPoint = 0xe3;
inline constexpr std::uint8_t kButton = 0xe4;
inline constexpr std::uint8_t kClick = 0xe5;
inline constexpr std::uint8_t kWheelUp = 0xe6;
inline constexpr std::uint8_t kWheelDown = 0xe7;
inline constexpr std::uint8_t kWait = 0xe8;
inline constexpr std::uint8_t kAltEnter = 0xe9;
inline constexpr std::uint8_t kRawKey = 0xea;

inline constexpr std::array<int, 32> kControlKeys = {
    key::Up,     key::Down, key::Left, key::Right, key::PgUp, key::PgDn,      key::Home,  key::End,
    key::Insert, key::Del,  key::F1,   key::F2,    key::F3,   key::F4,        key::F5,    key::F6,
    key::F7,     key::F8,   key::F9,   key::F10,   key::F11,  key::F12,       key::Tab,   key::EnterPad,
    key::DelPad, key::Pad0, key::Pad5, key::Space, key::Esc,  key::Backspace, key::Enter, key::Tilde,
};

// Builders for the seed writer.
inline std::string control(int scancode) {
    for (std::size_t i = 0; i < kControlKeys.size(); ++i)
        if (kControlKeys[i] == scancode) return std::string(1, static_cast<char>(kControlBase + i));
    return "";
}
inline std::string alt(char letter) {
    return std::string(1, static_cast<char>(kAltBase + (letter - 'a')));
}
inline std::string ctrl(char letter) {
    return std::string(1, static_cast<char>(kCtrlBase + (letter - 'a')));
}
inline std::string click(int column, int row) {
    return {static_cast<char>(kClick), static_cast<char>(column), static_cast<char>(row)};
}
inline std::string op(std::uint8_t code) {
    return std::string(1, static_cast<char>(code));
}

}  // namespace glimmor::ui_fuzz
