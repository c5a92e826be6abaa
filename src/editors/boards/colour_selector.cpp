/*
 * Shows the session's chosen colours and changes them from keys and mouse. onKey() edits the
 * ChosenColours held by the session directly and notes whether anything changed; one call to
 * coloursChanged() at the end then tells the session. onMessage() reads the same colours and
 * redraws the whole panel, so the widget keeps no colour state of its own.
 */
#include "editors/boards/colour_selector.h"

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "editors/boards/board_session.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"

namespace glimmor {

namespace {

constexpr int kSwatches = 16;
constexpr int kSwitchColumn = 17;
constexpr std::uint8_t kMarkDown = 31;  // ▼ above the foreground
constexpr std::uint8_t kMarkUp = 30;    // ▲ below the background

}  // namespace

ColourSelector::ColourSelector(BoardSession& session) : session_(session) {
    setGeometry(18, 3, 61, 22);
    setViewport(18, 3, 0, 0);
}

void ColourSelector::onKey(DisplayDevice& display) {
    ChosenColours& colours = session_.colours();
    bool change = false;
    // In EnterText the letters c, C and d are text for the board, so they must not change colours
    // here.
    if (session_.mode() != DrawMode::EnterText) {
        switch (display.typedChar()) {
            case 'c':
                // Colours wrap from 15 to 0.
                colours.foreground = (colours.foreground + 1) % 16;
                change = true;
                break;
            case 'C':
                colours.background = (colours.background + 1) % 16;
                change = true;
                break;
            case 'd':
                colours.keepColours = !colours.keepColours;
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
            colours.keepColours = !colours.keepColours;
            change = true;
        }
        if (p.column >= 0 && p.column < kSwatches) {
            const auto colour = static_cast<std::uint8_t>(p.column);
            // The buttons are read as held, so dragging along the row follows the pointer;
            // comparing with the present colour stops a held button from reporting a change again
            // and again.
            if (display.isMouseButtonDown(1) && colours.foreground != colour) {
                colours.foreground = colour;
                change = true;
            }
            if (display.isMouseButtonDown(2) && colours.background != colour) {
                colours.background = colour;
                change = true;
            }
        }
    }
    if (change) session_.coloursChanged();
}

bool ColourSelector::onMessage(DisplayDevice&, Message&) {
    const ChosenColours& colours = session_.colours();
    const Attr panel = colourScheme.panel;
    fillRect(surface, 0, 0, surface.width(), surface.height(), ' ', panel);
    // The swatch's column is its colour number. Multiplying by 16 puts the colour in the
    // background part, which is all a blank shows: column 4 gets attribute 64.
    for (int c = 0; c < kSwatches; ++c) putCell(surface, c, 1, ' ', static_cast<std::uint8_t>(c * 16));
    putCell(surface, colours.foreground, 0, kMarkDown, panel);
    putCell(surface, colours.background, 2, kMarkUp, panel);
    if (colours.keepColours)
        putCell(surface, kSwitchColumn, 1, 'D', panel);
    else
        putCell(surface, kSwitchColumn, 1, 'd', colourScheme.panelHeading);
    return true;
}

}  // namespace glimmor
