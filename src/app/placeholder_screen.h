#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

class Application;

// The start screen until the title screen exists: the program's name, and the
// last key typed, so input can be seen to arrive. q quits.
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
