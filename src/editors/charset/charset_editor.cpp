#include "editors/charset/charset_editor.h"

namespace glimmor {

namespace {
constexpr int kGridX = 4;
constexpr int kGridY = 4;
constexpr int kGlyphsPerRow = 32;
constexpr std::uint8_t kWorldFontSlot = 1;
}  // namespace

CharsetEditor::CharsetEditor(DisplayDevice& display, EditorContext& context)
    : SummaryEditor(display, context, "EDITOR : CHARSET", CommandKeys::Letter, -1) {}

void CharsetEditor::drawSummary() {
    // Drawn from the world font's slot, so a loaded charset shows as soon as it is installed.
    for (int glyph = 0; glyph < 256; ++glyph) {
        if (Cell* cell = surface.cellAt(kGridX + glyph % kGlyphsPerRow, kGridY + glyph / kGlyphsPerRow))
            *cell = Cell{static_cast<std::uint8_t>(glyph), 0x0f, kWorldFontSlot};
    }
}

}  // namespace glimmor
