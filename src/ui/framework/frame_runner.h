#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

class DisplayDevice;

// The widget tree on a display: the root widget, the size of the display's text
// screen, and the frame that drives it. The main loop and the headless screen both
// run their frames here, so a test's frame is the program's frame.
class FrameRunner {
public:
    explicit FrameRunner(DisplayDevice& display);

    Widget& root() { return root_; }

    // One frame: the display's input, the dispatch pass through the tree, the tree
    // composed into the display's screen, then the display's render.
    void runFrame();
    // The composition step alone: every visible widget into the root, the root onto
    // the display's screen.
    void compose();

private:
    DisplayDevice& display_;
    Widget root_;
};

}  // namespace glimmor
