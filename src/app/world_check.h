#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

class World;

// The first error of one script, where the code editor marks it.
struct ScriptError {
    // How a user finds the script in the editor: "startup", "command NAME",
    // "type NAME member DX,DY" or "board ID object ID".
    std::string script;
    // Both count from 1; the column counts characters from the start of the line.
    int line = 1;
    int column = 1;
    std::string message;
};

// Compiles every script of the world against its own name tables, as the code editor
// does: the start-up script, each command, each member of each custom type that has
// code, and each object with code on each board, in list order. Answers the first error
// of each script that has one, in that order.
std::vector<ScriptError> checkWorldScripts(const World& world);

// 1-based line and column of a text offset; an offset past the end counts as the end.
struct TextPlace {
    int line = 1;
    int column = 1;
};
TextPlace placeOfOffset(std::string_view text, std::size_t offset);

// "<file>:<script>:<line>:<column>: <message>", the form build tools read.
std::string formatScriptError(std::string_view file, const ScriptError& error);

}  // namespace glimmor
