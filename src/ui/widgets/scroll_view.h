#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

// What a scroll bar shows: the size of everything that can be scrolled to and the
// origin of what is in view.
struct ScrollExtent {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const ScrollExtent&, const ScrollExtent&) = default;
};

// A child of a ScrollView that keeps its own scroll origin over more than its surface
// holds (a code editor over its text). The view's bars and wheel then show and move
// that origin instead of the view's own viewport.
class ScrollingContent {
public:
    virtual ~ScrollingContent() = default;
    virtual ScrollExtent scrollExtent() const = 0;
    // Clamps into the extent; the content redraws itself.
    virtual void scrollContentTo(int x, int y) = 0;
};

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
    // The first child that scrolls itself, looked up each time so that it may go at any moment.
    ScrollingContent* scrollingContent() const;
    // That child's extent, else the own surface and viewport origin.
    ScrollExtent extent() const;
    void scrollOriginTo(int x, int y);
    bool showsVerticalBar() const { return verticalBar && viewHeight < extent().height; }
    bool showsHorizontalBar() const { return horizontalBar && viewWidth < extent().width; }
};

}  // namespace glimmor
