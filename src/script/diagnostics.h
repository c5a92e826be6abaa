#pragma once

#include <string_view>

#include "script/compile_state.h"
#include "script/script_node.h"

namespace glimmor {

inline constexpr std::string_view kFirstLineTabsMessage =
    "Tab Error, first line of code should have no tabs.";
inline constexpr std::string_view kTooManyTabsMessage = "Tab Error, too many tabs on this line.";
inline constexpr std::string_view kTabsAtLineStartMessage = "Tabs at begining of line only.";
inline constexpr std::string_view kUnexpectedTokenMessage = "Syntax Error, unexpected token type.";
inline constexpr std::string_view kOneCommandPerLineMessage = "Syntax Error, one command per line.";
inline constexpr std::string_view kUnexpectedEndOfLineMessage = "Unexpected end of line.";
inline constexpr std::string_view kInvalidKindMessage = "Invalid kind.";
inline constexpr std::string_view kBadNotMessage = "Syntax Error, bad not expression.";
inline constexpr std::string_view kBadArticleMessage = "Syntax Error, bad article.";
inline constexpr std::string_view kBadTermMessage = "Syntax Error, bad term.";
// Conditions nest through parentheses, NOT, AND, OR, minus and calls; past this depth the
// parser stops rather than let hostile text exhaust the stack.
inline constexpr std::string_view kNestedTooDeeplyMessage = "Syntax Error, expression nested too deeply.";
inline constexpr int kMaxConditionDepth = 100;

// "Syntax Error, expected %s token." with the name of what was expected
// ("string", "kind", "direction", ";" or ")").
std::string expectedTokenMessage(std::string_view what);

// Sets failed and appends an Error node carrying the message at the token's position.
// The node only refers to the message: a constant, or a text the tree keeps.
// Answers `node`, which the caller then returns as its own result.
ScriptNode& reportError(ScriptNode& node, CompileState& state, const Token& token, std::string_view message);

// "Unexpected end of line." at the current token (the line end, when called there).
ScriptNode& unexpectedEndOfLine(ScriptNode& node, CompileState& state);

// The expected-token error at the current token.
ScriptNode& expectToken(CompileState& state, ScriptNode& node, std::string_view what);

}  // namespace glimmor
