#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

class ConfirmDialog;

// Playing is not built yet: a black screen where q asks "Quit?" and yes posts
// ReturnToMenu (screen_commands.h) to the application widget.
class PlayScreen : public Widget {
public:
    static constexpr int kQuitYes = 10;

    PlayScreen(DisplayDevice& display, Widget& application);
    ~PlayScreen() override;

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

private:
    Widget& application_;
    ConfirmDialog* quitDialog_ = nullptr;
};

}  // namespace glimmor
