#pragma once

#include <string_view>

#include "script/compile_state.h"

namespace glimmor {

constexpr char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// Keywords are compared without regard to (ASCII) letter case, as names are everywhere;
// this runs for nearly every word, so it avoids the locale-aware library calls.
constexpr bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

// The parsers' view of the token list: the current token, taking it, and line ends.

inline const Token& peek(const CompileState& s) {
    return s.next < s.tokens.size() ? s.tokens[s.next] : s.endOfTokens;
}

inline bool peekIs(const CompileState& s, TokenType type) { return peek(s).type == type; }

inline bool peekIsWord(const CompileState& s, std::string_view word) {
    const Token& t = peek(s);
    return t.type == TokenType::Word && sameWord(t.text, word);
}

// Answers the token taken; past the end the stand-in is answered and nothing moves.
inline const Token& take(CompileState& s) {
    const Token& t = peek(s);
    if (s.next < s.tokens.size()) ++s.next;
    return t;
}

inline bool atLineEnd(const CompileState& s) {
    const TokenType t = peek(s).type;
    return t == TokenType::EndOfLine || t == TokenType::EndOfText;
}

}  // namespace glimmor
