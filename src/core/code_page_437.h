#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmor {

// Glyph codes are positions of code page 437; these give the Unicode character each one
// shows, so text written for people (the world's text form) looks as the screen does.

// The character of a glyph code; glyph 0 shows as blank and stands for no character (0).
char32_t codePointOfGlyph(std::uint8_t glyph);
// The glyph code that shows the character, or none when code page 437 has no such glyph.
std::optional<std::uint8_t> glyphOfCodePoint(char32_t c);

void appendUtf8(std::string& out, char32_t c);

struct Utf8Char {
    char32_t code;
    std::size_t length;  // bytes taken
};
// The character starting at `at`, or none when the bytes there are not well-formed UTF-8
// (overlong forms and surrogates included).
std::optional<Utf8Char> decodeUtf8(std::string_view text, std::size_t at);

}  // namespace glimmor
