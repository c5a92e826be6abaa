/*
 * Copies marked board tiles into rectangular blocks, turns those blocks and stamps them back onto
 * a board. copySelection() finds the bounding rectangle of the marks and fills a new ClipBlock,
 * ClipBlock::turn() rearranges a block in place, and paste() writes its cells through the board's
 * placeBrush. Cells that were not marked stay blank, and isTransparent() makes paste() skip them,
 * so a block can have any outline. Blocks are found by index, and dropping the oldest one lowers
 * the index of the others.
 */
#include "editors/boards/clipboard.h"

#include <algorithm>
#include <utility>

#include "editors/boards/selection_mask.h"
#include "world/board.h"
#include "world/builtin_kinds.h"

namespace glimmor {

namespace {

// A cell moves without copying its object (a copy would take a new id).
void moveCell(ObjectType& from, ObjectType& to) {
    // Name and members are swapped, so the source cell is left with the target's old ones; turn()
    // throws the source cells away afterwards.
    std::swap(from.name, to.name);
    to.kind = from.kind;
    to.glyph = from.glyph;
    to.colour = from.colour;
    std::swap(from.members, to.members);
}

void turnObject(GameObject& object, Turn turn, const GlyphTurns& glyphs) {
    object.glyph = glyphs.turned(object.glyph, turn);
    // The direction is handled after the table turn, so a kind with its own direction glyphs
    // overrides the table's result; a negative answer keeps the glyph from the table.
    if (ObjectParam* direction = object.params.find("Direction")) {
        direction->value = turnedDirection(direction->value, turn);
        if (const int glyph = directionGlyph(object.kind, direction->value); glyph >= 0)
            object.glyph = static_cast<std::uint8_t>(glyph);
    }
}

}  // namespace

bool isTransparent(const ObjectType& cell) {
    return cell.kind == 0 && !cell.firstMember();
}

// Negative sizes become 0 before the cast to size_t, which would otherwise turn them into huge
// counts. cells_ is declared after width_ and height_, so it is built from the corrected values.
ClipBlock::ClipBlock(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(std::make_unique<ObjectType[]>(static_cast<std::size_t>(width_) *
                                            static_cast<std::size_t>(height_))) {}

ObjectType* ClipBlock::cellAt(int column, int row) {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return nullptr;
    return &cells_[static_cast<std::size_t>(column) +
                   static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)];
}

const ObjectType& ClipBlock::cell(int column, int row) const {
    // One shared blank serves every read outside the block, so the returned reference stays valid.
    static const ObjectType blank;
    const ObjectType* found = const_cast<ClipBlock*>(this)->cellAt(column, row);
    return found ? *found : blank;
}

// Builds a second array and moves each cell to its new place. A 3 x 2 block turned clockwise
// becomes 2 x 3: cell (0, 0) goes to (1, 0) and cell (2, 1) to (0, 2).
void ClipBlock::turn(Turn turn, const GlyphTurns& glyphs) {
    const bool quarter = turn == Turn::Clockwise || turn == Turn::CounterClockwise;
    const int newWidth = quarter ? height_ : width_;
    const int newHeight = quarter ? width_ : height_;
    auto turned = std::make_unique<ObjectType[]>(static_cast<std::size_t>(newWidth) *
                                                 static_cast<std::size_t>(newHeight));
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            int toColumn = column;
            int toRow = row;
            switch (turn) {
                case Turn::FlipAcross:
                    toColumn = width_ - 1 - column;
                    break;
                case Turn::FlipUpDown:
                    toRow = height_ - 1 - row;
                    break;
                case Turn::Clockwise:  // the top-left corner goes to the top right
                    toColumn = height_ - 1 - row;
                    toRow = column;
                    break;
                case Turn::CounterClockwise:  // the top-left corner goes to the bottom left
                    toColumn = row;
                    toRow = width_ - 1 - column;
                    break;
            }
            ObjectType& to = turned[static_cast<std::size_t>(toColumn) +
                                    static_cast<std::size_t>(toRow) * static_cast<std::size_t>(newWidth)];
            moveCell(*cellAt(column, row), to);
            to.glyph = glyphs.turned(to.glyph, turn);
            for (GameObject& object : to.members) turnObject(object, turn, glyphs);
        }
    }
    // The array and the sizes change only after the loop, because cellAt() still reads the old
    // layout through width_.
    cells_ = std::move(turned);
    width_ = newWidth;
    height_ = newHeight;
}

bool Clipboard::copySelection(const Board& board, const SelectionMask& mask) {
    const int width = std::min(board.width(), SelectionMask::kSide);
    const int height = std::min(board.height(), SelectionMask::kSide);
    // The bounds start inside out, so the first marked tile sets all four, and right stays -1 when
    // nothing is marked. Marks at (2, 3) and (5, 4) give a block of 4 x 2.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!mask.marked(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return false;

    auto block = std::make_unique<ClipBlock>(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (mask.marked(x, y)) block->cellAt(x - left, y - top)->takeFromTile(*board.tileAt(x, y));
    blocks_.push_back(std::move(block));
    // The blocks are held by pointer, so the remaining ones keep their addresses when the vector
    // closes up; a pointer to the oldest block is no longer valid.
    if (count() > kMostBlocks) blocks_.erase(blocks_.begin());
    return true;
}

const ClipBlock* Clipboard::block(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return blocks_[static_cast<std::size_t>(index)].get();
}

ClipBlock* Clipboard::block(int index) {
    if (index < 0 || index >= count()) return nullptr;
    return blocks_[static_cast<std::size_t>(index)].get();
}

void Clipboard::paste(Board& board, int index, int x, int y) const {
    const ClipBlock* source = block(index);
    if (!source) return;
    for (int row = 0; row < source->height(); ++row) {
        for (int column = 0; column < source->width(); ++column) {
            const ObjectType& cell = source->cell(column, row);
            // Wide arithmetic: a far-off stamp position must not overflow into the board.
            const long long tx = static_cast<long long>(x) + column;
            const long long ty = static_cast<long long>(y) + row;
            if (isTransparent(cell) || tx < 0 || ty < 0 || tx >= board.width() || ty >= board.height())
                continue;
            const int bx = static_cast<int>(tx);
            const int by = static_cast<int>(ty);
            board.placeBrush(cell, *board.tileAt(bx, by), bx, by, false);
        }
    }
}

}  // namespace glimmor
