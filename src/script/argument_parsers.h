#pragma once

#include "script/compile_state.h"
#include "script/script_node.h"

namespace glimmor {

// The argument grammars the statement parsers delegate to. Each makes its node at the
// current token, appends its parts, and answers the node (with an Error child on failure).

// Colour words followed by exactly one object-type name.
ScriptNode* parseKindPhrase(CompileState& state);
// A direction word, optionally after one modifier.
ScriptNode* parseDirection(CompileState& state);
// Operands and relational operators, kept as a flat sequence.
ScriptNode* parseCondition(CompileState& state);
ScriptNode* parseSum(CompileState& state);
ScriptNode* parseTerm(CompileState& state);
ScriptNode* parseFactor(CompileState& state);

// A Word token as a WordArg node.
ScriptNode* wordArg(CompileState& state, const Token& token);

}  // namespace glimmor
