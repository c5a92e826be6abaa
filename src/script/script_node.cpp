/*
 * Names node kinds and implements the storage and walking of script trees. A tree hands out slots
 * from blocks through two pointers, free_ and end_; when they meet, nextBlock() supplies the next
 * block, an old one first. Clearing or swapping a tree touches only these pointers, counters and
 * lists, so existing nodes keep their addresses. The functions on nodes only follow firstChild and
 * next links.
 */
#include "script/script_node.h"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace glimmor {
namespace {

// The order must match the numbers of NodeKind. Names are not unique ("IDLE" stands at 22 and 58,
// "-" at 9 and 90), so a name cannot be turned back into a kind.
constexpr std::array<std::string_view, kNodeKindCount> kNodeKindNames = {
    "Block",    "Error",     "WordArg",   "KindPhrase",  "ObjectName", "TextLine",
    "Move",     "Command",   "BECOME",    "-",           "BOARD",      "CHANGE",
    "CHAR",     "CLEAR",     "CYCLE",     "DIE",         "ELSE",       "END",
    "ENDGAME",  "FOCUS",     "GIVE",      "GO",          "IDLE",       "IF",
    "JUMP",     "LIGHT",     "LOCAL",     "LOCK",        "PLAY",       "PUT",
    "RESTART",  "RESTORE",   "SEND",      "SET",         "SIDEBAR",    "SHOOT",
    "TAKE",     "THROW",     "THROWSTAR", "TRACK",       "TRY",        "UNLOCK",
    "WALK",     "WHILE",     "ZAP",       "CommandCall", "LabelLine",  "CommentLabel",
    "MenuItem", "Direction", "CW",        "CCW",         "RNDP",       "OPP",
    "NORTH",    "SOUTH",     "EAST",      "WEST",        "IDLE",       "SEEK",
    "FLOW",     "RND",       "RNDNS",     "RNDNE",       "Condition",  "Sum",
    "Term",     "Factor",    "Negation",  "Call",        "ALIGNED",    "ALIGNDIR",
    "ANY",      "CONTACT",   "BLOCKED",   "INLIGHT",     "INDIM",      "INDARK",
    "MATCH",    "LOOK",      "NOT",       "EQUALS",      "NOTEQUALS",  "<",
    "<=",       ">",         ">=",        "AND",         "OR",         "+",
    "-",        "*",         "/",         "%",           "&",          "|",
    "^",
};

}  // namespace

std::string_view nodeKindName(NodeKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kNodeKindNames.size() ? kNodeKindNames[i] : std::string_view("?");
}

const ScriptNode& ScriptTree::root() const {
    // One constant node shared by the trees that are empty, so callers get a valid reference
    // without a null check.
    static const ScriptNode emptyRoot(NodeKind::Block, 0, {});
    return empty() ? emptyRoot
                   : *std::launder(reinterpret_cast<const ScriptNode*>(blocks_.front()[0].storage));
}

// free_ and end_ point into the heap blocks, which change hands with blocks_, so they stay right
// for the tree that receives them.
void ScriptTree::swap(ScriptTree& other) noexcept {
    std::swap(blocks_, other.blocks_);
    std::swap(blocksUsed_, other.blocksUsed_);
    std::swap(free_, other.free_);
    std::swap(end_, other.end_);
    std::swap(texts_, other.texts_);
}

std::string_view ScriptTree::keepText(std::string text) {
    return texts_.emplace_back(std::move(text));
}

void ScriptTree::clear() {
    // Nodes hold only views and plain links, so nothing needs destroying.
    blocksUsed_ = 0;
    // Two equal pointers make the next make() call nextBlock(), which starts again at the first
    // kept block.
    free_ = end_ = nullptr;
    texts_.clear();
}

void ScriptTree::nextBlock() {
    if (blocksUsed_ == blocks_.size())
        blocks_.push_back(std::make_unique_for_overwrite<Slot[]>(kSlotsPerBlock));
    // nodeCount() relies on the earlier blocks being full: with 2 blocks used and 10 slots taken
    // in the second it gives 4096 + 10.
    free_ = blocks_[blocksUsed_++].get();
    end_ = free_ + kSlotsPerBlock;
}

std::size_t ScriptNode::childCount() const {
    std::size_t n = 0;
    for (const ScriptNode* c = firstChild; c; c = c->next) ++n;
    return n;
}

const ScriptNode* ScriptNode::child(std::size_t i) const {
    const ScriptNode* c = firstChild;
    while (c && i--) c = c->next;
    return c;
}

const ScriptNode* firstError(const ScriptNode& root) {
    // Pre-order without recursion: a stack of the siblings still to visit.
    std::vector<const ScriptNode*> pending{&root};
    while (!pending.empty()) {
        const ScriptNode* node = pending.back();
        pending.pop_back();
        if (node->kind == NodeKind::Error) return node;
        // The sibling goes in below the child, so the child's subtree is finished first. The
        // root's own siblings lie outside the search.
        if (node->next && node != &root) pending.push_back(node->next);
        if (node->firstChild) pending.push_back(node->firstChild);
    }
    return nullptr;
}

}  // namespace glimmor
