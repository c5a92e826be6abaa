/*
 * Both items here are one cell in size and filled by the same helper. One is written once, in its
 * constructor; the other stays unwritten until a message arrives, then copies the byte behind its
 * pointer each time.
 */
#include "ui/widgets/glyph_cell.h"

namespace glimmor {

namespace {

void setOneCell(Widget& widget, std::uint8_t character, std::uint8_t attribute, std::uint8_t slot) {
    widget.surface.defaultCharset = slot;
    if (Cell* cell = widget.surface.cellAt(0, 0)) *cell = Cell{character, attribute, slot};
}

}  // namespace

GlyphCell::GlyphCell(std::uint8_t character, std::uint8_t attribute, std::uint8_t charsetSlot) {
    setGeometry(1, 1, 0, 0);
    setViewport(1, 1, 0, 0);
    setOneCell(*this, character, attribute, charsetSlot);
}

LiveGlyphCell::LiveGlyphCell(const std::uint8_t* source, std::uint8_t attribute, std::uint8_t charsetSlot)
    : source_(source), attribute_(attribute), charsetSlot_(charsetSlot) {
    setGeometry(1, 1, 0, 0);
    setViewport(1, 1, 0, 0);
}

bool LiveGlyphCell::onMessage(DisplayDevice&, Message&) {
    // A null source shows character 0.
    setOneCell(*this, source_ ? *source_ : 0, attribute_, charsetSlot_);
    return true;
}

}  // namespace glimmor
