#include "ui/framework/widget.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glimmor {


Widget::Widget() { surface.setOwner(this); }

void noteContentChange(Widget* owner) {
    // Ancestors of a marked widget are marked too, except below an invisible widget,
    // where nothing is composed until it is shown (which marks its parent again).
    for (Widget* w = owner; w && !w->needsComposition_; w = w->parent_) w->needsComposition_ = true;
}

void notePlacementChange(Widget* owner) {
    if (owner) noteContentChange(owner->parent());
}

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
    noteContentChange(this);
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
    noteContentChange(this);
    out->parent_ = nullptr;
    post(MessageType::Redraw);
    return out;
}

bool Widget::destroyWidget(Widget* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (!child || it == children_.end()) return false;
    std::unique_ptr<Widget> doomed = std::move(*it);
    children_.erase(it);
    noteContentChange(this);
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

// Copies n cells, giving inherited-charset cells the target's charset. On x86-64
// it works on 48-byte blocks (16 cells) with a fixed mask of the charset bytes.
void copyOpaqueRow(const Cell* src, Cell* dst, int n, std::uint8_t inherited) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i inherit = _mm_set1_epi8(static_cast<char>(kInheritCharset));
    const __m128i with = _mm_set1_epi8(static_cast<char>(inherited));
    // Charset bytes are every third byte from byte 2: offsets 2, 17 and 32 start the three lanes.
    const __m128i lane[3] = {
        _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0),
        _mm_setr_epi8(0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0),
        _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1),
    };
    const auto* from = reinterpret_cast<const std::uint8_t*>(src);
    auto* to = reinterpret_cast<std::uint8_t*>(dst);
    for (; k + 16 <= n; k += 16) {
        for (int l = 0; l < 3; ++l) {
            const std::size_t at = static_cast<std::size_t>(k) * 3 + static_cast<std::size_t>(l) * 16;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
            const __m128i replace = _mm_and_si128(_mm_cmpeq_epi8(bytes, inherit), lane[l]);
            const __m128i out = _mm_or_si128(_mm_andnot_si128(replace, bytes), _mm_and_si128(replace, with));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), out);
        }
    }
#endif
    for (; k < n; ++k) {
        Cell c = src[k];
        c.charset = c.charset == kInheritCharset ? inherited : c.charset;
        dst[k] = c;
    }
}

void copyViewport(const Widget& child, CellSurface& target) {
    const CellSurface& source = child.surface;
    const std::uint8_t inherited = target.defaultCharset;
    const int scrollX = child.scrollX, scrollY = child.scrollY, cx = child.x, cy = child.y;
    const int viewWidth = child.viewWidth, viewHeight = child.viewHeight;
    const bool transparent = child.transparent;
    const auto& from = source.cells();
    auto& to = target.composedCells();
    // Clip the rows once against both surfaces.
    const int k0 = std::max({0, -scrollX, -cx});
    const int k1 = std::min({viewWidth, source.width() - scrollX, target.width() - cx});
    if (k1 <= k0) return;
    for (int i = 0; i < viewHeight; ++i) {
        const int sy = scrollY + i;
        const int dy = cy + i;
        if (sy < 0 || sy >= source.height()) continue;
        if (dy < 0 || dy >= target.height()) continue;
        const std::size_t fromRow = static_cast<std::size_t>(sy * source.width() + scrollX);
        const std::size_t toRow = static_cast<std::size_t>(dy * target.width() + cx);
        const Cell* src = from.data() + fromRow + static_cast<std::size_t>(k0);
        Cell* dst = to.data() + toRow + static_cast<std::size_t>(k0);
        const int n = k1 - k0;
        if (!transparent) {
            copyOpaqueRow(src, dst, n, inherited);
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

void composeChildren(Widget& parent) {
    for (const auto& child : parent.children()) {
        // An invisible subtree is not shown, so it need not be composed either; a
        // child whose subtree did not change still holds its composed cells.
        if (!child->visible) continue;
        if (child->needsComposition_) composeChildren(*child);
        copyViewport(*child, parent.surface);
    }
    parent.needsComposition_ = false;
}

}  // namespace glimmor
