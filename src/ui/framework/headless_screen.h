#pragma once

#include "display/headless_display.h"
#include "ui/framework/frame_runner.h"

namespace glimmor {

// The headless display with a widget tree on it, for tests: frames run as the main
// loop runs them, and the screen read back is the composed tree.
class HeadlessScreen : public HeadlessDisplay {
public:
    explicit HeadlessScreen(std::string_view title = "Glimmor : Brightwork");

    Widget& root() { return frames_.root(); }

    // One frame as the main loop runs it: input and dispatch, composition, render.
    void runFrame() { frames_.runFrame(); }
    void runFrames(int n);

    // Composition and the cell diff of render, without presenting: answers the number
    // of cells redrawn (see drawChangedCells).
    int composeAndDraw(bool draw = true);

private:
    FrameRunner frames_;
};

}  // namespace glimmor
