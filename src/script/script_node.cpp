#include "script/script_node.h"

#include <array>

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

}  // namespace

std::string_view nodeKindName(NodeKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kNodeKindNames.size() ? kNodeKindNames[i] : std::string_view("?");
}

ScriptNode::~ScriptNode() {
    if (children.empty()) return;
    std::vector<std::unique_ptr<ScriptNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<ScriptNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children) pending.push_back(std::move(child));
        node->children.clear();
    }
}

const ScriptNode* firstError(const ScriptNode& root) {
    std::vector<const ScriptNode*> pending{&root};
    while (!pending.empty()) {
        const ScriptNode* node = pending.back();
        pending.pop_back();
        if (node->kind == NodeKind::Error) return node;
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) pending.push_back(it->get());
    }
    return nullptr;
}

}  // namespace glimmor
