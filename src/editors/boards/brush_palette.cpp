#include "editors/boards/brush_palette.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "editors/boards/colour_selector.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"
#include "world/builtin_kinds.h"
#include "world/tile.h"

namespace glimmor {

namespace {

constexpr std::uint8_t kShades[] = {219, 178, 177, 176};  // █ ▓ ▒ ░
constexpr std::uint8_t kMarkDown = 31;                    // ▼ above the current slot
constexpr int kWorldCharset = 1;
constexpr int kColumns = 18;

// Brushes change places without copying their member objects (a copy would take new ids).
void swapBrushes(ObjectType& a, ObjectType& b) {
    std::swap(a.name, b.name);
    std::swap(a.kind, b.kind);
    std::swap(a.glyph, b.glyph);
    std::swap(a.colour, b.colour);
    std::swap(a.members, b.members);
}

}  // namespace

BrushPalette::BrushPalette(const DrawMode& mode, const ColourSelector& colours)
    : mode_(mode), colours_(colours) {
    setGeometry(kColumns, 2, 61, 20);
    setViewport(kColumns, 2, 0, 0);
}

const ObjectType& BrushPalette::slot(int index) const {
    return slots_[static_cast<std::size_t>(std::clamp(index, 0, kSlots - 1))];
}

const ObjectType& BrushPalette::nextBrush() {
    const ObjectType& brush = at(current_);
    if (mode_ == DrawMode::Draw2) {
        ++current_;
        if (current_ == kFixedSlots)
            current_ = 0;
        else if (current_ == firstNumbered())
            current_ = kFixedSlots;
        else if (current_ == kSlots)
            current_ = firstNumbered();
        post(MessageType::Redraw);
    } else if (mode_ == DrawMode::Draw3) {
        const int r = std::rand();
        if (current_ < kFixedSlots)
            current_ = r % kFixedSlots;
        else if (current_ < firstNumbered())
            current_ = r % patternCount_ + kFixedSlots;
        else
            current_ = r % (kSlots - firstNumbered()) + firstNumbered();
        post(MessageType::Redraw);
    }
    if (colours_.keepColours) return brush;
    // An object brush keeps its terrain and shows its object in the chosen colour.
    scratch_.copyFrom(brush);
    if (GameObject* member = scratch_.firstMember())
        member->colour = colours_.chosenColour();
    else
        scratch_.colour = colours_.chosenColour();
    return scratch_;
}

void BrushPalette::pickBrush(const Tile* tile, bool force) {
    if (!tile) return;
    int target = current_;
    if (current_ < firstNumbered() || force) {
        // The oldest picked brush falls off the end; slot 5 is then overwritten.
        for (int k = firstNumbered() - 1; k > kFixedSlots; --k) swapBrushes(at(k), at(k - 1));
        target = kFixedSlots;
    }
    at(target).takeFromTile(*tile);
    post(MessageType::Redraw);
}

// Numbered brushes keep their digits: they move down with the first numbered slot.
void BrushPalette::fewerPicked() {
    --patternCount_;
    for (int k = firstNumbered(); k < kSlots - 1; ++k) swapBrushes(at(k), at(k + 1));
    at(kSlots - 1).resetToEmpty();
}

void BrushPalette::morePicked() {
    ++patternCount_;
    for (int k = kSlots - 1; k >= firstNumbered(); --k) swapBrushes(at(k), at(k - 1));
    at(firstNumbered() - 1).resetToEmpty();
}

bool BrushPalette::typedKey(int character) {
    if (character >= '1' && character <= '9') {
        current_ = std::min(patternCount_ + 4 + (character - '0'), kSlots - 1);
        return true;
    }
    switch (character) {
        case '0':
            current_ = std::min(patternCount_ + 14, kSlots - 1);
            return true;
        case 'p':
            current_ = (current_ + 1) % kSlots;
            return true;
        case 'P':
            current_ = (current_ + kSlots - 1) % kSlots;
            return true;
        case '<':
            if (patternCount_ < 2) return false;
            fewerPicked();
            return true;
        case '>':
            if (patternCount_ >= kMostPicked) return false;
            morePicked();
            return true;
        default:
            return false;
    }
}

// Slot j stands in column j up to slot 4, one column further right after the first '/',
// and two after the second, so slot 15 is always in column 17.
int BrushPalette::columnOf(int slotIndex) const {
    if (slotIndex < kFixedSlots) return slotIndex;
    if (slotIndex < firstNumbered()) return slotIndex + 1;
    return slotIndex + 2;
}

// A separator stands for the slot on its left.
int BrushPalette::slotAtColumn(int column) const {
    if (column <= kFixedSlots) return std::min(column, kFixedSlots - 1);
    if (column <= firstNumbered() + 1) return std::min(column - 1, firstNumbered() - 1);
    return column - 2;
}

bool BrushPalette::mouseKey(DisplayDevice& display) {
    if (!display.isMouseButtonDown(1)) return false;
    const CellPoint p = pointerInSurface(*this, display);
    if (p.row != 1 || p.column < 0 || p.column >= kColumns) return false;
    current_ = slotAtColumn(p.column);
    return true;
}

void BrushPalette::onKey(DisplayDevice& display) {
    bool change = mode_ != DrawMode::EnterText && typedKey(display.typedChar());
    if (mouseKey(display)) change = true;
    if (change) post(MessageType::Redraw);
}

void BrushPalette::rebuildFixed() {
    for (std::size_t i = 0; i < std::size(kShades); ++i) {
        ObjectType& shade = slots_[i];
        shade.kind = kindByte(BuiltinKind::Normal);
        shade.glyph = kShades[i];
        shade.colour = colours_.chosenColour();
        shade.members.clear();
    }
    at(kFixedSlots - 1).resetToEmpty();
}

void BrushPalette::draw() {
    rebuildFixed();
    const Attr panel = colourScheme.panel;
    fillRect(surface, 0, 0, surface.width(), surface.height(), ' ', panel);
    putCell(surface, kFixedSlots, 1, '/', panel);
    putCell(surface, firstNumbered() + 1, 1, '/', panel);
    putCell(surface, columnOf(current_), 0, kMarkDown, panel);
    for (int j = 0; j < kSlots; ++j) {
        const ObjectType& brush = at(j);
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
