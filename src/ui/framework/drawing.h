#pragma once

#include <cstdint>
#include <string_view>

#include "display/cell_surface.h"

namespace glimmor {

// Drawing primitives. Each writes with the surface's default charset and skips
// cells outside the surface.
void putText(CellSurface& surface, int x, int y, std::string_view text, std::uint8_t attr);
void putCell(CellSurface& surface, int x, int y, std::uint8_t character, std::uint8_t attr);
void fillRect(CellSurface& surface, int x, int y, int w, int h, std::uint8_t character, std::uint8_t attr);

// Fifteen cells of `character` shaded dark grey, light grey, white, light grey, dark grey.
void shadeBar(CellSurface& surface, int x, int y, std::uint8_t attr, std::uint8_t character);

// Key at (x, row); the label beside it, or below it when the width is too small.
// Answers the rows used (1 or 2).
int putKeyHint(CellSurface& surface, int row, int x, int width, std::string_view key, std::string_view label,
               std::uint8_t keyAttr, std::uint8_t labelAttr);

}  // namespace glimmor
