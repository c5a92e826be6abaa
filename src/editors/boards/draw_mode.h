#pragma once

#include <cstdint>

namespace glimmor {

// What the board editor does as the cursor moves; the editor holds it, its view,
// brush palette and colour selector read it.
enum class DrawMode : std::uint8_t {
    Idle = 0,       // the cursor moves without drawing; every editing key is active
    Draw = 1,       // moving paints the current brush
    Draw2 = 2,      // as Draw, the brush slot cycles after every placement
    Draw3 = 3,      // as Draw, the brush slot is chosen at random after every placement
    EnterText = 4,  // typed characters are written onto the board
    Paste = 5,      // a clipboard block follows the cursor until stamped or dropped
};

inline bool isDrawing(DrawMode mode) {
    return mode == DrawMode::Draw || mode == DrawMode::Draw2 || mode == DrawMode::Draw3;
}

}  // namespace glimmor
