#pragma once

#include <array>

#include "editors/boards/draw_mode.h"
#include "ui/framework/widget.h"
#include "world/object_type.h"

namespace glimmor {

class ColourSelector;
struct Tile;

// The sixteen brushes of the board editor (sidebar rows 20 and 21), in three groups:
// slots 0..4 are fixed (four shades of Normal in the chosen colour and Empty), the next
// patternCount slots hold brushes picked up from the board (newest first), and the rest
// are numbered brushes that keys 1..9 and 0 select. In Draw2 each placement moves to the
// next slot of the current group, in Draw3 to a random one of it.
class BrushPalette : public Widget {
public:
    static constexpr int kSlots = 16;
    static constexpr int kFixedSlots = 5;
    static constexpr int kMostPicked = 10;

    BrushPalette(const DrawMode& mode, const ColourSelector& colours);

    // 0..9, p, P, < and > act unless the editor is entering text; the left button on
    // the brush row chooses a slot in every mode.
    void onKey(DisplayDevice& display) override;
    // Every message draws the palette, rebuilding the fixed brushes in the chosen colour.
    bool onMessage(DisplayDevice& display, Message& message) override;

    // The brush of the current slot; in Draw2 and Draw3 the slot then moves on within its
    // group. When the selector does not keep colours the answer is a recoloured copy,
    // valid until the next call.
    const ObjectType& nextBrush();
    // Takes the tile into slot 5, pushing the picked brushes along, when the current slot
    // is fixed or picked or force is set; otherwise replaces the current numbered brush.
    // Nothing when there is no tile.
    void pickBrush(const Tile* tile, bool force);

    int current() const { return current_; }
    int patternCount() const { return patternCount_; }
    // Index clamped into 0..15.
    const ObjectType& slot(int index) const;

private:
    ObjectType& at(int index) { return slots_[static_cast<std::size_t>(index)]; }
    int firstNumbered() const { return patternCount_ + kFixedSlots; }
    int columnOf(int slot) const;
    int slotAtColumn(int column) const;
    bool mouseKey(DisplayDevice& display);
    bool typedKey(int character);
    void fewerPicked();
    void morePicked();
    void rebuildFixed();
    void draw();

    const DrawMode& mode_;
    const ColourSelector& colours_;
    int current_ = 0;
    int patternCount_ = kMostPicked;
    ObjectType scratch_;
    std::array<ObjectType, kSlots> slots_;
};

}  // namespace glimmor
