#pragma once

#include <string_view>

#include "script/compile_state.h"
#include "script/words.h"

namespace glimmor {

// The parsers' view of the token list: the current token, taking it, and line ends.

inline const Token& peek(const CompileState& s) {
    return s.next < s.tokens.size() ? s.tokens[s.next] : s.endOfTokens;
}

inline bool peekIs(const CompileState& s, TokenType type) {
    return peek(s).type == type;
}

inline bool peekIsWord(const CompileState& s, std::string_view keyword) {
    return peekIs(s, TokenType::Word) && sameWord(peek(s).text, keyword);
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
