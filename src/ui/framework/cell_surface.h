#pragma once

#include <cstdint>
#include <vector>

#include "ui/framework/composition_tracking.h"

namespace glimmor {

// A cell whose charset is this takes the charset of the surface it is composed into.
inline constexpr std::uint8_t kInheritCharset = 255;

struct Cell {
    std::uint8_t character = 0;
    std::uint8_t attribute = 0;  // background in the high nibble, foreground in the low
    std::uint8_t charset = 0;    // glyph table slot 0..2, or kInheritCharset

    friend bool operator==(const Cell&, const Cell&) = default;
};

static_assert(sizeof(Cell) == 3, "cells are copied as rows of three bytes");

// A grid of cells, row-major. Every access is bounds-checked; writes outside are dropped.
class CellSurface {
public:
    CellSurface(int width = 1, int height = 1) { resize(width, height); }
    CellSurface(const CellSurface&) = delete;
    CellSurface& operator=(const CellSurface&) = delete;

    // The widget whose surface this is: every mutable access notes a change of its cells.
    void setOwner(Widget* owner) { owner_ = owner; }

    int width() const { return width_; }
    int height() const { return height_; }
    int cellCount() const { return width_ * height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Null outside the surface. Every mutable access counts as a change of the cells.
    Cell* cellAt(int x, int y) {
        if (!contains(x, y)) return nullptr;
        noteContentChange(owner_);
        return &cells_[index(x, y)];
    }
    const Cell* cellAt(int x, int y) const { return contains(x, y) ? &cells_[index(x, y)] : nullptr; }
    Cell get(int x, int y) const { return contains(x, y) ? cells_[index(x, y)] : Cell{}; }

    // Replaces the surface by a cleared one; the default charset goes back to 0.
    void resize(int width, int height);
    void clear(Cell with = {});

    const std::vector<Cell>& cells() const { return cells_; }
    std::vector<Cell>& cells() {
        noteContentChange(owner_);
        return cells_;
    }
    // For composition itself, which writes children's cells into their parent's
    // surface: not a change to be composed again.
    std::vector<Cell>& composedCells() { return cells_; }

    // Charset byte written by the drawing primitives; children's inherited charsets
    // take it when composed into this surface, so changing it is a change of the cells.
    class DefaultCharset {
    public:
        explicit DefaultCharset(Widget* const* owner) : owner_(owner) {}
        DefaultCharset& operator=(std::uint8_t charset) {
            if (charset != value_) {
                value_ = charset;
                noteContentChange(*owner_);
            }
            return *this;
        }
        operator std::uint8_t() const { return value_; }  // NOLINT: reads like the plain byte

    private:
        Widget* const* owner_;
        std::uint8_t value_ = 0;
    };
    DefaultCharset defaultCharset{&owner_};

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(x + y * width_); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    Widget* owner_ = nullptr;
};

}  // namespace glimmor
