/*
 * Drives a widget tree in frames; composition follows dispatch, so cells drawn by message handlers
 * reach the same frame's render.
 */
#include "ui/framework/frame_runner.h"

#include "display/display_device.h"

namespace glimmor {

FrameRunner::FrameRunner(DisplayDevice& display) : display_(display) {
    root_.setGeometry(display.columns(), display.rows(), 0, 0);
}

void FrameRunner::runFrame() {
    display_.pollInput();
    dispatch(root_, display_);
    compose();
    display_.render();
}

void FrameRunner::compose() {
    composeChildren(root_);
    display_.textScreen() = root_.surface;
}

}  // namespace glimmor
