#pragma once

#include <cstdint>
#include <vector>

#include "script/script_node.h"

namespace glimmor {

// The node kind that colours the text at each position of the last compilation. A
// table indexed by the text position itself: a script of the largest size has tens of
// thousands of marks, looked up once per drawn token, so a bucketed table would be
// searched far too long; clearing it costs one pass over one byte per character.
class MarkTable {
public:
    // Empties the table for a text of `length` characters (positions 0..length).
    void clear(std::size_t length) { kinds_.assign(length + 1, kNone); }
    // Positions outside the text are dropped.
    void store(std::uint32_t position, NodeKind kind) {
        if (position < kinds_.size()) kinds_[position] = static_cast<std::uint8_t>(kind);
    }
    bool holds(std::uint32_t position) const { return position < kinds_.size() && kinds_[position] != kNone; }
    // The kind stored at the position; only meaningful where holds() is true.
    NodeKind kindAt(std::uint32_t position) const { return static_cast<NodeKind>(kinds_[position]); }
    bool holdsError(std::uint32_t position) const {
        return holds(position) && kindAt(position) == NodeKind::Error;
    }

private:
    static constexpr std::uint8_t kNone = 0xff;
    std::vector<std::uint8_t> kinds_;
};

}  // namespace glimmor
