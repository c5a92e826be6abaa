#include "ui/framework/cell_surface.h"

#include <algorithm>

namespace glimmor {

void CellSurface::resize(int width, int height) {
    // Sizes are 16-bit quantities.
    width_ = std::clamp(width, 0, 0xffff);
    height_ = std::clamp(height, 0, 0xffff);
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Cell{});
    defaultCharset = 0;
    noteContentChange(owner_);
}

void CellSurface::clear(Cell with) {
    std::fill(cells_.begin(), cells_.end(), with);
    noteContentChange(owner_);
}

}  // namespace glimmor
