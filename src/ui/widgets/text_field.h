#pragma once

#include <string>

#include "ui/framework/blink.h"
#include "ui/framework/widget.h"

namespace glimmor {

// One line of text bound to the caller's string. ENTER on the selected field starts
// editing a copy; ENTER or ESC commits the copy to the string (an empty copy cannot
// be committed). While editing, LEFT, RIGHT, HOME and END move the cursor, BACKSPACE and
// DEL delete a character and Ctrl+BACKSPACE the word before the cursor. The cursor blinks
// over a 50-frame cycle.
class TextField : public DialogItem {
public:
    static constexpr int kMaxLength = 128;

    TextField(int maximumLength, int width, std::string& bound, bool noSpaces);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    bool editing() const { return editing_; }
    const std::string& buffer() const { return buffer_; }
    int cursor() const { return cursor_; }

private:
    void draw();
    void loadBuffer();

    int maximumLength_;
    bool editing_ = false;
    bool noSpaces_;
    bool selected_ = false;
    int cursor_ = 0;
    Blink blink_;
    std::string buffer_;
    std::string& bound_;
};

}  // namespace glimmor
