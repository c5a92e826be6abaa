#pragma once

#include <string>
#include <string_view>

#include "ui/framework/widget.h"

namespace glimmor {

// A push button. "&" marks the accelerator character; activating the button (ENTER,
// a click or the accelerator) closes its dialog with the button's code.
class Button : public DialogItem {
public:
    Button(std::string_view text, int code);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    int code() const { return code_; }
    int acceleratorIndex() const { return acceleratorIndex_; }
    const std::string& text() const { return text_; }

private:
    int code_;
    int acceleratorIndex_ = -1;
    std::string text_;
};

}  // namespace glimmor
