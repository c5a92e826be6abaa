#pragma once

#include <memory>
#include <span>

#include "script/compile_state.h"
#include "script/script_node.h"
#include "script/token.h"

namespace glimmor {

class World;

// Checks the tokens against the script grammar and answers the tree: a Block root whose
// children are the lines and indentation blocks. Never throws; the first error becomes
// an Error node and ends the compilation after its statement. The tokens are only read
// (state.next tells how far), so a caller may keep drawing from the same list.
std::unique_ptr<ScriptNode> compileScript(std::span<const Token> tokens, CompileState& state, const World& world);

// The same with a working state of its own.
std::unique_ptr<ScriptNode> compileScript(std::span<const Token> tokens, const World& world);

}  // namespace glimmor
