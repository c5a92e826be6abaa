#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glimmor {

// A cell whose charset is this takes the charset of the surface it is composed into.
inline constexpr std::uint8_t kInheritCharset = 255;

struct Cell {
    std::uint8_t character = 0;
    std::uint8_t attribute = 0;  // background in the high nibble, foreground in the low
    std::uint8_t charset = 0;    // glyph table slot 0..2, or kInheritCharset

    friend bool operator==(const Cell&, const Cell&) = default;
};

// A resize clamps each side into 0..kMaxSurfaceSide and then the height so that no
// surface holds more than kMaxSurfaceCells (3 MB): the largest board is 256 x 256
// and the tallest lists are one row per item.
inline constexpr int kMaxSurfaceSide = 0xffff;
inline constexpr int kMaxSurfaceCells = 1 << 20;

// A grid of cells, row-major. Every access is bounds-checked; writes outside are dropped.
class CellSurface {
public:
    CellSurface(int width = 1, int height = 1) { resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Null outside the surface.
    Cell* cellAt(int x, int y) { return contains(x, y) ? &cells_[index(x, y)] : nullptr; }
    const Cell* cellAt(int x, int y) const { return contains(x, y) ? &cells_[index(x, y)] : nullptr; }
    Cell get(int x, int y) const { return contains(x, y) ? cells_[index(x, y)] : Cell{}; }

    // Replaces the surface by a cleared one; the default charset goes back to 0.
    void resize(int width, int height);
    void clear(Cell with = {});

    const std::vector<Cell>& cells() const { return cells_; }
    std::vector<Cell>& cells() { return cells_; }

    // Charset byte written by the drawing primitives; children's inherited charsets
    // take it when composed into this surface.
    std::uint8_t defaultCharset = 0;

private:
    // Only for x and y inside the surface.
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace glimmor
