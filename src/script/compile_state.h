#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "script/script_node.h"
#include "script/token.h"

namespace glimmor {

class World;

// The working state of one compilation; the caller owns it and may reuse it.
struct CompileState {
    // Whose name tables are consulted: Commands for calls, object types for kind names.
    const World* world = nullptr;
    // Set by the first reported error; compilation stops after the statement carrying it.
    bool failed = true;
    // True while a statement may start at the current token.
    bool statementExpected = true;
    // The tokens being read; `next` is the current one. Tokens before it are consumed.
    std::span<const Token> tokens;
    std::size_t next = 0;
    // How many conditions are open around the current token.
    int conditionDepth = 0;
    // Stands in for the current token once the list is exhausted.
    Token endOfTokens;
    // Where the nodes are made; set for the length of one compilation.
    ScriptTree* tree = nullptr;
};

inline ScriptNode* makeNode(CompileState& state, NodeKind kind, std::uint32_t position,
                            std::string_view text = {}) {
    return state.tree->make(kind, position, text);
}

}  // namespace glimmor
