/*
 * Runs frames with itself as the display, or composes and diffs cells without input or dispatch.
 */
#include "ui/framework/headless_screen.h"

namespace glimmor {

HeadlessScreen::HeadlessScreen(std::string_view title) : HeadlessDisplay(title), frames_(*this) {}

void HeadlessScreen::runFrames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
}

int HeadlessScreen::composeAndDraw(bool draw) {
    frames_.compose();
    return drawChangedCells(draw);
}

}  // namespace glimmor
