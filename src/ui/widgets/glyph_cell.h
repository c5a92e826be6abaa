#pragma once

#include <cstdint>

#include "ui/framework/widget.h"

namespace glimmor {

// One fixed glyph, drawn once with its own charset slot.
class GlyphCell : public DialogItem {
public:
    GlyphCell(std::uint8_t character, std::uint8_t attribute, std::uint8_t charsetSlot);
};

// One glyph that shows the current value of a byte owned by someone else (an
// object's glyph, say); it reads the byte again whenever anything is posted to it.
class LiveGlyphCell : public DialogItem {
public:
    LiveGlyphCell(const std::uint8_t* source, std::uint8_t attribute, std::uint8_t charsetSlot);

    bool onMessage(DisplayDevice& display, Message& message) override;

private:
    const std::uint8_t* source_;
    std::uint8_t attribute_;
    std::uint8_t charsetSlot_;
};

}  // namespace glimmor
