#pragma once

#include <cstdint>
#include <string_view>

namespace glimmor {

// Values 1..22 equal the character class that produces the token; 23..36 are the
// direction keywords, of which 23..26 are the modifiers.
enum class TokenType : std::uint8_t {
    Word = 1,
    Hash = 2,
    At = 3,
    Query = 4,
    Slash = 5,
    Colon = 6,
    Semicolon = 7,
    Apostrophe = 8,
    Bang = 9,
    Dollar = 10,
    Indent = 11,
    OpenParen = 12,
    CloseParen = 13,
    Plus = 14,
    Minus = 15,
    Star = 16,
    Percent = 17,
    Ampersand = 18,
    Bar = 19,
    Caret = 20,
    EndOfLine = 21,
    EndOfText = 22,
    CW = 23,
    CCW = 24,
    RNDP = 25,
    OPP = 26,
    NORTH = 27,
    SOUTH = 28,
    EAST = 29,
    WEST = 30,
    IDLE = 31,
    SEEK = 32,
    FLOW = 33,
    RND = 34,
    RNDNS = 35,
    RNDNE = 36,
};

// The visible end-of-line mark that the two line-end tokens carry as their text.
inline constexpr char kLineEndMark = '\xAA';
// The indentation mark typed with TAB.
inline constexpr char kIndentMark = '\xFA';
// The line-end mark as the text of a token.
inline constexpr std::string_view kLineEndText{&kLineEndMark, 1};

constexpr bool isDirectionToken(TokenType t) {
    return t >= TokenType::CW && t <= TokenType::RNDNE;
}
constexpr bool isDirectionModifier(TokenType t) {
    return t >= TokenType::CW && t <= TokenType::OPP;
}

// A token refers into the text it was made from (the line-end tokens into the static
// mark), so a token list is valid while that text lives unchanged. Making the list then
// costs no copy of the text and no heap block per long word.
struct Token {
    // The characters the token covers; the line-end tokens hold the single mark 0xAA.
    std::string_view text;
    // Offset of the first character; for a line end the newline, for the end of text its length.
    std::uint32_t position = 0;
    TokenType type = TokenType::EndOfText;

    Token() = default;
    Token(TokenType tokenType, std::string_view tokenText, std::uint32_t tokenPosition)
        : text(tokenText), position(tokenPosition), type(tokenType) {}

    bool operator==(const Token&) const = default;
};

}  // namespace glimmor
