#pragma once

#include <array>
#include <cstdint>

#include "editors/boards/draw_mode.h"
#include "world/object_type.h"

namespace glimmor {

struct Tile;

// The colours chosen in the board editor's sidebar, and whether brushes keep their own
// colours (true) or are painted in the chosen one.
struct ChosenColours {
    std::uint8_t foreground = 15;
    std::uint8_t background = 1;
    bool keepColours = true;

    // background * 16 + foreground.
    std::uint8_t chosen() const { return static_cast<std::uint8_t>(background * 16 + foreground); }
};

// The sixteen brushes of the board editor, in three groups: slots 0..4 are fixed (four
// shades of Normal in the chosen colour and Empty), the next patternCount slots hold
// brushes picked up from the board (newest first), and the rest are numbered brushes that
// the digits select. In Draw2 each placement moves to the next slot of the current group,
// in Draw3 to a random one of it.
class BrushSlots {
public:
    static constexpr int kSlots = 16;
    static constexpr int kFixedSlots = 5;
    static constexpr int kMostPicked = 10;

    // The brush of the current slot; in Draw2 and Draw3 the slot then moves on within its
    // group. When the colours are not kept the answer is a recoloured copy, valid until the
    // next call.
    const ObjectType& next(DrawMode mode, const ChosenColours& colours);
    // Takes the tile into slot 5, pushing the picked brushes along, when the current slot
    // is fixed or picked or force is set; otherwise replaces the current numbered brush.
    // Nothing when there is no tile; answers whether a brush was taken.
    bool pick(const Tile* tile, bool force);
    // The fixed brushes in the chosen colour.
    void rebuildFixed(std::uint8_t colour);

    // Digit 1..9 or 0 (for 10): the numbered slot of that digit, or the last slot.
    void chooseNumbered(int digit);
    void choose(int slot);  // clamped into 0..15
    void stepForward();     // 15 wraps to 0
    void stepBack();        // 0 wraps to 15
    // One picked slot fewer or more; the numbered brushes keep their digits. False at 1 or 10.
    bool fewerPicked();
    bool morePicked();

    int current() const { return current_; }
    int patternCount() const { return patternCount_; }
    int firstNumbered() const { return patternCount_ + kFixedSlots; }
    // Index clamped into 0..15.
    const ObjectType& slot(int index) const;

private:
    ObjectType& at(int index) { return slots_[static_cast<std::size_t>(index)]; }

    int current_ = 0;
    int patternCount_ = kMostPicked;
    ObjectType scratch_;
    std::array<ObjectType, kSlots> slots_;
};

}  // namespace glimmor
