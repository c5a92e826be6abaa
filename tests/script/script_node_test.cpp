#include "script/script_node.h"

#include <gtest/gtest.h>

namespace glimmor {
namespace {

TEST(ScriptNode, ChildrenKeepTheirOrder) {
    auto root = makeNode(NodeKind::Block, 0);
    for (std::uint32_t i = 0; i < 5; ++i) root->append(makeNode(NodeKind::WordArg, i, std::to_string(i)));
    EXPECT_EQ(root->childCount(), 5u);
    std::string order;
    for (const ScriptNode& child : root->children()) order += child.text;
    EXPECT_EQ(order, "01234");
    ASSERT_NE(root->child(4), nullptr);
    EXPECT_EQ(root->child(4)->position, 4u);
    EXPECT_EQ(root->child(5), nullptr);
    // Appending after a child was added under another node keeps both chains intact.
    ScriptNode* inner = root->append(makeNode(NodeKind::Block, 9));
    inner->append(makeNode(NodeKind::Error, 10, "x"));
    root->append(makeNode(NodeKind::End, 11));
    EXPECT_EQ(root->childCount(), 7u);
    EXPECT_EQ(root->lastChild->kind, NodeKind::End);
    EXPECT_EQ(firstError(*root), inner->child(0));
}

// A million levels, and a million siblings: deleting either must not recurse.
TEST(ScriptNode, DeepAndWideTreesAreDeletedWithoutRecursion) {
    auto deep = makeNode(NodeKind::Block, 0);
    ScriptNode* tip = deep.get();
    for (int i = 0; i < 1'000'000; ++i) tip = tip->append(makeNode(NodeKind::Block, static_cast<std::uint32_t>(i)));
    EXPECT_EQ(firstError(*deep), nullptr);
    tip->append(makeNode(NodeKind::Error, 7, "x"));
    ASSERT_NE(firstError(*deep), nullptr);
    EXPECT_EQ(firstError(*deep)->position, 7u);
    deep.reset();

    auto wide = makeNode(NodeKind::Block, 0);
    for (int i = 0; i < 1'000'000; ++i) wide->append(makeNode(NodeKind::WordArg, static_cast<std::uint32_t>(i)));
    EXPECT_EQ(wide->childCount(), 1'000'000u);
    wide.reset();
}

}  // namespace
}  // namespace glimmor
