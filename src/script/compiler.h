#pragma once

#include <span>

#include "script/compile_state.h"
#include "script/script_node.h"
#include "script/token.h"

namespace glimmor {

class World;

// Checks the tokens against the script grammar and builds the tree: a Block root whose
// children are the lines and indentation blocks. Never throws; the first error becomes
// an Error node and ends the compilation after its statement. The tokens are only read
// (state.next tells how far), so a caller may keep drawing from the same list. The tree
// refers into the text the tokens were made from (see ScriptNode).

// Into a tree the caller keeps, replacing its nodes but keeping its memory; answers the root.
const ScriptNode& compileScript(std::span<const Token> tokens, CompileState& state, const World& world,
                                ScriptTree& tree);

// The same into a tree of its own, whose root() is the compiled root.
ScriptTree compileScript(std::span<const Token> tokens, CompileState& state, const World& world);

// The same with a working state of its own.
ScriptTree compileScript(std::span<const Token> tokens, const World& world);

}  // namespace glimmor
