#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/widget.h"

namespace glimmor {

// A 32 x 8 grid for choosing a glyph of the world font (Char mode: arrows or three
// typed digits) or a colour (Color mode: the 256 attributes as blocks); TAB switches.
// Its owner makes it the dialog's focus target directly; ENTER closes the dialog with
// the code, ESC cancels. The bound bytes change at once.
class CharColourPicker : public DialogItem {
public:
    enum class Mode : std::uint8_t { Char = 0, Color = 1 };

    CharColourPicker(int code, std::uint8_t& character, std::uint8_t& colour);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    Mode mode() const { return mode_; }
    int cursorColumn() const { return cursorColumn_; }
    int cursorRow() const { return cursorRow_; }
    const std::string& typedDigits() const { return digits_; }

private:
    void draw();
    void moveCursor(int dx, int dy);

    Mode mode_ = Mode::Char;
    int code_;
    std::uint8_t& character_;
    std::uint8_t& colour_;
    int cursorColumn_;
    int cursorRow_;
    std::string digits_;
};

}  // namespace glimmor
