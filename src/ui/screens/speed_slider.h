#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

// The Game Speed slider of the title screen: a marker over "F....:....S", 1..9.
// While it has the keys LEFT/RIGHT move the marker; ENTER or ESC posts 11 to the parent.
class SpeedSlider : public Widget {
public:
    static constexpr int kDoneCode = 11;

    SpeedSlider();

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    int value() const { return value_; }

private:
    void draw();

    int value_ = 5;
    bool focused_ = false;
};

}  // namespace glimmor
