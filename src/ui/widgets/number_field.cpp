/*
 * Shows and edits a bounded integer that is reached only through the IntValue's get and set. Key
 * handlers change the value and post Redraw; onMessage repaints on whatever message it gets, after
 * noting any change of selection. That flag picks the colours.
 */
#include "ui/widgets/number_field.h"

#include <algorithm>
#include <string>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"

namespace glimmor {

NumberField::NumberField(int maximum, int width, IntValue value)
    : maximum_(maximum), value_(std::move(value)) {
    passive = false;
    setGeometry(width, 1, 0, 0);
    setViewport(width, 1, 0, 0);
}

bool NumberField::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Selected)) selected_ = true;
    if (message.is(MessageType::Deselected)) selected_ = false;
    draw();
    return true;
}

void NumberField::draw() {
    const Attr attr = selected_ ? colourScheme.fieldActive : colourScheme.fieldIdle;
    const std::string number = std::to_string(value_.get());
    // The slash follows the digits: 7 of 50 puts it in column 1 and the maximum from column 2.
    const int slash = static_cast<int>(number.size());
    // Blanking the row first removes a leftover digit when 10 becomes 9.
    fillRect(surface, 0, 0, surface.width(), 1, ' ', attr);
    putText(surface, 0, 0, number, attr);
    putCell(surface, slash, 0, '/', selected_ ? colourScheme.fieldSeparatorActive : attr);
    putText(surface, slash + 1, 0, std::to_string(maximum_), attr);
}

void NumberField::onSelectedKey(DisplayDevice& display) {
    const int before = value_.get();
    switch (display.scancode()) {
        case key::Right:
            if (before < maximum_) value_.set(before + 1);
            break;
        case key::Left:
            if (before > 0) value_.set(before - 1);
            break;
        case key::PgUp:
            // Steps are cut at the limit: 18 with a maximum of 25 goes to 25.
            value_.set(std::min(maximum_, before + 10));
            break;
        case key::PgDn:
            value_.set(std::max(0, before - 10));
            post(MessageType::Redraw);
            break;
        default:
            break;
    }
    if (value_.get() != before) post(MessageType::Redraw);
}

// Focus is dropped straight after the step, so one activation adds at most one.
void NumberField::onKey(DisplayDevice&) {
    value_.set(std::min(maximum_, value_.get() + 1));
    if (Dialog* dialog = dialogOf(*this)) dialog->setFocus(nullptr);
}

}  // namespace glimmor
