/*
 * Shows the brush slots as a row of cells under a marker, and lets keys and the mouse choose among
 * them. The slots belong to the session, so nothing is stored here: input changes them and posts a
 * redraw, and drawing reads them back. columnOf() and slotAtColumn() must agree on where the two
 * separators stand.
 */
#include "editors/boards/brush_palette.h"

#include <algorithm>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "editors/boards/board_session.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"

namespace glimmor {

namespace {

constexpr std::uint8_t kMarkDown = 31;  // ▼ above the current slot
constexpr int kWorldCharset = 1;
// One column for each of the 16 slots and two for the separators.
constexpr int kColumns = 18;

}  // namespace

BrushPalette::BrushPalette(BoardSession& session) : session_(session) {
    setGeometry(kColumns, 2, 61, 20);
    setViewport(kColumns, 2, 0, 0);
}

bool BrushPalette::typedKey(int character) {
    BrushSlots& slots = session_.brushes();
    if (character >= '0' && character <= '9') {
        slots.chooseNumbered(character - '0');
        return true;
    }
    switch (character) {
        case 'p':
            slots.stepForward();
            return true;
        case 'P':
            slots.stepBack();
            return true;
        case '<':
            // The slots report whether the number changed, so a refused key causes no redraw.
            return slots.fewerPicked();
        case '>':
            return slots.morePicked();
        default:
            return false;
    }
}

// Slot j stands in column j up to slot 4, one column further right after the first '/',
// and two after the second, so slot 15 is always in column 17.
int BrushPalette::columnOf(int slotIndex) const {
    if (slotIndex < BrushSlots::kFixedSlots) return slotIndex;
    if (slotIndex < session_.brushes().firstNumbered()) return slotIndex + 1;
    return slotIndex + 2;
}

// A separator stands for the slot on its left.
int BrushPalette::slotAtColumn(int column) const {
    const int firstNumbered = session_.brushes().firstNumbered();
    // With the first numbered slot at 8, the separators are in columns 5 and 9. Column 5 gives
    // slot 4, column 9 gives min(8, 7) = 7, and column 10 gives slot 8.
    if (column <= BrushSlots::kFixedSlots) return std::min(column, BrushSlots::kFixedSlots - 1);
    if (column <= firstNumbered + 1) return std::min(column - 1, firstNumbered - 1);
    return column - 2;
}

bool BrushPalette::mouseKey(DisplayDevice& display) {
    if (!display.isMouseButtonDown(1)) return false;
    const CellPoint p = pointerInSurface(*this, display);
    // Only the lower row holds brushes; the upper one is for the marker.
    if (p.row != 1 || p.column < 0 || p.column >= kColumns) return false;
    session_.brushes().choose(slotAtColumn(p.column));
    return true;
}

void BrushPalette::onKey(DisplayDevice& display) {
    // In text entry digits and letters belong to the text, so the keys are ignored there, while
    // the mouse still chooses.
    bool change = session_.mode() != DrawMode::EnterText && typedKey(display.typedChar());
    if (mouseKey(display)) change = true;
    if (change) post(MessageType::Redraw);
}

void BrushPalette::draw() {
    const BrushSlots& slots = session_.brushes();
    const Attr panel = colourScheme.panel;
    // Cleared first, because the marker and the second separator move as the slots change.
    fillRect(surface, 0, 0, surface.width(), surface.height(), ' ', panel);
    putCell(surface, BrushSlots::kFixedSlots, 1, '/', panel);
    putCell(surface, slots.firstNumbered() + 1, 1, '/', panel);
    putCell(surface, columnOf(slots.current()), 0, kMarkDown, panel);
    for (int j = 0; j < BrushSlots::kSlots; ++j) {
        const ObjectType& brush = slots.slot(j);
        const GameObject* member = brush.firstMember();
        if (Cell* cell = surface.cellAt(columnOf(j), 1))
            *cell = Cell{member ? member->glyph : brush.glyph, member ? member->colour : brush.colour,
                         kWorldCharset};
    }
}

bool BrushPalette::onMessage(DisplayDevice&, Message&) {
    draw();
    return true;
}

}  // namespace glimmor
