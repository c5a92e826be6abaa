/*
 * Draws a scrolling panel's frame and bars and turns bar clicks and wheel movement into a new
 * scroll origin. Reads of the origin go through extent() and changes through scrollOriginTo(), and
 * both pick either a self-scrolling child or the view's own viewport, so the drawing and input
 * code need not know which is in use. A change posts Redraw, which comes back through onMessage to
 * draw().
 */
#include "ui/widgets/scroll_view.h"

#include <cmath>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"

namespace glimmor {

namespace {

constexpr std::uint8_t kBarV = 179, kBarH = 196, kArrowUp = 30, kArrowDown = 31, kArrowLeft = 17,
                       kArrowRight = 16, kThumb = 254;

// Cell of the thumb along a bar of `length` cells: the arrows take the ends.
int thumbOffset(int scroll, int content, int length) {
    // The thumb runs from cell 1 to length - 2. With length 13 and content 113, scroll 50 gives 50
    // / 100 * 10 + 1 = 6, and scroll 100 gives 11, just before the arrow at 12. Content must be
    // larger than length, or the division fails; draw() ensures this by asking for a thumb only
    // when the bar shows.
    return 1 + static_cast<int>(std::floor(static_cast<double>(scroll) / (content - length) * (length - 3)));
}

// Scroll origin for a click at `cell` between the arrows of a bar of `length` cells.
int scrollForBarCell(int cell, int content, int length) {
    // A bar of 3 cells has one cell between its arrows, and length - 3 would divide by zero.
    if (length <= 3) return 0;
    // Rounds up because thumbOffset rounds down; rounding down twice could leave the thumb short
    // of the clicked cell.
    return static_cast<int>(std::ceil(static_cast<double>(cell - 1) / (length - 3) * (content - length)));
}

}  // namespace

ScrollingContent* ScrollView::scrollingContent() const {
    for (const auto& child : children())
        if (auto* content = dynamic_cast<ScrollingContent*>(child.get())) return content;
    return nullptr;
}

ScrollExtent ScrollView::extent() const {
    if (const ScrollingContent* content = scrollingContent()) return content->scrollExtent();
    return ScrollExtent{surface.width(), surface.height(), scrollX, scrollY};
}

// The target may be out of range, such as -1 from the up arrow at the top, so self-scrolling
// content has to clamp it.
void ScrollView::scrollOriginTo(int toX, int toY) {
    if (ScrollingContent* content = scrollingContent())
        content->scrollContentTo(toX, toY);
    else
        scrollTo(toX, toY);
    post(MessageType::Redraw);
}

bool ScrollView::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Redraw) || message.is(MessageType::Scrolled) ||
        message.is(MessageType::ViewportSet))
        draw();
    return true;
}

void ScrollView::draw() {
    fillRect(surface, 0, 0, surface.width(), surface.height(), ' ', colourScheme.dialogBody);
    Widget* host = parent();
    if (!host) return;
    CellSurface& out = host->surface;
    const Attr frame = colourScheme.scrollFrame;
    // Clears one cell beyond the viewport on each side, which wipes the old thumb before the bars
    // are drawn again.
    fillRect(out, x - 1, y - 1, viewWidth + 2, viewHeight + 2, ' ', frame);
    const ScrollExtent shown = extent();
    if (showsVerticalBar()) {
        const int column = x + viewWidth;
        for (int i = 0; i < viewHeight; ++i) putCell(out, column, y + i, kBarV, frame);
        putCell(out, column, y, kArrowUp, frame);
        putCell(out, column, y + viewHeight - 1, kArrowDown, frame);
        // Drawn last, since the bar line has already filled this cell.
        putCell(out, column, y + thumbOffset(shown.y, shown.height, viewHeight), kThumb, frame);
    }
    if (showsHorizontalBar()) {
        const int row = y + viewHeight;
        for (int i = 0; i < viewWidth; ++i) putCell(out, x + i, row, kBarH, frame);
        putCell(out, x, row, kArrowLeft, frame);
        putCell(out, x + viewWidth - 1, row, kArrowRight, frame);
        putCell(out, x + thumbOffset(shown.x, shown.width, viewWidth), row, kThumb, frame);
    }
}

void ScrollView::onKey(DisplayDevice& display) {
    const ScrollExtent at = extent();
    // Tests for a held button, not a new press, so each call with the pointer on an arrow moves
    // one more cell.
    if (display.isMouseButtonDown(1)) {
        const CellPoint p = pointerInView(*this, display);
        // Pointer cells are relative to the viewport, so column viewWidth is the first one to its
        // right, where draw() puts the bar.
        if (showsVerticalBar() && p.column == viewWidth && p.row >= 0 && p.row < viewHeight) {
            verticalMode = true;
            if (p.row == 0)
                scrollOriginTo(at.x, at.y - 1);
            else if (p.row == viewHeight - 1)
                scrollOriginTo(at.x, at.y + 1);
            else
                scrollOriginTo(at.x, scrollForBarCell(p.row, at.height, viewHeight));
        } else if (showsHorizontalBar() && p.row == viewHeight && p.column >= 0 && p.column < viewWidth) {
            verticalMode = false;
            if (p.column == 0)
                scrollOriginTo(at.x - 1, at.y);
            else if (p.column == viewWidth - 1)
                scrollOriginTo(at.x + 1, at.y);
            else
                scrollOriginTo(scrollForBarCell(p.column, at.width, viewWidth), at.y);
        }
    }
    if (const int wheel = display.wheelDelta(); wheel != 0) {
        // A bar click above may have moved the origin already.
        const ScrollExtent now = extent();
        if (verticalMode)
            scrollOriginTo(now.x, now.y + wheel);
        else
            scrollOriginTo(now.x + wheel, now.y);
    }
}

}  // namespace glimmor
