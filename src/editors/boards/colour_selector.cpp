#include "editors/boards/colour_selector.h"

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"
#include "world/tile.h"

namespace glimmor {

namespace {

constexpr int kSwatches = 16;
constexpr int kSwitchColumn = 17;
constexpr std::uint8_t kMarkDown = 31;  // ▼ above the foreground
constexpr std::uint8_t kMarkUp = 30;    // ▲ below the background

}  // namespace

ColourSelector::ColourSelector(const DrawMode& mode) : mode_(mode) {
    setGeometry(18, 3, 61, 22);
    setViewport(18, 3, 0, 0);
}

std::uint8_t ColourSelector::chosenColour() const {
    return static_cast<std::uint8_t>(background * 16 + foreground);
}

void ColourSelector::changed() {
    post(MessageType::Redraw);
    if (palette) palette->post(MessageType::Redraw);
}

void ColourSelector::pickColour(const Tile* tile) {
    if (!tile) return;
    foreground = tile->colour % 16;
    background = tile->colour / 16;
    changed();
}

void ColourSelector::onKey(DisplayDevice& display) {
    bool change = false;
    if (mode_ != DrawMode::EnterText) {
        switch (display.typedChar()) {
            case 'c':
                foreground = (foreground + 1) % 16;
                change = true;
                break;
            case 'C':
                background = (background + 1) % 16;
                change = true;
                break;
            case 'd':
                keepColours = !keepColours;
                change = true;
                break;
            default:
                break;
        }
    }
    // Asked every frame, wherever the pointer is, so the press that starts a click is seen.
    const int click = display.mouseClick();
    const CellPoint p = pointerInSurface(*this, display);
    if (p.row == 1) {
        if (click == 1 && p.column == kSwitchColumn) {
            keepColours = !keepColours;
            change = true;
        }
        if (p.column >= 0 && p.column < kSwatches) {
            const auto colour = static_cast<std::uint8_t>(p.column);
            if (display.isMouseButtonDown(1) && foreground != colour) {
                foreground = colour;
                change = true;
            }
            if (display.isMouseButtonDown(2) && background != colour) {
                background = colour;
                change = true;
            }
        }
    }
    if (change) changed();
}

bool ColourSelector::onMessage(DisplayDevice&, Message&) {
    const Attr panel = colourScheme.panel;
    fillRect(surface, 0, 0, surface.width(), surface.height(), ' ', panel);
    for (int c = 0; c < kSwatches; ++c) putCell(surface, c, 1, ' ', static_cast<std::uint8_t>(c * 16));
    putCell(surface, foreground, 0, kMarkDown, panel);
    putCell(surface, background, 2, kMarkUp, panel);
    if (keepColours)
        putCell(surface, kSwitchColumn, 1, 'D', panel);
    else
        putCell(surface, kSwitchColumn, 1, 'd', colourScheme.panelHeading);
    return true;
}

}  // namespace glimmor
