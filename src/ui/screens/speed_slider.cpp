/*
 * Keeps a number from 1 to 9 that the arrow keys change, and draws it as a marker over a scale. A
 * key changes value_ and posts a Redraw; the drawing itself waits until onMessage gets it.
 * TitleScreen hands over the focus and takes it back on the done code.
 */
#include "ui/screens/speed_slider.h"

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/framework/drawing.h"

namespace glimmor {

SpeedSlider::SpeedSlider() {
    setGeometry(11, 2, 66, 22);
    setViewport(11, 2, 0, 0);
}

void SpeedSlider::onKey(DisplayDevice& display) {
    switch (display.scancode()) {
        case key::Left:
            if (value_ > 1) {
                --value_;
                post(MessageType::Redraw);
            }
            break;
        case key::Right:
            if (value_ < 9) {
                ++value_;
                post(MessageType::Redraw);
            }
            break;
        case key::Enter:
        case key::Esc:
            // Both keys leave the value as it stands. kDoneCode must equal
            // TitleScreen::kSliderDone, or the menu would not take the keys back.
            if (parent()) parent()->post(Message(kDoneCode));
            break;
        default:
            break;
    }
}

bool SpeedSlider::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::FocusGained)) focused_ = true;
    if (message.is(MessageType::FocusLost)) focused_ = false;
    if (message.is(MessageType::Redraw) || message.is(MessageType::FocusGained) ||
        message.is(MessageType::FocusLost))
        draw();
    return true;
}

void SpeedSlider::draw() {
    fillRect(surface, 0, 0, surface.width(), 2, ' ', colourScheme.panel);
    // value_ serves as the column: 1 to 9 lie between F at 0 and S at 10, and the starting 5
    // stands over the colon.
    putCell(surface, value_, 0, 31, colourScheme.panel);
    putText(surface, 0, 1, "F....:....S", focused_ ? colourScheme.panelHeading : colourScheme.panel);
}

}  // namespace glimmor
