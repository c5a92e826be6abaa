/*
 * Turns errors into nodes of the script tree and marks the compilation as failed, with each
 * reporting function ending in reportError.
 */
#include "script/diagnostics.h"

#include <string>

#include "script/token_access.h"

namespace glimmor {

std::string expectedTokenMessage(std::string_view what) {
    std::string message = "Syntax Error, expected ";
    message += what;
    message += " token.";
    return message;
}

ScriptNode& reportError(ScriptNode& node, CompileState& state, const Token& token, std::string_view message) {
    state.failed = true;
    node.append(makeNode(state, NodeKind::Error, token.position, message));
    return node;
}

ScriptNode& unexpectedEndOfLine(ScriptNode& node, CompileState& state) {
    return reportError(node, state, peek(state), kUnexpectedEndOfLineMessage);
}

ScriptNode& expectToken(CompileState& state, ScriptNode& node, std::string_view what) {
    // The message is a temporary string and the node stores only a view, so the tree must hold the
    // text first.
    return reportError(node, state, peek(state), state.tree->keepText(expectedTokenMessage(what)));
}

}  // namespace glimmor
