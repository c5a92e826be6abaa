#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "script/name_memo.h"
#include "script/script_node.h"
#include "script/token.h"

namespace glimmor {

class World;

// The working state of one compilation; the caller owns it and may reuse it.
struct CompileState {
    CompileState() = default;
    // `current` may point into the state itself.
    CompileState(const CompileState&) = delete;
    CompileState& operator=(const CompileState&) = delete;

    // Whose name tables are consulted: Commands for calls, object types for kind names.
    const World* world = nullptr;
    // Whether that world has object types of its own, told once per compilation.
    bool anyCustomTypes = false;
    // The world's answers so far: whether a word names a Command, or an object type.
    NameMemo commandNames;
    NameMemo kindNames;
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
    // The current token (tokens[next], or endOfTokens past the list), kept so that the
    // parsers' many looks at it cost one load; only taking a token moves it.
    const Token* current = &endOfTokens;
    // Where the nodes are made; set for the length of one compilation.
    ScriptTree* tree = nullptr;
};

inline ScriptNode* makeNode(CompileState& state, NodeKind kind, std::uint32_t position, std::string_view text = {}) {
    return state.tree->make(kind, position, text);
}

}  // namespace glimmor
