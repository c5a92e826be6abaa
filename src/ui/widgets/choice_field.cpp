/*
 * Shows the name that belongs to a bound number and lets keys step through the list without
 * wrapping round at the ends. The number lives behind value_, so draw and the key handlers read it
 * afresh each time. Both ways of stepping end in changed, which tells the callback and then has
 * the parent redraw.
 */
#include "ui/widgets/choice_field.h"

#include <algorithm>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"

namespace glimmor {

ChoiceField::ChoiceField(int width, IntValue value, std::function<void(int)> onChange)
    : value_(std::move(value)), onChange_(std::move(onChange)) {
    passive = false;
    setGeometry(width, 1, 0, 0);
    setViewport(width, 1, 0, 0);
}

// The order of the calls sets the numbers: the first name stands for 0.
void ChoiceField::addChoice(std::string_view name) {
    choices_.emplace_back(name);
}

bool ChoiceField::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Selected)) selected_ = true;
    if (message.is(MessageType::Deselected)) selected_ = false;
    draw();
    return true;
}

void ChoiceField::draw() {
    const Attr attr = selected_ ? colourScheme.fieldActive : colourScheme.fieldIdle;
    fillRect(surface, 0, 0, surface.width(), 1, ' ', attr);
    const int v = value_.get();
    // A number outside the list leaves the field blank.
    if (v >= 0 && v < choiceCount()) putText(surface, 0, 0, choices_[static_cast<std::size_t>(v)], attr);
}

void ChoiceField::changed() {
    // The callback comes before the redraw is posted, so whatever it updates is ready when the
    // items draw.
    if (onChange_) onChange_(value_.get());
    if (parent()) parent()->post(MessageType::Redraw, true);
}

void ChoiceField::onSelectedKey(DisplayDevice& display) {
    const int before = value_.get();
    if (display.scancode() == key::Right && before < choiceCount() - 1) value_.set(before + 1);
    if (display.scancode() == key::Left && before > 0) value_.set(before - 1);
    // Unlike onKey, this stays quiet at either end of the list, where the value does not move.
    if (value_.get() != before) changed();
}

void ChoiceField::onKey(DisplayDevice&) {
    // Stops at the last choice: with three choices, 1 becomes 2 and 2 stays 2.
    value_.set(std::min(choiceCount() - 1, value_.get() + 1));
    // Told even when the value stayed at the last choice, as a step forward always is.
    changed();
    if (Dialog* dialog = dialogOf(*this)) dialog->setFocus(nullptr);
}

}  // namespace glimmor
