#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

// Every kind of node the compiler makes; the numbers index the editor's colour table.
enum class NodeKind : std::uint8_t {
    Block = 0,  // the root, each line, each indentation block
    Error = 1,  // text = the message
    WordArg = 2,
    KindPhrase = 3,
    ObjectName = 4,
    TextLine = 5,
    Move = 6,  // text "?" or "/"
    UnresolvedCommand = 7,
    BecomeOrBind = 8,
    Unused9 = 9,
    Board = 10,
    Change = 11,
    Char = 12,
    Clear = 13,
    Cycle = 14,
    Die = 15,
    Else = 16,
    End = 17,
    Endgame = 18,
    Focus = 19,
    Give = 20,
    Go = 21,
    Idle = 22,
    If = 23,
    Jump = 24,
    Light = 25,
    Local = 26,
    Lock = 27,
    Play = 28,
    Put = 29,
    Restart = 30,
    Restore = 31,
    Send = 32,  // explicit SEND and the implied send of any other word
    Set = 33,
    Sidebar = 34,
    Shoot = 35,
    Take = 36,
    Throw = 37,
    Throwstar = 38,
    Track = 39,
    Try = 40,
    Unlock = 41,
    Walk = 42,
    While = 43,
    Zap = 44,
    CommandCall = 45,   // a call of one of the World's named Commands
    LabelLine = 46,     // text ":"
    CommentLabel = 47,  // text "'"
    MenuItem = 48,
    Direction = 49,
    // 50..63: a direction word, 27 + its token type.
    DirCW = 50,
    DirCCW = 51,
    DirRNDP = 52,
    DirOPP = 53,
    DirNorth = 54,
    DirSouth = 55,
    DirEast = 56,
    DirWest = 57,
    DirIdle = 58,
    DirSeek = 59,
    DirFlow = 60,
    DirRnd = 61,
    DirRndNS = 62,
    DirRndNE = 63,
    Condition = 64,
    Sum = 65,
    Term = 66,
    Factor = 67,
    Negation = 68,
    Call = 69,  // a word followed by `(`; text = the word
    Aligned = 70,
    AlignDir = 71,
    Any = 72,
    Contact = 73,
    Blocked = 74,
    InLight = 75,
    InDim = 76,
    InDark = 77,
    Match = 78,
    Look = 79,
    Not = 80,
    Equals = 81,
    NotEquals = 82,
    Less = 83,
    LessOrEqual = 84,
    Greater = 85,
    GreaterOrEqual = 86,
    And = 87,
    Or = 88,
    Add = 89,
    Subtract = 90,
    Multiply = 91,
    Divide = 92,
    Remainder = 93,
    BitAnd = 94,
    BitOr = 95,
    BitXor = 96,
};

inline constexpr int kNodeKindCount = 97;

// Upper-case name of a kind as written in scripts ("GO", "EQUALS") or of its role ("Block").
std::string_view nodeKindName(NodeKind kind);

// One node of a compiled script, made by and living in a ScriptTree. A node's text is
// a view: into the script text where it is a slice of it (words, markers), else into
// constant or tree-owned storage (messages). A tree is therefore read only while the
// script text it was compiled from lives unchanged, as the token list it came from.
struct ScriptNode final {
    ScriptNode(NodeKind nodeKind, std::uint32_t nodePosition, std::string_view nodeText)
        : kind(nodeKind), position(nodePosition), text(nodeText) {}
    ScriptNode(const ScriptNode&) = delete;
    ScriptNode& operator=(const ScriptNode&) = delete;

    // Appends the node (and any chain of siblings it heads) after the last child.
    ScriptNode* append(ScriptNode* child) {
        if (!child) return nullptr;
        ScriptNode* tail = child;
        while (tail->next) tail = tail->next;
        (lastChild ? lastChild->next : firstChild) = child;
        lastChild = tail;
        return child;
    }

    class ChildIterator {
    public:
        explicit ChildIterator(const ScriptNode* node) : node_(node) {}
        const ScriptNode& operator*() const { return *node_; }
        const ScriptNode* operator->() const { return node_; }
        ChildIterator& operator++() {
            node_ = node_->next;
            return *this;
        }
        bool operator==(const ChildIterator&) const = default;

    private:
        const ScriptNode* node_;
    };

    struct Children {
        const ScriptNode* first;
        ChildIterator begin() const { return ChildIterator(first); }
        ChildIterator end() const { return ChildIterator(nullptr); }
    };

    // In order: `for (const ScriptNode& child : node.children())`.
    Children children() const { return Children{firstChild}; }
    bool hasChildren() const { return firstChild != nullptr; }
    std::size_t childCount() const;
    // The i-th child, or null.
    const ScriptNode* child(std::size_t i) const;

    NodeKind kind;
    // Offset in the text of the token the node was made at.
    std::uint32_t position;
    // Empty unless the node carries a word, a marker character or an error message.
    std::string_view text;
    // The links only look: the tree owns every node.
    ScriptNode* firstChild = nullptr;
    ScriptNode* lastChild = nullptr;
    ScriptNode* next = nullptr;
};

// Owns the nodes of one compiled script in large blocks. A compilation makes a node for
// almost every token, far too many for the general heap within one keystroke; nodes here
// cost a few stores each, are never freed one by one, and clearing the tree keeps its
// blocks for the next compilation. Nodes never move, moving the tree included.
class ScriptTree {
public:
    ScriptTree() = default;
    // The moved-from tree is left empty (and usable).
    ScriptTree(ScriptTree&& other) noexcept { swap(other); }
    ScriptTree& operator=(ScriptTree&& other) noexcept {
        ScriptTree taken(std::move(other));
        swap(taken);
        return *this;
    }
    ScriptTree(const ScriptTree&) = delete;
    ScriptTree& operator=(const ScriptTree&) = delete;

    // The first node made (a compilation's root); an empty Block while there is none.
    const ScriptNode& root() const;
    bool empty() const { return blocksUsed_ == 0; }
    std::size_t nodeCount() const {
        return empty() ? 0
                       : (blocksUsed_ - 1) * kSlotsPerBlock +
                             (kSlotsPerBlock - static_cast<std::size_t>(end_ - free_));
    }

    ScriptNode* make(NodeKind kind, std::uint32_t position, std::string_view text = {}) {
        if (free_ == end_) nextBlock();
        return ::new (static_cast<void*>(free_++)) ScriptNode(kind, position, text);
    }

    // A text the tree keeps for its nodes, for one that is not a slice of the script.
    std::string_view keepText(std::string text);

    // Forgets every node and text, keeping the node blocks.
    void clear();

private:
    struct alignas(ScriptNode) Slot {
        std::byte storage[sizeof(ScriptNode)];
    };
    static constexpr std::size_t kSlotsPerBlock = 4096;

    void nextBlock();
    void swap(ScriptTree& other) noexcept;

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::size_t blocksUsed_ = 0;
    Slot* free_ = nullptr;
    Slot* end_ = nullptr;
    // Stable addresses: a deque keeps its elements in place as it grows.
    std::deque<std::string> texts_;
};

// The first Error node in pre-order (which is also the first in the text), or null.
const ScriptNode* firstError(const ScriptNode& root);

}  // namespace glimmor
