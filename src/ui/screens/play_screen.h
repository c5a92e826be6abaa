#pragma once

#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog_slot.h"
#include "ui/framework/widget.h"

namespace glimmor {

// Playing is not built yet: a black screen where q asks "Quit?" and yes posts
// AppReturnToMenu (app_commands.h) to the application widget.
class PlayScreen : public Widget {
public:
    static constexpr int kQuitYes = 10;

    PlayScreen(DisplayDevice& display, Widget& application);
    ~PlayScreen() override;

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

private:
    Widget& application_;
    DialogSlot<ConfirmDialog> quitDialog_{*this, [this] { return this; }};
};

}  // namespace glimmor
