#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "display/key_codes.h"
#include "editors/boards/brush_palette.h"
#include "editors/boards/colour_selector.h"
#include "editors/boards/draw_mode.h"
#include "support/screen_driver.h"
#include "ui/framework/headless_screen.h"
#include "ui/framework/widget.h"
#include "world/board.h"

namespace glimmor::testing_ui {

// Stands in for the board editor around its brushes: holds the draw mode, attaches the
// colour selector and then the brush palette, and hands both the keys of every frame.
// A one-row board with a cursor plays the board view's part for the keys that reach
// the brushes: ENTER picks the tile as a brush, Shift+ENTER its colours (Idle only),
// SPACE places nextBrush() on it and steps right, LEFT and RIGHT move.
class BrushScreen : public Widget {
public:
    explicit BrushScreen(DisplayDevice& display) {
        setGeometry(display.columns(), display.rows(), 0, 0);
        setViewport(display.columns(), display.rows(), 0, 0);
        colours = attach(std::make_unique<ColourSelector>(mode));
        brushes = attach(std::make_unique<BrushPalette>(mode, *colours));
        colours->palette = brushes;
        board.setSize(20, 1);
    }

    void onKey(DisplayDevice& display) override {
        colours->onKey(display);
        brushes->onKey(display);
        const bool shift = display.isKeyDown(key::LShift) || display.isKeyDown(key::RShift);
        Tile* tile = board.tileAt(cursor, 0);
        switch (display.scancode()) {
            case key::Enter:
                if (mode != DrawMode::Idle) break;
                if (shift)
                    colours->pickColour(tile);
                else
                    brushes->pickBrush(tile, false);
                break;
            case key::Space:
                if (tile) board.placeBrush(brushes->nextBrush(), *tile, cursor, 0, false);
                cursor = std::min(cursor + 1, board.width() - 1);
                break;
            case key::Left:
                cursor = std::max(cursor - 1, 0);
                break;
            case key::Right:
                cursor = std::min(cursor + 1, board.width() - 1);
                break;
            default:
                break;
        }
    }

    bool onMessage(DisplayDevice&, Message& message) override {
        if (message.is(MessageType::Redraw)) surface.clear(Cell{'.', 0x07, 0});
        return true;
    }

    DrawMode mode = DrawMode::Idle;
    Board board;
    int cursor = 0;
    ColourSelector* colours = nullptr;
    BrushPalette* brushes = nullptr;
};

// A headless display with the brush screen on its root holding the keys.
struct BrushHarness {
    BrushHarness() {
        display.root().setFocus(screen);
        drv.untilIdle();
    }

    // The terrain of board column x.
    void setTile(int x, std::uint8_t kind, std::uint8_t glyph, std::uint8_t colour) {
        Tile& tile = *screen->board.tileAt(x, 0);
        tile.kind = kind;
        tile.glyph = glyph;
        tile.colour = colour;
    }
    // Picks board column x as the user does: the cursor there, then ENTER.
    void pickAt(int x) {
        screen->cursor = x;
        drv.enter();
    }
    // patternCount lowered from 10 with '<'.
    void setPatternCount(int count) { drv.type(std::string(static_cast<std::size_t>(10 - count), '<')); }
    // The slot whose brush this is, or -1 (a recoloured copy is in no slot).
    int slotOf(const ObjectType& brush) const {
        for (int i = 0; i < BrushPalette::kSlots; ++i)
            if (&screen->brushes->slot(i) == &brush) return i;
        return -1;
    }

    HeadlessScreen display;
    ScreenDriver drv{display};
    BrushScreen* screen = display.root().attach(std::make_unique<BrushScreen>(display));
    ColourSelector& colours = *screen->colours;
    BrushPalette& brushes = *screen->brushes;
};

}  // namespace glimmor::testing_ui
