#pragma once

namespace glimmor {

// Plain ASCII letter case: only 'A'..'Z' and 'a'..'z' fold, every other byte stays as it
// is, whatever the C library's locale says.
constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace glimmor
