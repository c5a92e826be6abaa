#pragma once

#include <cstdint>
#include <memory>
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
    CommandCall = 45,  // a call of one of the World's named Commands
    LabelLine = 46,    // text ":"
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

// One node of a compiled script. A node sits in its parent's chain of children and owns
// its successor there, so the parent owns all its children through the first one and
// deleting a node deletes its subtree (and any siblings after it). Nodes come from a
// per-thread pool: a compilation makes one for almost every token, far too many for
// the general heap within one keystroke.
struct ScriptNode final {
    // The text is built in place: moving a short string would copy its buffer anyway.
    ScriptNode(NodeKind nodeKind, std::uint32_t nodePosition, std::string_view nodeText)
        : kind(nodeKind), position(nodePosition), text(nodeText) {}
    ScriptNode(const ScriptNode&) = delete;
    ScriptNode& operator=(const ScriptNode&) = delete;
    // Tears the subtree down without recursion, so no tree depth can exhaust the stack.
    ~ScriptNode();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;

    // Appends the node (and any chain it heads) after the last child.
    ScriptNode* append(std::unique_ptr<ScriptNode> child);

    class ChildIterator {
    public:
        explicit ChildIterator(const ScriptNode* node) : node_(node) {}
        const ScriptNode& operator*() const { return *node_; }
        const ScriptNode* operator->() const { return node_; }
        ChildIterator& operator++() {
            node_ = node_->next.get();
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
    Children children() const { return Children{firstChild.get()}; }
    bool hasChildren() const { return firstChild != nullptr; }
    std::size_t childCount() const;
    // The i-th child, or null.
    const ScriptNode* child(std::size_t i) const;

    NodeKind kind;
    // Offset in the text of the token the node was made at.
    std::uint32_t position;
    // Empty unless the node carries a word, a marker character or an error message.
    std::string text;
    std::unique_ptr<ScriptNode> firstChild;
    ScriptNode* lastChild = nullptr;
    // The following sibling, owned.
    std::unique_ptr<ScriptNode> next;
};

inline std::unique_ptr<ScriptNode> makeNode(NodeKind kind, std::uint32_t position, std::string_view text = {}) {
    return std::make_unique<ScriptNode>(kind, position, text);
}

// The first Error node in pre-order (which is also the first in the text), or null.
const ScriptNode* firstError(const ScriptNode& root);

}  // namespace glimmor
