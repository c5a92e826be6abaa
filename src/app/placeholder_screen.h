#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

class Application;

// Stands in for the world editor until it exists: the world's name and the last
// key typed; ESC goes back to the main menu.
class PlaceholderScreen : public Widget {
public:
    PlaceholderScreen(DisplayDevice& display, Application& application);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

private:
    void draw();

    Application& application_;
    int lastKey_ = 0;
};

}  // namespace glimmor
