/*
 * Paints a one-line button with its accelerator picked out in another colour, and on activation
 * closes the dialog around it with the button's code.
 */
#include "ui/widgets/button.h"

#include "display/colour_scheme.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"

namespace glimmor {

Button::Button(std::string_view text, int code) : code_(code) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            // The index is taken before the letter is added, and the letter itself follows on the
            // next pass: "E&xit" gives index 1, accelerator 'x' and the text "Exit", 6 cells wide
            // with a blank at each side. With several marks the last one wins; a trailing "&" is
            // dropped.
            acceleratorIndex_ = static_cast<int>(text_.size());
            accelerator = static_cast<unsigned char>(text[i + 1]);
            continue;
        }
        if (text[i] == '&') continue;
        text_ += text[i];
    }
    const int width = static_cast<int>(text_.size()) + 2;
    passive = false;
    setGeometry(width, 1, 0, 0);
    setViewport(width, 1, 0, 0);
}

bool Button::onMessage(DisplayDevice&, Message& message) {
    // No selected state is stored: the colours follow from the current message alone, and any
    // other message paints the plain look.
    const Attr background = message.is(MessageType::FocusGained) || message.is(MessageType::Selected)
                                ? colourScheme.buttonBgSelected
                                : colourScheme.buttonBg;
    const auto textAttr = static_cast<Attr>(background | colourScheme.buttonText);
    fillRect(surface, 0, 0, surface.width(), 1, ' ', textAttr);
    putText(surface, 1, 0, text_, textAttr);
    if (acceleratorIndex_ >= 0)
        putCell(surface, 1 + acceleratorIndex_, 0, static_cast<std::uint8_t>(accelerator),
                static_cast<Attr>(background | colourScheme.buttonAccel));
    return true;
}

void Button::onKey(DisplayDevice&) {
    if (Dialog* dialog = dialogOf(*this)) dialog->closeDialog(Message(code_));
}

}  // namespace glimmor
