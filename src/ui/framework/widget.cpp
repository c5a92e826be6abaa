#include "ui/framework/widget.h"

#include <algorithm>

namespace glimmor {

Widget::Widget() = default;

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
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (!child || it == children_.end()) return nullptr;
    std::unique_ptr<Widget> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    post(MessageType::Redraw);
    return out;
}

bool Widget::destroyWidget(Widget* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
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

void copyViewport(const Widget& child, CellSurface& target) {
    const CellSurface& source = child.surface;
    const std::uint8_t inherited = target.defaultCharset;
    for (int i = 0; i < child.viewHeight; ++i) {
        const int sy = child.scrollY + i;
        const int dy = child.y + i;
        if (sy < 0 || sy >= source.height()) continue;
        if (dy < 0 || dy >= target.height()) continue;
        // Clip the row once against both surfaces.
        const int k0 = std::max({0, -child.scrollX, -child.x});
        const int k1 = std::min({child.viewWidth, source.width() - child.scrollX, target.width() - child.x});
        const auto& from = source.cells();
        auto& to = target.cells();
        const std::size_t fromRow = static_cast<std::size_t>(sy * source.width() + child.scrollX);
        const std::size_t toRow = static_cast<std::size_t>(dy * target.width() + child.x);
        if (k1 <= k0) continue;
        const Cell* src = from.data() + fromRow + static_cast<std::size_t>(k0);
        Cell* dst = to.data() + toRow + static_cast<std::size_t>(k0);
        const int n = k1 - k0;
        if (!child.transparent) {
            // Branch-free, so whole rows go through at memory speed.
            for (int k = 0; k < n; ++k) {
                Cell c = src[k];
                c.charset = c.charset == kInheritCharset ? inherited : c.charset;
                dst[k] = c;
            }
            continue;
        }
        for (int k = 0; k < n; ++k) {
            const Cell& c = src[k];
            if (c.character == 0) continue;
            dst[k] = Cell{c.character, c.attribute, c.charset == kInheritCharset ? inherited : c.charset};
        }
    }
}

}  // namespace

namespace {

inline void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

void digestInto(const Widget& w, std::uint64_t& h) {
    mix(h, reinterpret_cast<std::uintptr_t>(&w));
    mix(h, w.surface.version());
    mix(h, static_cast<std::uint64_t>(w.surface.defaultCharset));
    mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w.x)) << 32) | static_cast<std::uint32_t>(w.y));
    mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w.scrollX)) << 32) |
               static_cast<std::uint32_t>(w.scrollY));
    mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w.viewWidth)) << 32) |
               static_cast<std::uint32_t>(w.viewHeight));
    mix(h, (w.visible ? 1u : 0u) | (w.transparent ? 2u : 0u) | (w.children().size() << 2));
    if (!w.visible) return;
    for (const auto& child : w.children()) digestInto(*child, h);
}

}  // namespace

std::uint64_t compositionDigest(const Widget& widget) {
    std::uint64_t h = 0;
    digestInto(widget, h);
    return h;
}

void composeChildren(Widget& parent) {
    for (const auto& child : parent.children()) {
        // An invisible subtree is not shown, so it need not be composed either.
        if (!child->visible) continue;
        composeChildren(*child);
        copyViewport(*child, parent.surface);
    }
}

}  // namespace glimmor
