#include "script/script_node.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace glimmor {
namespace {

constexpr std::array<std::string_view, kNodeKindCount> kNodeKindNames = {
    "Block",     "Error",      "WordArg",   "KindPhrase", "ObjectName", "TextLine",  "Move",
    "Command",   "BECOME",     "-",         "BOARD",      "CHANGE",     "CHAR",      "CLEAR",
    "CYCLE",     "DIE",        "ELSE",      "END",        "ENDGAME",    "FOCUS",     "GIVE",
    "GO",        "IDLE",       "IF",        "JUMP",       "LIGHT",      "LOCAL",     "LOCK",
    "PLAY",      "PUT",        "RESTART",   "RESTORE",    "SEND",       "SET",       "SIDEBAR",
    "SHOOT",     "TAKE",       "THROW",     "THROWSTAR",  "TRACK",      "TRY",       "UNLOCK",
    "WALK",      "WHILE",      "ZAP",       "CommandCall", "LabelLine", "CommentLabel", "MenuItem",
    "Direction", "CW",         "CCW",       "RNDP",       "OPP",        "NORTH",     "SOUTH",
    "EAST",      "WEST",       "IDLE",      "SEEK",       "FLOW",       "RND",       "RNDNS",
    "RNDNE",     "Condition",  "Sum",       "Term",       "Factor",     "Negation",  "Call",
    "ALIGNED",   "ALIGNDIR",   "ANY",       "CONTACT",    "BLOCKED",    "INLIGHT",   "INDIM",
    "INDARK",    "MATCH",      "LOOK",      "NOT",        "EQUALS",     "NOTEQUALS", "<",
    "<=",        ">",          ">=",        "AND",        "OR",         "+",         "-",
    "*",         "/",          "%",         "&",          "|",          "^",
};

// Under AddressSanitizer every node is an ordinary heap block, so misuse is still caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMMOR_NODE_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLIMMOR_NODE_POOL_OFF 1
#endif

#ifndef GLIMMOR_NODE_POOL_OFF
// Fixed-size blocks for nodes. Each thread keeps its own free list, so making and
// deleting nodes takes no lock. The blocks live in chunks that are kept for the whole
// run (a node freed on another thread only moves to that thread's list, and can never
// point into returned memory); the chunk list is reachable, so leak checkers stay quiet.
// A block is one cache line, so touching a node touches one line.
union alignas(64) NodeBlock {
    NodeBlock* nextFree;
    alignas(ScriptNode) std::byte storage[sizeof(ScriptNode)];
};

constexpr std::size_t kBlocksPerChunk = 4096;

NodeBlock* newChunk() {
    static std::mutex mutex;
    static auto* chunks = new std::vector<std::unique_ptr<NodeBlock[]>>();
    auto chunk = std::make_unique<NodeBlock[]>(kBlocksPerChunk);
    for (std::size_t i = 0; i + 1 < kBlocksPerChunk; ++i) chunk[i].nextFree = &chunk[i + 1];
    chunk[kBlocksPerChunk - 1].nextFree = nullptr;
    NodeBlock* first = chunk.get();
    const std::lock_guard lock(mutex);
    chunks->push_back(std::move(chunk));
    return first;
}

thread_local NodeBlock* freeBlocks = nullptr;
#endif

}  // namespace

std::string_view nodeKindName(NodeKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kNodeKindNames.size() ? kNodeKindNames[i] : std::string_view("?");
}

#ifdef GLIMMOR_NODE_POOL_OFF
void* ScriptNode::operator new(std::size_t size) { return ::operator new(size); }
void ScriptNode::operator delete(void* memory) noexcept { ::operator delete(memory); }
#else
void* ScriptNode::operator new(std::size_t) {
    if (!freeBlocks) freeBlocks = newChunk();
    NodeBlock* block = freeBlocks;
    freeBlocks = block->nextFree;
    return block->storage;
}

void ScriptNode::operator delete(void* memory) noexcept {
    if (!memory) return;
    auto* block = static_cast<NodeBlock*>(memory);
    block->nextFree = freeBlocks;
    freeBlocks = block;
}
#endif

ScriptNode::~ScriptNode() {
    if (!firstChild && !next) return;
    // The nodes below and after this one are released into a work list and deleted one
    // by one, each with nothing left below or after it. Each node is touched once, which
    // matters for trees of a hundred thousand nodes.
    std::vector<ScriptNode*> pending;
    if (next) pending.push_back(next.release());
    if (firstChild) pending.push_back(firstChild.release());
    lastChild = nullptr;
    while (!pending.empty()) {
        ScriptNode* node = pending.back();
        pending.pop_back();
        if (node->next) pending.push_back(node->next.release());
        if (node->firstChild) pending.push_back(node->firstChild.release());
        node->lastChild = nullptr;
        delete node;
    }
}

ScriptNode* ScriptNode::append(std::unique_ptr<ScriptNode> child) {
    ScriptNode* added = child.get();
    if (!added) return nullptr;
    ScriptNode* tail = added;
    while (tail->next) tail = tail->next.get();
    if (lastChild)
        lastChild->next = std::move(child);
    else
        firstChild = std::move(child);
    lastChild = tail;
    return added;
}

std::size_t ScriptNode::childCount() const {
    std::size_t n = 0;
    for (const ScriptNode* c = firstChild.get(); c; c = c->next.get()) ++n;
    return n;
}

const ScriptNode* ScriptNode::child(std::size_t i) const {
    const ScriptNode* c = firstChild.get();
    while (c && i--) c = c->next.get();
    return c;
}

const ScriptNode* firstError(const ScriptNode& root) {
    // Pre-order without recursion: a stack of the siblings still to visit.
    std::vector<const ScriptNode*> pending{&root};
    while (!pending.empty()) {
        const ScriptNode* node = pending.back();
        pending.pop_back();
        if (node->kind == NodeKind::Error) return node;
        if (node->next && node != &root) pending.push_back(node->next.get());
        if (node->firstChild) pending.push_back(node->firstChild.get());
    }
    return nullptr;
}

}  // namespace glimmor
