#pragma once

#include <memory>

#include "script/compile_state.h"
#include "script/script_node.h"

namespace glimmor {

// The argument grammars the statement parsers delegate to. Each makes its node at the
// current token, appends its parts, and answers the node (with an Error child on failure).

// Colour words followed by exactly one object-type name.
std::unique_ptr<ScriptNode> parseKindPhrase(CompileState& state);
// A direction word, optionally after one modifier.
std::unique_ptr<ScriptNode> parseDirection(CompileState& state);
// Operands and relational operators, kept as a flat sequence.
std::unique_ptr<ScriptNode> parseCondition(CompileState& state);
std::unique_ptr<ScriptNode> parseSum(CompileState& state);
std::unique_ptr<ScriptNode> parseTerm(CompileState& state);
std::unique_ptr<ScriptNode> parseFactor(CompileState& state);

// A Word token as a WordArg node.
std::unique_ptr<ScriptNode> wordArg(const Token& token);

}  // namespace glimmor
