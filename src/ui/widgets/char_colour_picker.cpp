/*
 * Lets the user pick a character or a colour from a grid and writes the choice straight into two
 * bytes owned by the caller, which must outlive the picker. Those bytes hold the real state: draw
 * works the cursor out from them, and moveCursor turns the moved cursor back into a byte. A key
 * that changes something posts a Redraw, and onMessage draws on every message.
 */
#include "ui/widgets/char_colour_picker.h"

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"

namespace glimmor {

namespace {

constexpr int kColumns = 32;
constexpr int kRows = 8;
constexpr std::uint8_t kWorldFont = 1;
constexpr std::uint8_t kBlock = 254;

// The attribute of the colour grid cell: foregrounds across, backgrounds 0..7 down
// the left half and 8..15 down the right half.
std::uint8_t colourAt(int column, int row) {
    // Background in the high four bits, foreground in the low four: column 20, row 3 gives (8 + 3)
    // * 16 + 4 = 180.
    return static_cast<std::uint8_t>(((column >= 16 ? 8 : 0) + row) * 16 + (column & 15));
}

// The second % is needed because C++ keeps the sign of the remainder: -4 in 32 gives -4, then 28.
int wrap(int value, int size) {
    return ((value % size) + size) % size;
}

}  // namespace

CharColourPicker::CharColourPicker(int code, std::uint8_t& character, std::uint8_t& colour)
    : code_(code),
      character_(character),
      colour_(colour),
      cursorColumn_(character & 31),
      cursorRow_(character / 32) {
    // The 32 x 8 grid starts at column 1, row 2, which leaves room for the cursor frame on all
    // sides: at the last cell it reaches column 33 and row 10.
    setGeometry(34, 11, 0, 0);
    setViewport(34, 11, 0, 0);
}

bool CharColourPicker::onMessage(DisplayDevice&, Message&) {
    draw();
    return true;
}

void CharColourPicker::draw() {
    surface.defaultCharset = kWorldFont;
    const Attr frame = colourScheme.pickerFrame;
    fillRect(surface, 0, 0, surface.width(), surface.height(), 0, 0);
    putCell(surface, 0, 0, character_, colour_);
    putText(surface, 2, 0, mode_ == Mode::Char ? "Char" : "Color", frame);
    if (mode_ == Mode::Char) {
        putText(surface, 8, 0, digits_, frame);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                putCell(surface, column + 1, row + 2, static_cast<std::uint8_t>(row * kColumns + column),
                        frame);
        // Found again from the byte, because typed digits change it without moving the cursor, and
        // TAB changes which byte counts. Character 200 lies at column 8, row 6.
        cursorColumn_ = character_ & 31;
        cursorRow_ = character_ / 32;
    } else {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                putCell(surface, column + 1, row + 2, kBlock, colourAt(column, row));
        // Undoes colourAt: 180 has foreground 4 and background 11, so the column is 4 + 16 = 20
        // and the row is 11 & 7 = 3.
        cursorColumn_ = (colour_ & 15) + ((colour_ >> 4) >= 8 ? 16 : 0);
        cursorRow_ = (colour_ >> 4) & 7;
    }
    const int cx = cursorColumn_ + 1;
    const int cy = cursorRow_ + 2;
    // Eight cells around the chosen one form the frame. They cover its neighbours, so they have to
    // come after the grid.
    putCell(surface, cx - 1, cy - 1, 218, frame);
    putCell(surface, cx, cy - 1, 196, frame);
    putCell(surface, cx + 1, cy - 1, 191, frame);
    putCell(surface, cx - 1, cy, 179, frame);
    putCell(surface, cx + 1, cy, 179, frame);
    putCell(surface, cx - 1, cy + 1, 192, frame);
    putCell(surface, cx, cy + 1, 196, frame);
    putCell(surface, cx + 1, cy + 1, 217, frame);
}

void CharColourPicker::moveCursor(int dx, int dy) {
    cursorColumn_ = wrap(cursorColumn_ + dx, kColumns);
    cursorRow_ = wrap(cursorRow_ + dy, kRows);
    if (mode_ == Mode::Color)
        colour_ = colourAt(cursorColumn_, cursorRow_);
    else
        character_ = static_cast<std::uint8_t>(cursorColumn_ + cursorRow_ * kColumns);
    // A move ends the number being typed, so the next digit starts a new one.
    digits_.clear();
}

void CharColourPicker::onKey(DisplayDevice& display) {
    const int code = display.scancode();
    if (code == key::Esc) {
        // Closes without the code. Changes already made to the two bytes stay; nothing here puts
        // the old values back.
        if (Dialog* dialog = dialogOf(*this)) dialog->closeDialog();
        return;
    }
    bool changed = false;
    if (code == key::Tab) {
        mode_ = mode_ == Mode::Char ? Mode::Color : Mode::Char;
        if (mode_ == Mode::Color) digits_.clear();
        changed = true;
    }
    const bool alt = display.isKeyDown(key::Alt) || display.isKeyDown(key::AltGr);
    // With Alt held a step is 6 columns or 3 rows, and moveCursor wraps it at the edges.
    const int across = alt ? 6 : 1;
    const int down = alt ? 3 : 1;
    switch (code) {
        case key::Left:
            moveCursor(-across, 0);
            changed = true;
            break;
        case key::Right:
            moveCursor(across, 0);
            changed = true;
            break;
        case key::Up:
            moveCursor(0, -down);
            changed = true;
            break;
        case key::Down:
            moveCursor(0, down);
            changed = true;
            break;
        default:
            break;
    }
    if (const int c = display.typedChar(); mode_ == Mode::Char && c >= '0' && c <= '9') {
        // A fourth digit starts a new number. The byte follows every digit: typing 6 and 5 gives
        // 6, then 65.
        if (digits_.size() >= 3) digits_.clear();
        digits_ += static_cast<char>(c);
        // Three digits can pass 255, and only the low eight bits are kept: 300 becomes 44.
        character_ = static_cast<std::uint8_t>(std::stoi(digits_) & 255);
        changed = true;
    }
    if (code == key::Enter) {
        if (Dialog* dialog = dialogOf(*this)) dialog->closeDialog(Message(code_));
    }
    if (changed) post(MessageType::Redraw);
}

}  // namespace glimmor
