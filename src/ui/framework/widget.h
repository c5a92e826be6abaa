#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "display/cell_surface.h"
#include "ui/framework/message.h"

namespace glimmor {

class DisplayDevice;

// A grid of cells with a viewport, a place in its parent, children composed on
// top of it in attach order, a focus target whose onKey it drives each frame, and
// a queue of messages delivered once per frame.
class Widget {
public:
    Widget() = default;
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void onKey(DisplayDevice& display);
    // True when the message was dealt with. The default forwards it to the parent.
    virtual bool onMessage(DisplayDevice& display, Message& message);

    // Tree. The parent owns its children.
    template <class W>
    W* attach(std::unique_ptr<W> child) {
        W* raw = child.get();
        attachWidget(std::unique_ptr<Widget>(std::move(child)));
        return raw;
    }
    // Hands the child back to the caller; null when it is not a child.
    std::unique_ptr<Widget> detach(Widget* child);
    // Deletes the child and answers null; a widget that is not a child is answered unchanged.
    // Callers store the answer back into the field that referred to the child.
    template <class W>
    W* destroyChild(W* child) {
        return destroyWidget(child) ? nullptr : child;
    }
    Widget* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }
    bool hasChild(const Widget* child) const;

    // Geometry.
    void setGeometry(int width, int height, int x, int y);
    void resizeSurface(int width, int height);
    void scrollTo(int x, int y);
    void setViewport(int width, int height, int x, int y);

    // Focus.
    void focusSelf() { setFocus(this); }
    void setFocus(Widget* target);
    Widget* focus() const { return focus_; }

    // Appends to the own queue; a broadcast also gives every descendant its own
    // argument-less copy.
    void post(Message message, bool broadcast = false);
    const std::deque<Message>& queue() const { return queue_; }

    bool transparent = false;
    bool visible = true;
    bool passive = true;
    std::uint16_t accelerator = 0;
    int scrollX = 0;
    int scrollY = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int x = 0;
    int y = 0;
    CellSurface surface;

private:
    friend void dispatch(Widget& widget, DisplayDevice& display);

    void attachWidget(std::unique_ptr<Widget> child);
    bool destroyWidget(Widget* child);
    void clampScroll(int x, int y);

    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    Widget* focus_ = nullptr;
    // Widgets whose focus target is this one, so none is left pointing at it once it is gone.
    std::vector<Widget*> focusHolders_;
    std::deque<Message> queue_;
};

// A widget that can be placed in a dialog.
class DialogItem : public Widget {
public:
    // Keys while the item is the dialog's selected item (and not activated).
    virtual void onSelectedKey(DisplayDevice& display);
};

// The top of the tree the widget is in (itself when it has no parent).
Widget& rootOf(Widget& widget);

// Once per frame from the root: the queue, then the focus target's onKey, then the children.
void dispatch(Widget& widget, DisplayDevice& display);

// Copies every visible child's viewport into its parent's surface, bottom-up.
void composeChildren(Widget& parent);

}  // namespace glimmor
