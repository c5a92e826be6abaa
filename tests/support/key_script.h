#pragma once

// The byte language in which the UI fuzzer, its seed writer and the soak write what a
// user does, and the player that performs it on a headless display. Printable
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
//   kFrame         one frame without input (a held button or key stays held)
//   kAltEnter      Alt+ENTER (windowed / full screen)
//   kRawKey s c    any key: scancode s mod 128 with character c
//   kPixel x y     the pointer anywhere on the screen, also over the bands above and below
//                  the text area in full screen: x and y are 256ths of its width and height
//
// Every other byte is ignored. Each key, click or wheel step is followed by one frame.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "display/key_codes.h"
#include "ui/framework/headless_screen.h"

namespace glimmor::key_script {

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
inline constexpr std::uint8_t kPixel = 0xeb;
inline constexpr std::uint8_t kFrame = 0xec;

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

// Performs a script on a headless display: step() reads one action through next (which
// answers 0 once the script has ended) and runs the frames it takes. frame() is the one
// place frames run, so a caller can time or inspect every frame.
class Player {
public:
    Player(HeadlessScreen& display, std::function<std::uint8_t()> next)
        : display_(&display), next_(std::move(next)) {}
    virtual ~Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    int frames() const { return frames_; }
    HeadlessScreen& display() const { return *display_; }
    // The last key pressed, as scancode * 256 + character.
    int lastKey() const { return lastKey_; }

    // Another display (a restarted program) with no key or button held.
    void useDisplay(HeadlessScreen& display) {
        display_ = &display;
        buttons_ = 0;
        shift_ = alt_ = ctrl_ = false;
    }

    virtual void frame() {
        display_->runFrame();
        ++frames_;
    }

    void step() {
        const std::uint8_t b = next_();
        if (b >= 32 && b <= 126) return key(scancodeForChar(static_cast<char>(b)), b);
        if (b == '\n' || b == '\r') return key(glimmor::key::Enter, '\r');
        if (b == '\t' || b == '\b' || b == 27) return key(scancodeForChar(static_cast<char>(b)), b);
        if (b >= kControlBase && b < kAltBase) {
            const int scancode = kControlKeys[b - kControlBase];
            const int character = scancode == glimmor::key::Esc     ? 27
                                  : scancode == glimmor::key::Enter ? '\r'
                                                                    : 0;
            return key(scancode, character);
        }
        if (b >= kAltBase && b < kCtrlBase) return key(glimmor::key::A + (b - kAltBase) % 26, 0);
        if (b >= kCtrlBase && b < kHoldShift)
            return key(glimmor::key::A + (b - kCtrlBase) % 26, 1 + (b - kCtrlBase) % 26);
        switch (b) {
            case kHoldShift:
                return toggle(glimmor::key::LShift, shift_);
            case kHoldAlt:
                return toggle(glimmor::key::Alt, alt_);
            case kHoldCtrl:
                return toggle(glimmor::key::LControl, ctrl_);
            case kPoint: {
                const int column = next_() % 80;
                display_->pointAtCell(column, next_() % 25);
                return;
            }
            case kButton: {
                buttons_ ^= 1 << (next_() % 3);
                display_->setButtons(buttons_);
                return;
            }
            case kClick: {
                const int column = next_() % 80;
                display_->pointAtCell(column, next_() % 25);
                display_->setButtons(buttons_ | 1);
                frame();
                display_->setButtons(buttons_);
                return frame();
            }
            case kWheelUp:
                display_->turnWheel(1);
                return frame();
            case kWheelDown:
                display_->turnWheel(-1);
                return frame();
            case kWait:
                for (int i = 0; i < 25; ++i) frame();
                return;
            case kFrame:
                return frame();
            case kAltEnter: {
                display_->holdKey(glimmor::key::Alt);
                display_->holdKey(glimmor::key::Enter);
                key(glimmor::key::Enter, '\r');
                // The mode switch forgets held keys, as the real keyboard driver does.
                shift_ = alt_ = ctrl_ = false;
                display_->releaseKey(glimmor::key::Alt);
                display_->releaseKey(glimmor::key::Enter);
                return;
            }
            case kRawKey: {
                const int scancode = next_() % 128;
                return key(scancode, next_());
            }
            case kPixel: {
                // The text area stands in the middle of the screen.
                const int height = 2 * display_->textTop() + display_->cellBitmap().height;
                const int x = next_() * display_->screenWidth() / 256;
                display_->movePointer(x, next_() * height / 256);
                return;
            }
            default:
                return;
        }
    }

private:
    void key(int scancode, int character) {
        lastKey_ = scancode * 256 + character;
        display_->pressKey(scancode, character);
        frame();
    }
    void toggle(int scancode, bool& held) {
        held = !held;
        if (held)
            display_->holdKey(scancode);
        else
            display_->releaseKey(scancode);
    }

    HeadlessScreen* display_;
    std::function<std::uint8_t()> next_;
    int frames_ = 0;
    int lastKey_ = 0;
    int buttons_ = 0;
    bool shift_ = false;
    bool alt_ = false;
    bool ctrl_ = false;
};

}  // namespace glimmor::key_script
