// Lexes and compiles any bytes, and checks what the code editor relies on: one closing
// EndOfText, tokens that reproduce the text, and tree positions inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "script/compiler.h"
#include "script/lexer.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace {

// Built on the first call and shared by all later inputs, hence handed out as const. "patrol" and
// "Guard" give scripts a custom command and a custom type to name.
const glimmor::World& fuzzWorld() {
    static glimmor::World world;
    static const bool built = [] {
        glimmor::buildDefaultWorld(world);
        world.commands.add(std::make_unique<glimmor::Command>("patrol", ""));
        world.addCustomType(std::make_unique<glimmor::ObjectType>("Guard", 0, 0, 0));
        return true;
    }();
    (void)built;
    return world;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The script ends at the first NUL. Without one, find gives npos and substr keeps the whole
    // input.
    const std::string_view text = input.substr(0, input.find('\0'));
    const std::vector<Token> tokens = tokenizeScript(input);

    check(!tokens.empty() && tokens.back().type == TokenType::EndOfText &&
          tokens.back().position == text.size());
    std::size_t lineEnds = 0;
    // Leaves out the closing token, which was checked above and must be the only EndOfText.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const Token& t = tokens[i];
        check(t.type != TokenType::EndOfText);
        if (t.type == TokenType::EndOfLine) {
            check(t.position < text.size() && text[t.position] == '\n');
            ++lineEnds;
        } else {
            // The bounds test comes first because substr throws when the position lies past the
            // end.
            check(t.position + t.text.size() <= text.size() &&
                  text.substr(t.position, t.text.size()) == t.text);
        }
        check(tokens[i + 1].position >= t.position);
    }
    std::size_t newlines = 0;
    for (char c : text) newlines += c == '\n';
    // "a\nb\n" must give exactly two EndOfLine tokens.
    check(lineEnds == newlines);

    CompileState state;
    const ScriptTree tree = compileScript(tokens, state, fuzzWorld());
    check(state.next <= tokens.size());
    const ScriptNode* error = firstError(tree.root());
    // The flag and the tree must agree: an error node exists exactly when compiling failed.
    check((error != nullptr) == state.failed);
    // Walks the tree with its own stack, so deep nesting costs no recursion here.
    std::vector<const ScriptNode*> pending{&tree.root()};
    while (!pending.empty()) {
        const ScriptNode* node = pending.back();
        pending.pop_back();
        check(node->position <= text.size());
        for (const ScriptNode& child : node->children()) pending.push_back(&child);
    }
    return 0;
}
