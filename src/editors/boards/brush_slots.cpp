/*
 * Holds sixteen brushes and one current index, and decides which brush a placement uses. next()
 * hands out the current brush and, in Draw2 and Draw3, moves current_ on within its group, while
 * pick() fills slots from board tiles. patternCount_ fixes where the picked group ends and the
 * numbered one begins. It stays within 1..kMostPicked, so no group is ever empty, and the wrapping
 * and modulo steps in next() rely on that.
 */
#include "editors/boards/brush_slots.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "world/builtin_kinds.h"
#include "world/tile.h"

namespace glimmor {

namespace {

constexpr std::uint8_t kShades[] = {219, 178, 177, 176};  // █ ▓ ▒ ░

// Brushes change places without copying their member objects (a copy would take new ids).
void swapBrushes(ObjectType& a, ObjectType& b) {
    std::swap(a.name, b.name);
    std::swap(a.kind, b.kind);
    std::swap(a.glyph, b.glyph);
    std::swap(a.colour, b.colour);
    std::swap(a.members, b.members);
}

}  // namespace

const ObjectType& BrushSlots::slot(int index) const {
    return slots_[static_cast<std::size_t>(std::clamp(index, 0, kSlots - 1))];
}

// The reference is bound before current_ moves, so the caller gets the brush of the slot it was
// on.
const ObjectType& BrushSlots::next(DrawMode mode, const ChosenColours& colours) {
    const ObjectType& brush = at(current_);
    if (mode == DrawMode::Draw2) {
        ++current_;
        // With 3 picked slots, 4 goes back to 0, 7 to 5 and 15 to 8.
        if (current_ == kFixedSlots)
            current_ = 0;
        else if (current_ == firstNumbered())
            current_ = kFixedSlots;
        else if (current_ == kSlots)
            current_ = firstNumbered();
    } else if (mode == DrawMode::Draw3) {
        const int r = std::rand();
        if (current_ < kFixedSlots)
            current_ = r % kFixedSlots;
        else if (current_ < firstNumbered())
            current_ = r % patternCount_ + kFixedSlots;
        else
            current_ = r % (kSlots - firstNumbered()) + firstNumbered();
    }
    if (colours.keepColours) return brush;
    // An object brush keeps its terrain and shows its object in the chosen colour.
    scratch_.copyFrom(brush);
    if (GameObject* member = scratch_.firstMember())
        member->colour = colours.chosen();
    else
        scratch_.colour = colours.chosen();
    return scratch_;
}

bool BrushSlots::pick(const Tile* tile, bool force) {
    if (!tile) return false;
    int target = current_;
    if (current_ < firstNumbered() || force) {
        // The oldest picked brush falls off the end; slot 5 is then overwritten.
        for (int k = firstNumbered() - 1; k > kFixedSlots; --k) swapBrushes(at(k), at(k - 1));
        target = kFixedSlots;
    }
    at(target).takeFromTile(*tile);
    return true;
}

void BrushSlots::rebuildFixed(std::uint8_t colour) {
    for (std::size_t i = 0; i < std::size(kShades); ++i) {
        ObjectType& shade = slots_[i];
        shade.kind = kindByte(BuiltinKind::Normal);
        shade.glyph = kShades[i];
        shade.colour = colour;
        shade.members.clear();
    }
    at(kFixedSlots - 1).resetToEmpty();
}

void BrushSlots::chooseNumbered(int digit) {
    // With 3 picked slots digit 1 gives 8, the first numbered slot; 0 counts as 10 and gives 17,
    // cut to 15.
    current_ = std::min(patternCount_ + 4 + (digit == 0 ? 10 : digit), kSlots - 1);
}

void BrushSlots::choose(int slotIndex) {
    current_ = std::clamp(slotIndex, 0, kSlots - 1);
}

void BrushSlots::stepForward() {
    current_ = (current_ + 1) % kSlots;
}

void BrushSlots::stepBack() {
    // Adding kSlots first keeps the left side from going negative: 0 gives 15, not -1.
    current_ = (current_ + kSlots - 1) % kSlots;
}

// Numbered brushes keep their digits: they move down with the first numbered slot.
bool BrushSlots::fewerPicked() {
    if (patternCount_ < 2) return false;
    --patternCount_;
    // The count is already lowered, so the oldest picked brush now sits at firstNumbered(); the
    // swaps carry it to slot 15, where it is emptied.
    for (int k = firstNumbered(); k < kSlots - 1; ++k) swapBrushes(at(k), at(k + 1));
    at(kSlots - 1).resetToEmpty();
    return true;
}

bool BrushSlots::morePicked() {
    if (patternCount_ >= kMostPicked) return false;
    ++patternCount_;
    // Running downwards carries the brush of slot 15 to the new picked slot, where it is dropped.
    for (int k = kSlots - 1; k >= firstNumbered(); --k) swapBrushes(at(k), at(k - 1));
    at(firstNumbered() - 1).resetToEmpty();
    return true;
}

}  // namespace glimmor
