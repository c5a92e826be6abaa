/*
 * Maps the display's mouse cell into widget coordinates by walking up the parent chain.
 */
#include "ui/widgets/pointer_cell.h"

#include "display/display_device.h"
#include "ui/framework/widget.h"

namespace glimmor {

CellPoint pointerInSurface(const Widget& widget, DisplayDevice& display) {
    CellPoint p{display.mouseColumn(), display.mouseRow()};
    for (const Widget* w = &widget; w; w = w->parent()) {
        p.column += w->scrollX - w->x;
        p.row += w->scrollY - w->y;
    }
    return p;
}

CellPoint pointerInView(const Widget& widget, DisplayDevice& display) {
    CellPoint p = pointerInSurface(widget, display);
    // The walk added this widget's own scroll origin, so it is taken off again.
    p.column -= widget.scrollX;
    p.row -= widget.scrollY;
    return p;
}

}  // namespace glimmor
