#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "script/token.h"

namespace glimmor {

// Character class of every byte value; classes 1..22 are also the token types they make.
using ScriptCharClasses = std::array<int, 256>;

void fillScriptCharClasses(ScriptCharClasses& classes);

// The process-wide table, filled on first use and read-only afterwards.
const ScriptCharClasses& scriptCharClasses();

// Splits the text, up to its first NUL or its end, into tokens. Never fails: the list
// always ends with exactly one EndOfText, and every newline gives one EndOfLine.
std::vector<Token> tokenizeScript(const ScriptCharClasses& classes, std::string_view text);

// The same into a list the caller keeps, replacing its tokens but keeping its capacity.
void tokenizeScript(const ScriptCharClasses& classes, std::string_view text, std::vector<Token>& tokens);

inline std::vector<Token> tokenizeScript(std::string_view text) {
    return tokenizeScript(scriptCharClasses(), text);
}

}  // namespace glimmor
