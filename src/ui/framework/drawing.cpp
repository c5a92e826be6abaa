/*
 * Writes text, rectangles and key hints into a cell surface, clipped to its edges. Text and shaded
 * bars go through putCell, which relies on cellAt answering null outside the surface, while
 * fillRect clamps its edges once and then writes unchecked.
 */
#include "ui/framework/drawing.h"

#include <algorithm>
#include <array>

namespace glimmor {

void putCell(CellSurface& surface, int x, int y, std::uint8_t character, std::uint8_t attr) {
    if (Cell* cell = surface.cellAt(x, y)) *cell = Cell{character, attr, surface.defaultCharset};
}

void putText(CellSurface& surface, int x, int y, std::string_view text, std::uint8_t attr) {
    if (y < 0 || y >= surface.height()) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In 64 bits, so a large x cannot overflow. Text starting left of the surface loses its
        // head: x = -2 with "abcd" draws "cd" from column 0.
        const long long column = static_cast<long long>(x) + static_cast<long long>(i);
        if (column >= surface.width()) break;
        if (column < 0) continue;
        putCell(surface, static_cast<int>(column), y, static_cast<std::uint8_t>(text[i]), attr);
    }
}

void fillRect(CellSurface& surface, int x, int y, int w, int h, std::uint8_t character, std::uint8_t attr) {
    const int left = std::clamp(x, 0, surface.width());
    const int top = std::clamp(y, 0, surface.height());
    // The far edge comes from the unclamped x: x = -3 with w = 5 fills columns 0 and 1. A negative
    // w leaves right at or before left, so nothing is drawn.
    const int right = static_cast<int>(
        std::clamp(static_cast<long long>(x) + w, 0LL, static_cast<long long>(surface.width())));
    const int bottom = static_cast<int>(
        std::clamp(static_cast<long long>(y) + h, 0LL, static_cast<long long>(surface.height())));
    const Cell fill{character, attr, surface.defaultCharset};
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) *surface.cellAt(column, row) = fill;
}

void shadeBar(CellSurface& surface, int x, int y, std::uint8_t attr, std::uint8_t character) {
    static constexpr std::array<std::uint8_t, 15> kShades = {8, 8, 8, 7, 7, 7, 15, 15, 15, 7, 7, 7, 8, 8, 8};
    for (int i = 0; i < static_cast<int>(kShades.size()); ++i)
        putCell(surface, x + i, y, character,
                static_cast<std::uint8_t>(attr | kShades[static_cast<std::size_t>(i)]));
}

int putKeyHint(CellSurface& surface, int row, int x, int width, std::string_view key, std::string_view label,
               std::uint8_t keyAttr, std::uint8_t labelAttr) {
    putText(surface, x, row, key, keyAttr);
    // The gap counts too: a key of 5 and a label of 6 need a width of 12.
    if (width < static_cast<int>(key.size() + label.size() + 1)) {
        putText(surface, x, row + 1, label, labelAttr);
        return 2;
    }
    putText(surface, x + static_cast<int>(key.size()) + 1, row, label, labelAttr);
    return 1;
}

}  // namespace glimmor
