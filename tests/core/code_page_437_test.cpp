/*
 * Checks the conversion between the 256 glyphs of code page 437 and Unicode, and the UTF-8 reader
 * and writer beneath it. Glyphs are turned to text and compared with the chart, then led back to
 * their numbers; code points are written as UTF-8 and read again.
 */
#include "core/code_page_437.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmor {
namespace {

// Both ends are included. The counter is an int because a byte could not pass 255 and the loop
// would not end.
std::string glyphsAsText(int first, int last) {
    std::string text;
    for (int g = first; g <= last; ++g) appendUtf8(text, codePointOfGlyph(static_cast<std::uint8_t>(g)));
    return text;
}

// The rows of a code page 437 chart that do not look like ASCII.
TEST(CodePage437, GlyphsShowAsTheChartDrawsThem) {
    EXPECT_EQ(glyphsAsText(1, 31), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
    EXPECT_EQ(
        glyphsAsText(32, 126),
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    EXPECT_EQ(glyphsAsText(127, 175), "⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»");
    EXPECT_EQ(glyphsAsText(176, 223), "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀");
    EXPECT_EQ(glyphsAsText(224, 255), "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
    EXPECT_EQ(codePointOfGlyph(0), U'\0');
}

TEST(CodePage437, EveryGlyphButZeroComesBackFromItsCharacter) {
    for (int g = 1; g < 256; ++g)
        EXPECT_EQ(glyphOfCodePoint(codePointOfGlyph(static_cast<std::uint8_t>(g))), g) << g;
    // Control characters have no glyph, though their numbers do: 127 draws a house, not U+007F.
    // Glyph 225 is the sharp s, so the Greek beta is refused as well.
    for (char32_t c : {U'\0', U'\t', U'\n', U'\r', U'\x7F', U'€', U'β', U'\U0001F600'})
        EXPECT_FALSE(glyphOfCodePoint(c)) << static_cast<int>(c);
}

TEST(Utf8, CharactersOfEveryLengthAreReadAndMalformedOnesAreNot) {
    for (char32_t c : {U'A', U'é', U'╔', U'\U0001F600', U'\U0010FFFF'}) {
        // The leading x makes the reader start at an offset other than 0.
        std::string text = "x";
        appendUtf8(text, c);
        const auto read = decodeUtf8(text, 1);
        ASSERT_TRUE(read) << static_cast<int>(c);
        EXPECT_EQ(read->code, c);
        EXPECT_EQ(read->length, text.size() - 1);
    }
    // In order: a lone continuation byte, two overlong forms, a surrogate, a value above U+10FFFF,
    // a cut-off sequence, a wrong second byte and a byte UTF-8 does not use.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xE2\x95", "\xE2\x41\x94", "\xFF"})
        EXPECT_FALSE(decodeUtf8(bad, 0)) << bad;
    EXPECT_FALSE(decodeUtf8("a", 1)) << "past the end";
}

}  // namespace
}  // namespace glimmor
