#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

// A scrolling panel: the body of a dialog, or the host of a code editor. It draws
// its frame and scroll bars into its parent's surface around its viewport; its
// children are composed over its own blank surface.
class ScrollView : public Widget {
public:
    ScrollView() = default;

    // Called by the dialog or host every frame: scroll bar dragging and the wheel.
    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    // Which way the wheel scrolls: the last bar used.
    bool verticalMode = true;
    bool verticalBar = false;
    bool horizontalBar = false;

private:
    void draw();
    bool showsVerticalBar() const { return verticalBar && viewHeight < surface.height(); }
    bool showsHorizontalBar() const { return horizontalBar && viewWidth < surface.width(); }
};

}  // namespace glimmor
