#include "script/script_node.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace glimmor {
namespace {

TEST(ScriptNode, ChildrenKeepTheirOrder) {
    ScriptTree tree;
    ScriptNode* root = tree.make(NodeKind::Block, 0);
    for (std::uint32_t i = 0; i < 5; ++i)
        root->append(tree.make(NodeKind::WordArg, i, tree.keepText(std::to_string(i))));
    EXPECT_EQ(root->childCount(), 5u);
    std::string order;
    for (const ScriptNode& child : root->children()) order += child.text;
    EXPECT_EQ(order, "01234");
    ASSERT_NE(root->child(4), nullptr);
    EXPECT_EQ(root->child(4)->position, 4u);
    EXPECT_EQ(root->child(5), nullptr);
    // Appending after a child was added under another node keeps both chains intact.
    ScriptNode* inner = root->append(tree.make(NodeKind::Block, 9));
    inner->append(tree.make(NodeKind::Error, 10, "x"));
    root->append(tree.make(NodeKind::End, 11));
    EXPECT_EQ(root->childCount(), 7u);
    EXPECT_EQ(root->lastChild->kind, NodeKind::End);
    EXPECT_EQ(firstError(*root), inner->child(0));
    EXPECT_EQ(&tree.root(), root);
    EXPECT_EQ(tree.nodeCount(), 9u);
}

// A million levels, and a million siblings: walking either must not recurse, and the
// nodes span many of the tree's blocks.
TEST(ScriptNode, DeepAndWideTreesNeedNoRecursion) {
    ScriptTree deep;
    ScriptNode* tip = deep.make(NodeKind::Block, 0);
    for (int i = 0; i < 1'000'000; ++i)
        tip = tip->append(deep.make(NodeKind::Block, static_cast<std::uint32_t>(i)));
    EXPECT_EQ(firstError(deep.root()), nullptr);
    tip->append(deep.make(NodeKind::Error, 7, "x"));
    ASSERT_NE(firstError(deep.root()), nullptr);
    EXPECT_EQ(firstError(deep.root())->position, 7u);

    ScriptTree wide;
    ScriptNode* root = wide.make(NodeKind::Block, 0);
    for (int i = 0; i < 1'000'000; ++i)
        root->append(wide.make(NodeKind::WordArg, static_cast<std::uint32_t>(i)));
    EXPECT_EQ(wide.root().childCount(), 1'000'000u);
    EXPECT_EQ(wide.root().child(999'999)->position, 999'999u);
}

// Kept texts stay where they are however many follow, and clearing starts a new tree
// in the same memory: the old nodes are not reachable from the new root.
TEST(ScriptTree, KeptTextsStayAndClearingStartsAfresh) {
    ScriptTree tree;
    ScriptNode* root = tree.make(NodeKind::Block, 0);
    const std::string_view first = tree.keepText("first message");
    root->append(tree.make(NodeKind::Error, 1, first));
    for (int i = 0; i < 10'000; ++i)
        root->append(tree.make(NodeKind::WordArg, 2, tree.keepText(std::to_string(i))));
    EXPECT_EQ(root->child(0)->text, "first message");
    EXPECT_EQ(root->child(10'000)->text, "9999");

    tree.clear();
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.root().kind, NodeKind::Block);
    EXPECT_FALSE(tree.root().hasChildren());
    ScriptNode* again = tree.make(NodeKind::Block, 5);
    again->append(tree.make(NodeKind::End, 6));
    EXPECT_EQ(&tree.root(), again);
    EXPECT_EQ(tree.root().childCount(), 1u);
    EXPECT_EQ(tree.nodeCount(), 2u);
}

// Moving a tree keeps every node in place; the tree moved from is empty and usable,
// and what it makes afterwards does not disturb the one it was moved into.
TEST(ScriptTree, MovingKeepsTheNodes) {
    ScriptTree source;
    ScriptNode* root = source.make(NodeKind::Block, 0);
    root->append(source.make(NodeKind::WordArg, 1, source.keepText("kept")));
    ScriptTree moved(std::move(source));
    EXPECT_EQ(&moved.root(), root);
    EXPECT_EQ(moved.root().child(0)->text, "kept");
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): left empty on purpose

    ScriptNode* other = source.make(NodeKind::End, 9);
    EXPECT_EQ(&source.root(), other);
    ScriptTree assigned;
    assigned.make(NodeKind::Block, 3);
    assigned = std::move(moved);
    EXPECT_EQ(&assigned.root(), root);
    EXPECT_EQ(assigned.root().childCount(), 1u);
    EXPECT_EQ(assigned.nodeCount(), 2u);
}

}  // namespace
}  // namespace glimmor
