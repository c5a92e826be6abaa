#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "script/compiler.h"
#include "script/lexer.h"
#include "script/script_node.h"
#include "support/case_names.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor::testing_script {

// A tree as one line: Kind@position'text'(children...), text only where there is one.
inline std::string describeTree(const ScriptNode& node) {
    std::string out(nodeKindName(node.kind));
    out += "@" + std::to_string(node.position);
    if (!node.text.empty()) out += "'" + std::string(node.text) + "'";
    if (node.hasChildren()) {
        out += "(";
        bool first = true;
        for (const ScriptNode& child : node.children()) {
            if (!first) out += " ";
            first = false;
            out += describeTree(child);
        }
        out += ")";
    }
    return out;
}

// The node reached by taking the given child indices in turn, or null.
inline const ScriptNode* nodeAt(const ScriptNode& root, std::initializer_list<std::size_t> path) {
    const ScriptNode* node = &root;
    for (std::size_t i : path) {
        if (!node) return nullptr;
        node = node->child(i);
    }
    return node;
}

struct FoundError {
    const ScriptNode* error = nullptr;
    const ScriptNode* parent = nullptr;
};

inline FoundError findFirstError(const ScriptNode& node) {
    for (const ScriptNode& child : node.children()) {
        if (child.kind == NodeKind::Error) return {&child, &node};
        if (FoundError found = findFirstError(child); found.error) return found;
    }
    return {};
}

// The tree refers into the compiled text, which the caller keeps alive.
struct Compiled {
    ScriptTree tree;
    bool failed = false;
    const ScriptNode& root() const { return tree.root(); }
};

inline Compiled compileText(std::string_view text, const World& world, CompileState& state) {
    const std::vector<Token> tokens = tokenizeScript(text);
    Compiled out;
    out.tree = compileScript(tokens, state, world);
    out.failed = state.failed;
    return out;
}

inline Compiled compileText(std::string_view text, const World& world) {
    CompileState state;
    return compileText(text, world, state);
}

// The default world (whose built-in types include Key and Ammo) with one Command, mycmd.
inline const World& sampleWorld() {
    static World world;
    static const bool built = [] {
        buildDefaultWorld(world);
        world.commands.add(std::make_unique<Command>("mycmd", "#END\n"));
        return true;
    }();
    (void)built;
    return world;
}

// A script and its expected first error; an empty message means the script is valid.
struct ErrorCase {
    const char* name;
    std::string text;
    std::string message = {};
    std::uint32_t position = 0;
    NodeKind attachedTo = NodeKind::Block;
};

inline void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Compiles against the sample world and checks message, position and the node it hangs on.
inline void expectFirstError(const ErrorCase& c) {
    const Compiled compiled = compileText(c.text, sampleWorld());
    const FoundError found = findFirstError(compiled.root());
    if (c.message.empty()) {
        EXPECT_FALSE(compiled.failed);
        EXPECT_EQ(found.error, nullptr) << describeTree(compiled.root());
        return;
    }
    EXPECT_TRUE(compiled.failed);
    ASSERT_NE(found.error, nullptr) << describeTree(compiled.root());
    EXPECT_EQ(found.error->text, c.message);
    EXPECT_EQ(found.error->position, c.position);
    EXPECT_EQ(nodeKindName(found.parent->kind), nodeKindName(c.attachedTo));
}

}  // namespace glimmor::testing_script
