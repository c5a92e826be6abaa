#pragma once

// Keyboard scancodes, numbered as the Allegro 4 library numbers them (the Allegro
// display checks every value against the library's own at compile time).
namespace glimmor::key {

inline constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, I = 9, J = 10, K = 11, L = 12,
                     M = 13, N = 14, O = 15, P = 16, Q = 17, R = 18, S = 19, T = 20, U = 21, V = 22, W = 23,
                     X = 24, Y = 25, Z = 26;
inline constexpr int Num0 = 27, Num1 = 28, Num2 = 29, Num3 = 30, Num4 = 31, Num5 = 32, Num6 = 33, Num7 = 34,
                     Num8 = 35, Num9 = 36;
inline constexpr int Pad0 = 37, Pad1 = 38, Pad2 = 39, Pad3 = 40, Pad4 = 41, Pad5 = 42, Pad6 = 43, Pad7 = 44,
                     Pad8 = 45, Pad9 = 46;
inline constexpr int F1 = 47, F2 = 48, F3 = 49, F4 = 50, F5 = 51, F6 = 52, F7 = 53, F8 = 54, F9 = 55,
                     F10 = 56, F11 = 57, F12 = 58;
inline constexpr int Esc = 59, Tilde = 60, Minus = 61, Equals = 62, Backspace = 63, Tab = 64, OpenBrace = 65,
                     CloseBrace = 66, Enter = 67, Colon = 68, Quote = 69, Backslash = 70, Backslash2 = 71,
                     Comma = 72, Stop = 73, Slash = 74, Space = 75;
inline constexpr int Insert = 76, Del = 77, Home = 78, End = 79, PgUp = 80, PgDn = 81, Left = 82, Right = 83,
                     Up = 84, Down = 85;
inline constexpr int SlashPad = 86, Asterisk = 87, MinusPad = 88, PlusPad = 89, DelPad = 90, EnterPad = 91,
                     PrtScr = 92, Pause = 93;
inline constexpr int Semicolon = 105;
inline constexpr int LShift = 115, RShift = 116, LControl = 117, RControl = 118, Alt = 119, AltGr = 120,
                     LWin = 121, RWin = 122, Menu = 123, ScrLock = 124, NumLock = 125, CapsLock = 126;
inline constexpr int Max = 127;

// The key code of an Alt+letter command: scancode in the high byte, no character.
constexpr int altCode(int scancode) {
    return scancode << 8;
}

}  // namespace glimmor::key
