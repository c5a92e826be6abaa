/*
 * Copies the text and writes it into a one-row surface sized to fit, all during construction.
 */
#include "ui/widgets/label.h"

#include <algorithm>

#include "display/colour_scheme.h"
#include "ui/framework/drawing.h"

namespace glimmor {

Label::Label(std::string_view text) : text_(text) {
    // Empty text still gets one cell.
    const int width = std::max(1, static_cast<int>(text_.size()));
    setGeometry(width, 1, 0, 0);
    setViewport(width, 1, 0, 0);
    putText(surface, 0, 0, text_, colourScheme.dialogBody);
}

}  // namespace glimmor
