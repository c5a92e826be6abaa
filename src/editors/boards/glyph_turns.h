#pragma once

#include <array>
#include <cstdint>

#include "core/charset.h"

namespace glimmor {

// The four ways a pasted block can be turned.
enum class Turn : std::uint8_t {
    FlipAcross,        // left to right
    FlipUpDown,        // top to bottom
    Clockwise,         // a quarter clockwise
    CounterClockwise,  // a quarter counter-clockwise
};

// What each glyph becomes when its tile is flipped or turned, for one charset. Two rules:
// a glyph of the shape table (the line-drawing glyphs by their four arms, arrows,
// triangles, half blocks, slashes and bracket pairs) turns by the table when the charset
// draws it and its counterpart exactly as the default font does; any other glyph flips
// to the glyph whose bitmap equals its own mirrored (top to bottom also shifted by one
// row, as the 8 x 14 cell has no middle row), so a charset of one's own mirrors by its
// own shapes. A glyph without a counterpart by either rule stays.
class GlyphTurns {
public:
    // A charset of all zeros stands for the default font, as the world's charset does.
    explicit GlyphTurns(const Charset& charset);

    std::uint8_t turned(std::uint8_t glyph, Turn turn) const {
        return table_[static_cast<std::size_t>(turn)][glyph];
    }

private:
    std::array<std::array<std::uint8_t, kGlyphCount>, 4> table_{};
};

// A "Direction" param value (0 North, 1 South, 2 East, 3 West) turned; other values stay.
int turnedDirection(int direction, Turn turn);

}  // namespace glimmor
