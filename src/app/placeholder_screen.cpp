/*
 * Shows a full-display page with the world's name and the last key typed, and posts a message to
 * the application when ESC is pressed. Keys and redraw messages both lead to draw, which paints
 * the page anew from the stored state.
 */
#include "app/placeholder_screen.h"

#include <cstdio>

#include "app/application.h"
#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/framework/drawing.h"

namespace glimmor {

PlaceholderScreen::PlaceholderScreen(DisplayDevice& display, Application& application)
    : application_(application) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    focusSelf();
}

void PlaceholderScreen::onKey(DisplayDevice& display) {
    // A frame without a key keeps the last one on show.
    if (display.keyCode() == 0) return;
    lastKey_ = display.keyCode();
    if (display.scancode() == key::Esc) application_.post(Message(AppReturnToMenu));
    draw();
}

bool PlaceholderScreen::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Redraw) || message.is(MessageType::ViewportSet)) draw();
    return true;
}

void PlaceholderScreen::draw() {
    fillRect(surface, 0, 0, surface.width(), surface.height(), ' ', colourScheme.dialogBody);
    shadeBar(surface, 0, 1, colourScheme.titleShade, 0xdc);
    putText(surface, 17, 1, " Glimmor : Brightwork ", colourScheme.dialogTitle);
    shadeBar(surface, 39, 1, colourScheme.titleShade, 0xdc);
    putText(surface, 2, 3, "World: " + application_.worldName, colourScheme.dialogBody);
    putText(surface, 2, 4, "The world editor is not here yet; ESC returns to the menu.", colourScheme.dialogBody);
    char line[48];
    // The key code holds the scancode above its low 8 bits and the character in them: 0x1E61 shows
    // as 30 and 97.
    std::snprintf(line, sizeof line, "Last key: scancode %3d, character %3d", lastKey_ >> 8, lastKey_ & 255);
    putText(surface, 2, 6, line, colourScheme.panelHeading);
    // Only printable ASCII is shown as a glyph. The line above fills columns 2 to 38 with
    // three-digit numbers, so column 41 is clear of it.
    if (const int c = lastKey_ & 255; c >= 32 && c <= 126) putCell(surface, 41, 6, static_cast<std::uint8_t>(c), 0x1e);
}

}  // namespace glimmor
