#pragma once

#include <string_view>

#include "script/compile_state.h"

namespace glimmor {

// Whether the word is the keyword, which is written in upper-case letters only, in any
// (ASCII) letter case, as names are compared everywhere. This runs for nearly every word:
// clearing a byte's 0x20 bit makes an upper-case letter of exactly that letter in either
// case, so one mask stands in for folding both sides, and no locale is consulted.
constexpr bool isKeyword(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((word[i] & '\xDF') != keyword[i]) return false;
    return true;
}

// The form isKeyword relies on, for checking keyword tables when they are built.
constexpr bool isUpperCaseWord(std::string_view word) {
    for (const char c : word)
        if (c < 'A' || c > 'Z') return false;
    return !word.empty();
}

// The parsers' view of the token list: the current token, taking it, and line ends.

inline const Token& peek(const CompileState& s) { return *s.current; }

inline bool peekIs(const CompileState& s, TokenType type) { return peek(s).type == type; }

inline bool peekIsWord(const CompileState& s, std::string_view keyword) {
    const Token& t = peek(s);
    return t.type == TokenType::Word && isKeyword(t.text, keyword);
}

// Answers the token taken; past the end the stand-in is answered and nothing moves.
inline const Token& take(CompileState& s) {
    const Token& t = peek(s);
    if (s.next < s.tokens.size()) {
        ++s.next;
        s.current = s.next < s.tokens.size() ? &s.tokens[s.next] : &s.endOfTokens;
    }
    return t;
}

inline bool atLineEnd(const CompileState& s) {
    const TokenType t = peek(s).type;
    return t == TokenType::EndOfLine || t == TokenType::EndOfText;
}

}  // namespace glimmor
