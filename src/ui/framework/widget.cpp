#include "ui/framework/widget.h"

#include <algorithm>

namespace glimmor {

Widget::~Widget() {
    queue_.clear();
    // One at a time from the front, each unlinked before it goes, so a child whose
    // destructor removes a sibling (a dialog taking its hint panel along) finds the
    // list consistent.
    while (!children_.empty()) {
        std::unique_ptr<Widget> child = std::move(children_.front());
        children_.erase(children_.begin());
        child.reset();
    }
    for (Widget* holder : focusHolders_)
        if (holder != this) holder->focus_ = nullptr;
    if (focus_ && focus_ != this) std::erase(focus_->focusHolders_, this);
}

void Widget::onKey(DisplayDevice&) {}

bool Widget::onMessage(DisplayDevice&, Message& message) {
    if (parent_) parent_->post(std::move(message));
    return false;
}

void DialogItem::onSelectedKey(DisplayDevice&) {}

void Widget::attachWidget(std::unique_ptr<Widget> child) {
    if (!child) return;
    Widget* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->post(MessageType::Attached);
    post(MessageType::Redraw);
}

bool Widget::hasChild(const Widget* child) const {
    return child && std::any_of(children_.begin(), children_.end(),
                                [child](const auto& c) { return c.get() == child; });
}

std::unique_ptr<Widget> Widget::detach(Widget* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (!child || it == children_.end()) return nullptr;
    std::unique_ptr<Widget> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    post(MessageType::Redraw);
    return out;
}

bool Widget::destroyWidget(Widget* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (!child || it == children_.end()) return false;
    std::unique_ptr<Widget> doomed = std::move(*it);
    children_.erase(it);
    focusSelf();
    doomed.reset();
    post(MessageType::Redraw);
    return true;
}

void Widget::setGeometry(int width, int height, int px, int py) {
    x = px;
    y = py;
    resizeSurface(width, height);
}

void Widget::resizeSurface(int width, int height) {
    surface.resize(width, height);
    post(MessageType::Redraw);
}

void Widget::clampScroll(int px, int py) {
    scrollX = std::max(0, std::min(surface.width() - viewWidth, px));
    scrollY = std::max(0, std::min(surface.height() - viewHeight, py));
}

void Widget::scrollTo(int px, int py) {
    // Clamped to the end first and then to 0, so a viewport wider than a resized surface stays at 0.
    clampScroll(px, py);
    post(MessageType::Scrolled);
}

void Widget::setViewport(int width, int height, int px, int py) {
    viewWidth = std::min(std::max(width, 1), surface.width());
    viewHeight = std::min(std::max(height, 1), surface.height());
    clampScroll(px, py);
    post(MessageType::ViewportSet);
}

void Widget::setFocus(Widget* target) {
    if (focus_) {
        focus_->post(MessageType::FocusLost);
        std::erase(focus_->focusHolders_, this);
    }
    focus_ = target;
    if (target) {
        target->focusHolders_.push_back(this);
        target->post(MessageType::FocusGained);
    }
}

void Widget::post(Message message, bool broadcast) {
    if (broadcast) {
        for (const auto& child : children_) child->post(message.bare(), true);
    }
    queue_.push_back(std::move(message));
}

Widget& rootOf(Widget& widget) {
    Widget* w = &widget;
    while (w->parent()) w = w->parent();
    return *w;
}

void dispatch(Widget& widget, DisplayDevice& display) {
    // Messages posted while the queue drains are handled in the same loop.
    while (!widget.queue_.empty()) {
        Message message = std::move(widget.queue_.front());
        widget.queue_.pop_front();
        widget.onMessage(display, message);
    }
    if (widget.focus_) widget.focus_->onKey(display);
    // By index: a handler may attach or destroy children of this widget.
    for (std::size_t i = 0; i < widget.children_.size(); ++i) dispatch(*widget.children_[i], display);
}

namespace {

// The half-open range of viewport offsets along one axis whose source lies inside
// the child's surface and whose target lies inside the parent's. In 64 bits, as the
// placement fields may hold any int.
struct Span {
    int first;
    int last;
};

Span insideBoth(int view, int scroll, int sourceSize, int at, int targetSize) {
    const long long first = std::max({0LL, -static_cast<long long>(scroll), -static_cast<long long>(at)});
    const long long last =
        std::min({static_cast<long long>(view), static_cast<long long>(sourceSize) - scroll,
                  static_cast<long long>(targetSize) - at});
    if (last <= first) return Span{0, 0};
    return Span{static_cast<int>(first), static_cast<int>(last)};
}

void copyViewport(const Widget& child, CellSurface& target) {
    const CellSurface& source = child.surface;
    const Span rows = insideBoth(child.viewHeight, child.scrollY, source.height(), child.y, target.height());
    const Span columns = insideBoth(child.viewWidth, child.scrollX, source.width(), child.x, target.width());
    // Every frame composes the whole tree, so the rows are walked directly: both spans
    // lie inside their surfaces, which the cell-by-cell checks cost the idle program.
    if (rows.first == rows.last || columns.first == columns.last) return;
    const auto sourceWidth = static_cast<std::size_t>(source.width());
    const auto targetWidth = static_cast<std::size_t>(target.width());
    std::vector<Cell>& out = target.cells();
    for (int i = rows.first; i < rows.last; ++i) {
        const Cell* from = source.cells().data() + static_cast<std::size_t>(child.scrollY + i) * sourceWidth +
                           static_cast<std::size_t>(child.scrollX + columns.first);
        Cell* to = out.data() + static_cast<std::size_t>(child.y + i) * targetWidth +
                   static_cast<std::size_t>(child.x + columns.first);
        const Cell* const end = from + (columns.last - columns.first);
        for (; from != end; ++from, ++to) {
            if (child.transparent && from->character == 0) continue;
            *to = Cell{from->character, from->attribute,
                       from->charset == kInheritCharset ? target.defaultCharset : from->charset};
        }
    }
}

}  // namespace

void composeChildren(Widget& parent) {
    for (const auto& child : parent.children()) {
        // An invisible subtree is not shown, so it is not composed either.
        if (!child->visible) continue;
        composeChildren(*child);
        copyViewport(*child, parent.surface);
    }
}

}  // namespace glimmor
