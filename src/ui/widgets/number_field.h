#pragma once

#include "core/int_value.h"
#include "ui/framework/widget.h"

namespace glimmor {

// A number 0..maximum shown as "value/maximum" and changed in place: LEFT/RIGHT by
// one, PGUP/PGDN by ten while selected; activating it adds one.
class NumberField : public DialogItem {
public:
    NumberField(int maximum, int width, IntValue value);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;
    void onSelectedKey(DisplayDevice& display) override;

    int value() const { return value_.get(); }
    int maximum() const { return maximum_; }

private:
    void draw();

    int maximum_;
    bool selected_ = false;
    IntValue value_;
};

}  // namespace glimmor
