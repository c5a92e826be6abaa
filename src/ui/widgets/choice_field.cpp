#include "ui/widgets/choice_field.h"

#include <algorithm>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"
#include "world/builtin_kinds.h"
#include "world/game_object.h"

namespace glimmor {

ChoiceField::ChoiceField(int width, IntValue value, GameObject* follower)
    : value_(std::move(value)), follower_(follower) {
    passive = false;
    setGeometry(width, 1, 0, 0);
    setViewport(width, 1, 0, 0);
}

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
    if (v >= 0 && v < choiceCount()) putText(surface, 0, 0, choices_[static_cast<std::size_t>(v)], attr);
}

void ChoiceField::followChoice() {
    if (follower_) {
        if (const int glyph = directionGlyph(follower_->kind, value_.get()); glyph >= 0)
            follower_->glyph = static_cast<std::uint8_t>(glyph);
    }
    if (parent()) parent()->post(MessageType::Redraw, true);
}

void ChoiceField::onSelectedKey(DisplayDevice& display) {
    const int before = value_.get();
    if (display.scancode() == key::Right && before < choiceCount() - 1) value_.set(before + 1);
    if (display.scancode() == key::Left && before > 0) value_.set(before - 1);
    if (value_.get() != before) followChoice();
}

void ChoiceField::onKey(DisplayDevice&) {
    value_.set(std::min(choiceCount() - 1, value_.get() + 1));
    // Broadcast here too, so a glyph cell showing the follower does not lag behind.
    followChoice();
    if (Dialog* dialog = dialogOf(*this)) dialog->setFocus(nullptr);
}

}  // namespace glimmor
