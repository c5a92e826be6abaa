#pragma once

#include <memory>
#include <vector>

#include "editors/boards/glyph_turns.h"
#include "world/object_type.h"

namespace glimmor {

class Board;
class SelectionMask;

// A clip cell that stamps nothing: kind 0 without an object. A cell holding an object is
// pasted with it whatever its terrain's kind (a cleared board leaves tiles of kind 0).
bool isTransparent(const ObjectType& cell);

// A copied piece of a board: width x height brushes, row-major. Transparent cells leave
// the tile beneath as it is when pasted.
class ClipBlock {
public:
    // width x height blank cells (kind 0, glyph 0, colour 0, no member object).
    ClipBlock(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // A blank cell outside the block.
    const ObjectType& cell(int column, int row) const;
    ObjectType* cellAt(int column, int row);
    // Flips the block or turns it a quarter (a w x h block becomes h x w). Each cell moves
    // with its object, so transparent cells stay where the shape leaves them; every glyph
    // turns by the table, and an object's "Direction" turns too (a Pusher or Transporter
    // then shows the glyph of its new direction).
    void turn(Turn turn, const GlyphTurns& glyphs);

private:
    int width_;
    int height_;
    std::unique_ptr<ObjectType[]> cells_;
};

// The blocks copied in the board editor, shared by all boards; oldest first.
class Clipboard {
public:
    static constexpr int kMostBlocks = 10;

    // A block of the smallest rectangle holding every marked tile of the board (takeFromTile
    // per marked tile, unmarked cells blank); false when no tile is marked. The oldest block
    // goes when there are more than kMostBlocks. The mask is left as it is.
    bool copySelection(const Board& board, const SelectionMask& mask);
    int count() const { return static_cast<int>(blocks_.size()); }
    const ClipBlock* block(int index) const;  // null outside 0..count-1
    ClipBlock* block(int index);
    // Stamps the block's cells that are not transparent at (x + column, y + row) where that lies inside
    // the board (placeBrush, params not halved). Nothing without a block at index.
    void paste(Board& board, int index, int x, int y) const;

private:
    std::vector<std::unique_ptr<ClipBlock>> blocks_;
};

}  // namespace glimmor
