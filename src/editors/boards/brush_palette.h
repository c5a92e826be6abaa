#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

class BoardSession;

// The session's sixteen brushes in the sidebar (rows 20 and 21, labelled "Pattern"): the
// current slot marked above, the three groups parted by '/'. Its keys choose the slot and
// the number of picked slots; the left button on the brush row chooses a slot.
class BrushPalette : public Widget {
public:
    explicit BrushPalette(BoardSession& session);

    // 0..9, p, P, < and > act unless the editor is entering text; the left button on
    // the brush row chooses a slot in every mode.
    void onKey(DisplayDevice& display) override;
    // Every message draws the palette.
    bool onMessage(DisplayDevice& display, Message& message) override;

private:
    int columnOf(int slot) const;
    int slotAtColumn(int column) const;
    bool mouseKey(DisplayDevice& display);
    bool typedKey(int character);
    void draw();

    BoardSession& session_;
};

}  // namespace glimmor
