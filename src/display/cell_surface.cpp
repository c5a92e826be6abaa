/*
 * Sizes and fills the cell grid; a resize discards the old contents.
 */
#include "display/cell_surface.h"

#include <algorithm>

namespace glimmor {

void CellSurface::resize(int width, int height) {
    width_ = std::clamp(width, 0, kMaxSurfaceSide);
    height_ = std::clamp(height, 0, kMaxSurfaceSide);
    // A width of 65535 leaves 1048576 / 65535 = 16 rows; a zero width must skip the division.
    if (width_ > 0) height_ = std::min(height_, kMaxSurfaceCells / width_);
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Cell{});
    defaultCharset = 0;
}

void CellSurface::clear(Cell with) {
    std::fill(cells_.begin(), cells_.end(), with);
}

}  // namespace glimmor
