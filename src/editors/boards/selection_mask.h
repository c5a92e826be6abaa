#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace glimmor {

class Board;
class ObjectType;

// The marked cells of the board view: one byte per cell at column + row * 256. Boards are
// at most 256 tiles wide and high, so every tile has its own byte.
class SelectionMask {
public:
    static constexpr int kSide = 256;

    SelectionMask();

    bool marked(int x, int y) const;  // false outside 0..255
    void mark(int x, int y);          // ignored outside
    // Inclusive, corners in any order, clipped to the mask. Cells marked before stay marked.
    void markRectangle(int x0, int y0, int x1, int y1);
    void clear();
    bool any() const { return markedCount_ > 0; }
    int count() const { return markedCount_; }

    static bool holds(int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; }

private:
    std::vector<std::uint8_t> cells_;
    int markedCount_ = 0;
};

// Marks the look-alike tiles (tilesLookAlike) 4-connected to (x, y) inside the board. Cells
// marked before are not entered, so they bound the region; the start cell is always marked.
// Nothing happens when (x, y) is outside the board.
void floodSelect(const Board& board, int x, int y, SelectionMask& mask);
// Marks every tile of the board that looks like the one at (x, y); nothing is unmarked.
void selectAlike(const Board& board, int x, int y, SelectionMask& mask);
// Places nextBrush() on every marked tile of the board, rows top to bottom and columns left
// to right, calling it once per tile (placeBrush, params not halved).
void fillMarked(Board& board, const SelectionMask& mask, const std::function<const ObjectType&()>& nextBrush);
// The blank brush on every tile; no object is left on the board.
void clearBoard(Board& board);

}  // namespace glimmor
