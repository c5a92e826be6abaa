/*
 * Shows an empty surface as large as the display and runs one question: q opens the dialog, its
 * reply comes back through onMessage, and a yes goes on to the application.
 */
#include "ui/screens/play_screen.h"

#include "display/display_device.h"
#include "ui/screens/app_commands.h"

namespace glimmor {

PlayScreen::PlayScreen(DisplayDevice& display, Widget& application) : application_(application) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    focusSelf();
}

PlayScreen::~PlayScreen() = default;

bool PlayScreen::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Redraw)) {
        surface.clear();
    } else if (message.is(MessageType::Dismissed) || message.is(MessageType::Cancelled)) {
        quitDialog_.close(message);
    } else if (message.is(kQuitYes)) {
        // AppReturnToMenu and kQuitYes are both 10; the receiver gives the number its meaning, so
        // this must go to application_ and not to this widget.
        if (quitDialog_.close(message)) application_.post(Message(AppReturnToMenu));
    }
    return true;
}

void PlayScreen::onKey(DisplayDevice& display) {
    if (display.typedChar() == 'q') quitDialog_.open(std::make_unique<ConfirmDialog>("Quit?", kQuitYes, 0));
}

}  // namespace glimmor
