/*
 * Turns character cells into pixels and fills the glyph tables they are drawn from. Installing a
 * table also invalidates the display, so cells already on screen pick up the new shapes at the
 * next render.
 */
#include "display/glyphs.h"

#include <algorithm>

#include "display/default_font.h"
#include "display/display_device.h"

namespace glimmor {

void drawGlyph(IndexedBitmap& bitmap, const Charset& glyphs, int column, int row, Cell cell) {
    const int left = column * kCellPixelWidth;
    const int top = row * kCellPixelHeight;
    // A cell is drawn whole or not at all, so the loops below need no clipping.
    if (left < 0 || top < 0 || left + kCellPixelWidth > bitmap.width ||
        top + kCellPixelHeight > bitmap.height)
        return;
    const std::uint8_t fg = cell.attribute & 15;
    const std::uint8_t bg = cell.attribute >> 4;
    // Each character takes kGlyphRows consecutive bytes, one byte for each pixel row.
    const std::uint8_t* glyph = glyphs.data() + cell.character * kGlyphRows;
    for (int k = 0; k < kGlyphRows; ++k) {
        const std::uint8_t bits = glyph[k];
        std::uint8_t* out = bitmap.pixels.data() + static_cast<std::size_t>(left + (top + k) * bitmap.width);
        // The top bit is the leftmost pixel: 0x81 with attribute 0x1f gives colour 15 at both ends
        // and colour 1 between.
        for (int p = 0; p < kCellPixelWidth; ++p) out[p] = (bits & (0x80 >> p)) ? fg : bg;
    }
}

void installCharset(const Charset* source, DisplayDevice& display, int slot) {
    display.charsetSlot(slot) = source ? *source : kDefaultFont;
    // Cells drawn with the old glyphs have not changed, so nothing else would redraw them.
    display.invalidateAll();
}

void installWorldCharset(const Charset& worldCharset, DisplayDevice& display) {
    const bool empty =
        std::all_of(worldCharset.begin(), worldCharset.end(), [](std::uint8_t b) { return b == 0; });
    installCharset(empty ? nullptr : &worldCharset, display, 1);
}

}  // namespace glimmor
