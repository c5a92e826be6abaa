#include "ui/screens/play_screen.h"

#include "display/display_device.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/screens/screen_commands.h"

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
        if (Dialog* dialog = message.popPointer<Dialog>(); dialog && dialog == quitDialog_)
            quitDialog_ = destroyChild(quitDialog_);
    } else if (message.is(kQuitYes)) {
        if (Dialog* dialog = message.popPointer<Dialog>(); dialog && dialog == quitDialog_) {
            quitDialog_ = destroyChild(quitDialog_);
            application_.post(Message(screen_command::ReturnToMenu));
        }
    }
    return true;
}

void PlayScreen::onKey(DisplayDevice& display) {
    if (display.typedChar() != 'q') return;
    quitDialog_ = destroyChild(quitDialog_);
    quitDialog_ = attach(std::make_unique<ConfirmDialog>("Quit?", kQuitYes, 0));
    quitDialog_->build();
    setFocus(quitDialog_);
}

}  // namespace glimmor
