/*
 * Edits a private copy of a string and writes it back only on commit. Gaining focus loads the
 * copy, onKey changes it and the cursor, and committing stores it in the bound string and drops
 * the dialog's focus. Messages keep the editing and selected flags up to date and end in a
 * repaint, so onKey never draws: it posts Redraw instead. The bound string is held by reference
 * and must outlive the field.
 */
#include "ui/widgets/text_field.h"

#include <algorithm>
#include <cctype>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"

namespace glimmor {

namespace {

bool isWordChar(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char above
    // 127 can have.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Where the word before `end` starts: the blanks before it are passed over, then a run of
// letters, digits and '_', or a run of other marks.
std::size_t wordStartBefore(const std::string& text, std::size_t end) {
    std::size_t at = end;
    while (at > 0 && text[at - 1] == ' ') --at;
    // The first character found decides the kind of run: for "a+=" with end 3, the marks go and
    // the start is 1.
    const bool word = at > 0 && isWordChar(text[at - 1]);
    while (at > 0 && text[at - 1] != ' ' && isWordChar(text[at - 1]) == word) --at;
    return at;
}

}  // namespace

TextField::TextField(int maximumLength, int width, std::string& bound, bool noSpaces)
    : maximumLength_(std::clamp(maximumLength, 0, kMaxLength)), noSpaces_(noSpaces), bound_(bound) {
    passive = false;
    loadBuffer();
    // One cell more than the maximum length leaves room for the cursor after the last character.
    setGeometry(std::max(maximumLength_ + 1, width), 1, 0, 0);
    setViewport(width, 1, 0, 0);
}

void TextField::loadBuffer() {
    buffer_ = bound_.substr(0, static_cast<std::size_t>(kMaxLength));
}

bool TextField::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::FocusGained)) {
        editing_ = true;
        loadBuffer();
        // The bound string may have become shorter than the old cursor position.
        cursor_ = std::min(cursor_, static_cast<int>(buffer_.size()));
    } else if (message.is(MessageType::FocusLost)) {
        editing_ = false;
        blink_.restart();
        // Back to the start, so an idle field shows the beginning of its text and the selection
        // cursor lands on the first character.
        cursor_ = 0;
        scrollTo(0, 0);
    } else if (message.is(MessageType::Selected)) {
        selected_ = true;
    } else if (message.is(MessageType::Deselected)) {
        selected_ = false;
    }
    draw();
    return true;
}

void TextField::draw() {
    const Attr attr = editing_ ? colourScheme.fieldActive : colourScheme.fieldIdle;
    fillRect(surface, 0, 0, surface.width(), 1, ' ', attr);
    putText(surface, 0, 0, buffer_, attr);
    // A selected field that is not being edited shows the cursor on its first character.
    if (editing_ || selected_) {
        const auto at = static_cast<std::size_t>(cursor_);
        // Past the last character the cursor covers a space.
        const std::uint8_t c = at < buffer_.size() ? static_cast<std::uint8_t>(buffer_[at]) : ' ';
        putCell(surface, cursor_, 0, c,
                blink_.firstHalf() ? colourScheme.textCursor : colourScheme.textCursorAlt);
    }
}

void TextField::onKey(DisplayDevice& display) {
    const int code = display.scancode();
    // With an empty buffer these keys fall through and editing goes on.
    if (!buffer_.empty() && (code == key::Esc || code == key::Enter || code == key::EnterPad)) {
        bound_ = buffer_;
        if (Dialog* dialog = dialogOf(*this)) dialog->setFocus(nullptr);
        return;
    }
    const int length = static_cast<int>(buffer_.size());
    bool changed = false;
    if (code == key::Right && cursor_ < length) {
        ++cursor_;
        changed = true;
    } else if (code == key::Left && cursor_ > 0) {
        --cursor_;
        changed = true;
    } else if ((code == key::Home && cursor_ > 0) || (code == key::End && cursor_ < length)) {
        cursor_ = code == key::Home ? 0 : length;
        changed = true;
    }
    if (const int c = display.typedChar(); c != 0) {
        // A full buffer ignores typed characters; nothing is overwritten.
        if (length < maximumLength_ && !(noSpaces_ && c == ' ')) {
            buffer_.insert(static_cast<std::size_t>(cursor_), 1, static_cast<char>(c));
            ++cursor_;
            changed = true;
        }
    }
    const bool ctrl = display.isKeyDown(key::LControl) || display.isKeyDown(key::RControl);
    if (!buffer_.empty()) {
        // Tested before plain Backspace, which would otherwise match first and delete a single
        // character.
        if (code == key::Backspace && ctrl && cursor_ > 0) {
            // With "go north" and the cursor at 8, start is 3, so five characters go and "go " is
            // left.
            const std::size_t start = wordStartBefore(buffer_, static_cast<std::size_t>(cursor_));
            buffer_.erase(start, static_cast<std::size_t>(cursor_) - start);
            cursor_ = static_cast<int>(start);
            changed = true;
        } else if (code == key::Backspace && cursor_ > 0) {
            buffer_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
            --cursor_;
            changed = true;
        } else if (code == key::Del && cursor_ < static_cast<int>(buffer_.size())) {
            buffer_.erase(static_cast<std::size_t>(cursor_), 1);
            changed = true;
        }
    }
    // A true tick counts as a change, so the cursor is repainted even when no key is pressed.
    if (blink_.tick()) changed = true;
    if (changed) {
        // Aims to keep the cursor mid-view: at cursor 15 in a view 20 wide, the origin asked for
        // is 5.
        scrollTo(cursor_ - viewWidth / 2, 0);
        post(MessageType::Redraw);
    }
}

}  // namespace glimmor
