#pragma once

#include <string_view>

#include "core/name_hash.h"
#include "script/compile_state.h"

namespace glimmor {

// Keywords are compared without regard to case; the length check spares most comparisons.
inline bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && equalsIgnoreCase(a, b);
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
