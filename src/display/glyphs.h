#pragma once

#include <cstdint>
#include <vector>

#include "core/charset.h"
#include "display/cell_surface.h"

namespace glimmor {

class DisplayDevice;

// An 8-bit picture of colour numbers 0..15.
struct IndexedBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    void resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(x + y * width)]; }
};

// Draws one cell's glyph into the bitmap at cell position (column, row): set bits in
// the foreground colour, clear bits in the background colour. Cells outside are skipped.
void drawGlyph(IndexedBitmap& bitmap, const Charset& glyphs, int column, int row, Cell cell);

// Copies a charset into a display slot; with no source, the built-in font.
void installCharset(const Charset* source, DisplayDevice& display, int slot);

// A world charset of all zeros means "no charset of its own": slot 1 gets the built-in font.
void installWorldCharset(const Charset& worldCharset, DisplayDevice& display);

}  // namespace glimmor
