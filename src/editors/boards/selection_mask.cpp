/*
 * Keeps a set of marked cells and applies it to a board. Callers build up the mask with single
 * marks, rectangles, a flood from one tile or a search for look-alikes, and fillMarked() then
 * paints the marked tiles. The selecting functions only add marks, so selections combine until
 * clear() is called. The mask knows nothing of a board's size, so the functions that walk a board
 * limit themselves to the part both share.
 */
#include "editors/boards/selection_mask.h"

#include <algorithm>
#include <utility>

#include "world/board.h"
#include "world/object_type.h"
#include "world/tile.h"

namespace glimmor {

namespace {

// Cell (3, 2) is at 3 + 2 * 256 = 515. Callers check holds() first: (-1, 1) would come out as 255,
// the cell of (255, 0).
constexpr std::size_t cellIndex(int x, int y) {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * SelectionMask::kSide;
}

// The part of the board the mask can hold (all of it for any board a file can carry).
int markableWidth(const Board& board) {
    return std::min(board.width(), SelectionMask::kSide);
}
int markableHeight(const Board& board) {
    return std::min(board.height(), SelectionMask::kSide);
}

}  // namespace

SelectionMask::SelectionMask() : cells_(static_cast<std::size_t>(kSide) * kSide, 0) {}

bool SelectionMask::marked(int x, int y) const {
    return holds(x, y) && cells_[cellIndex(x, y)] != 0;
}

void SelectionMask::mark(int x, int y) {
    if (!holds(x, y)) return;
    std::uint8_t& cell = cells_[cellIndex(x, y)];
    // Counted only when the cell changes, so overlapping selections do not count a cell twice.
    if (cell == 0) ++markedCount_;
    cell = 1;
}

void SelectionMask::markRectangle(int x0, int y0, int x1, int y1) {
    // Corners (5, -3) and (2, 1) give columns 2 to 5 and rows 0 to 1. A rectangle wholly outside
    // ends up with left past right or top past bottom, and the loops do not run.
    const int left = std::max(std::min(x0, x1), 0);
    const int right = std::min(std::max(x0, x1), kSide - 1);
    const int top = std::max(std::min(y0, y1), 0);
    const int bottom = std::min(std::max(y0, y1), kSide - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) mark(x, y);
}

void SelectionMask::clear() {
    std::fill(cells_.begin(), cells_.end(), std::uint8_t{0});
    markedCount_ = 0;
}

void floodSelect(const Board& board, int x, int y, SelectionMask& mask) {
    const Tile* start = board.tileAt(x, y);
    if (!start || !SelectionMask::holds(x, y)) return;
    constexpr std::pair<int, int> kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // An explicit stack rather than recursion: the region may cover a whole 240 x 100 board.
    std::vector<std::pair<int, int>> pending{{x, y}};
    // Cells are marked when pushed, not when popped, so no cell is pushed twice.
    mask.mark(x, y);
    while (!pending.empty()) {
        const auto [cx, cy] = pending.back();
        pending.pop_back();
        for (const auto& [dx, dy] : kNeighbours) {
            const int nx = cx + dx;
            const int ny = cy + dy;
            const Tile* tile = board.tileAt(nx, ny);
            // The holds() test is also what lets the loop end: a cell beyond the mask could never
            // be marked and would be pushed again and again.
            if (!tile || !SelectionMask::holds(nx, ny) || mask.marked(nx, ny)) continue;
            // Compared with the start tile, not with the neighbour it was reached from.
            if (!tilesLookAlike(*tile, *start)) continue;
            mask.mark(nx, ny);
            pending.emplace_back(nx, ny);
        }
    }
}

void selectAlike(const Board& board, int x, int y, SelectionMask& mask) {
    const Tile* like = board.tileAt(x, y);
    if (!like) return;
    for (int row = 0; row < markableHeight(board); ++row)
        for (int column = 0; column < markableWidth(board); ++column)
            if (tilesLookAlike(*board.tileAt(column, row), *like)) mask.mark(column, row);
}

void fillMarked(Board& board, const SelectionMask& mask,
                const std::function<const ObjectType&()>& nextBrush) {
    for (int row = 0; row < markableHeight(board); ++row)
        for (int column = 0; column < markableWidth(board); ++column)
            if (mask.marked(column, row))
                board.placeBrush(nextBrush(), *board.tileAt(column, row), column, row, false);
}

void clearBoard(Board& board) {
    // Objects first, so that none is left behind that no tile refers to.
    board.clearObjects();
    const ObjectType blank;
    // Runs over the board's full size, as no mask is involved here.
    for (int row = 0; row < board.height(); ++row)
        for (int column = 0; column < board.width(); ++column)
            board.placeBrush(blank, *board.tileAt(column, row), column, row, false);
}

}  // namespace glimmor
