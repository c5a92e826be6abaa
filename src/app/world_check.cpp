/*
 * Compiles a world's scripts one by one and reports where each failing one first goes wrong.
 * checkWorldScripts passes each text to a single ScriptChecker, which tokenizes it, compiles it
 * against the world and turns the first error's offset into a line and column. Errors gather in
 * the checker in visiting order and are handed over at the end.
 */
#include "app/world_check.h"

#include <algorithm>

#include "script/compiler.h"
#include "script/lexer.h"
#include "world/world.h"

namespace glimmor {

namespace {

// One token list, state and tree serve every script, so checking a world of thousands
// of small scripts does not allocate for each of them.
class ScriptChecker {
public:
    explicit ScriptChecker(const World& world) : world_(world) {}

    // The script's name is made only for a script that fails: most do not.
    template <class Name>
    void check(std::string_view text, Name name) {
        tokenizeScript(scriptCharClasses(), text, tokens_);
        const ScriptNode* error = firstError(compileScript(tokens_, state_, world_, tree_));
        if (!error) return;
        const TextPlace at = placeOfOffset(text, error->position);
        errors.push_back(ScriptError{name(), at.line, at.column, std::string(error->text)});
    }

    std::vector<ScriptError> errors;

private:
    const World& world_;
    std::vector<Token> tokens_;
    CompileState state_;
    ScriptTree tree_;
};

}  // namespace

TextPlace placeOfOffset(std::string_view text, std::size_t offset) {
    // Without this limit the column would count past the end of the text, since only the line
    // count is bounded by substr.
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t lastNewline = before.rfind('\n');
    const std::size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    return TextPlace{1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
                     1 + static_cast<int>(offset - lineStart)};
}

std::vector<ScriptError> checkWorldScripts(const World& world) {
    ScriptChecker checker(world);
    checker.check(world.code, [] { return std::string("startup"); });
    // The lambda may capture the loop variable by reference because check calls it before
    // returning and does not keep it.
    for (const Command& command : world.commands)
        checker.check(command.code, [&] { return "command " + command.name; });
    for (const ObjectType& type : world.customTypes)
        for (const GameObject& member : type.members)
            if (member.code)
                checker.check(*member.code, [&] {
                    return "type " + type.name + " member " + std::to_string(member.dx) + "," +
                           std::to_string(member.dy);
                });
    for (const Board& board : world.boards)
        for (const GameObject& object : board.objects())
            if (object.code)
                checker.check(*object.code, [&] {
                    return "board " + std::to_string(board.id) + " object " + std::to_string(object.id);
                });
    // A member of a local object is not moved by a plain return; without std::move the list would
    // be copied.
    return std::move(checker.errors);
}

std::string formatScriptError(std::string_view file, const ScriptError& error) {
    return std::string(file) + ":" + error.script + ":" + std::to_string(error.line) + ":" +
           std::to_string(error.column) + ": " + error.message;
}

}  // namespace glimmor
