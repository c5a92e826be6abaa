#pragma once

#include <cstdint>

#include "editors/boards/draw_mode.h"
#include "ui/framework/widget.h"

namespace glimmor {

struct Tile;

// The board editor's chosen colours (sidebar rows 22 to 24): a row of sixteen swatches
// with the foreground marked above and the background below, and the switch that decides
// whether brushes keep their own colours ('D') or are painted in the chosen one ('d').
class ColourSelector : public Widget {
public:
    explicit ColourSelector(const DrawMode& mode);

    // c, C and d act unless the editor is entering text; the swatches and the switch take
    // the mouse in every mode.
    void onKey(DisplayDevice& display) override;
    // Every message draws the selector.
    bool onMessage(DisplayDevice& display, Message& message) override;

    // Both colours from the tile's own colour byte (the terrain's, not an object's on it);
    // nothing when there is no tile.
    void pickColour(const Tile* tile);
    // background * 16 + foreground.
    std::uint8_t chosenColour() const;

    std::uint8_t foreground = 15;
    std::uint8_t background = 1;
    bool keepColours = true;
    // Shows the chosen colour in its fixed brushes, so it redraws after every change too.
    Widget* palette = nullptr;

private:
    void changed();

    const DrawMode& mode_;
};

}  // namespace glimmor
