#pragma once

namespace glimmor {

class DisplayDevice;
class Widget;

struct CellPoint {
    int column = 0;
    int row = 0;
};

// The pointer's cell in the widget's own surface coordinates: for the widget and
// each of its ancestors its scroll origin is added and its position subtracted.
CellPoint pointerInSurface(const Widget& widget, DisplayDevice& display);

// The pointer's cell relative to the widget's viewport (0,0 is its top-left shown cell).
CellPoint pointerInView(const Widget& widget, DisplayDevice& display);

}  // namespace glimmor
