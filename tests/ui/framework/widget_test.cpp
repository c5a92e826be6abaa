/*
 * Pins down the rules of the widget tree that the dialogs and screens build on. The first part
 * covers messages, focus and destruction: Probes share one log, so its order shows in which order
 * a frame visits the tree. The second part calls composeChildren on a bare root and compares the
 * resulting cells, with clipping, transparency and charset inheritance. The rest covers the
 * drawing primitives, message arguments, and destruction while siblings are still being removed.
 * In a frame a widget drains its own queue, then its focus gets onKey, then the children are
 * visited in order.
 */
#include "ui/framework/widget.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ui/framework/drawing.h"
#include "ui/framework/headless_screen.h"

namespace glimmor {
namespace {

// Records, in one shared log, every message it handles and every onKey call.
class Probe : public Widget {
public:
    // Keeps a reference to the log, which therefore has to outlive every call that writes to it.
    Probe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onKey(DisplayDevice&) override { log_.push_back(name_ + ":key"); }
    bool onMessage(DisplayDevice& display, Message& message) override {
        log_.push_back(name_ + ":" + std::to_string(message.type()));
        // Framework messages such as Attached or a focus change are logged but do not run the
        // hook, so a test's hook fires for the commands it posts itself.
        if (onCommand && message.type() >= kFirstCommandCode) onCommand(display, message);
        return true;
    }
    std::function<void(DisplayDevice&, Message&)> onCommand;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Must not be below kFirstCommandCode, or onCommand would not run. In the log it appears as 40.
constexpr int kPing = 40;

class WidgetTree : public ::testing::Test {
protected:
    // The order of attaching is the order of visiting: A before B. Running a frame here empties
    // the queues, so tests can count what they post themselves.
    void SetUp() override {
        parent = display.root().attach(std::make_unique<Probe>(log, "P"));
        first = parent->attach(std::make_unique<Probe>(log, "A"));
        second = parent->attach(std::make_unique<Probe>(log, "B"));
        display.runFrame();  // deliver the Attached and Redraw messages
        log.clear();
    }
    // Clears the log but not the queues: what was posted before the call is delivered in this
    // frame and shows up in the result.
    std::vector<std::string> frameLog() {
        log.clear();
        display.runFrame();
        return log;
    }

    // Declared before the log and so destroyed after it. The probes owned by its root go later
    // than the log, which is why a Probe must not write to the log in its destructor.
    HeadlessScreen display;
    std::vector<std::string> log;
    Probe* parent = nullptr;
    Probe* first = nullptr;
    Probe* second = nullptr;
};

TEST_F(WidgetTree, DispatchDrainsQueueThenRunsFocusThenChildren) {
    // Also posts a focus message, code 3, to B. It waits in B's queue, since log.clear() drops log
    // entries alone.
    parent->setFocus(second);
    log.clear();
    parent->post(Message(kPing));
    first->post(Message(kPing));
    // P drains its queue, then B gets onKey as P's focus, then A and B drain theirs. B is thus
    // asked for keys before it has read the message that it gained the focus.
    EXPECT_EQ(frameLog(), (std::vector<std::string>{"P:40", "B:key", "A:40", "B:3"}));
    // Focus runs every frame, key or not.
    EXPECT_EQ(frameLog(), (std::vector<std::string>{"B:key"}));
}

TEST_F(WidgetTree, PostsToLaterSiblingsArriveThisFrameAndToEarlierOnesNext) {
    first->onCommand = [&](DisplayDevice&, Message&) { second->post(Message(kPing + 1)); };
    second->onCommand = [&](DisplayDevice&, Message& m) {
        // The check on the type ends the exchange; without it A and B would go on answering each
        // other in every frame.
        if (m.type() == kPing) first->post(Message(kPing + 2));
    };
    first->post(Message(kPing));
    second->post(Message(kPing));
    // A posts 41 while B is still to come, so B reads it after its own 40. B's 42 finds A already
    // visited and waits for the next frame, where A's hook posts 41 once more.
    EXPECT_EQ(frameLog(), (std::vector<std::string>{"A:40", "B:40", "B:41"}));
    EXPECT_EQ(frameLog(), (std::vector<std::string>{"A:42", "B:41"}));
    EXPECT_EQ(frameLog(), (std::vector<std::string>{}));
}

TEST_F(WidgetTree, MessagePostedToOwnQueueWhileHandlingArrivesSameFrame) {
    int handled = 0;
    parent->onCommand = [&](DisplayDevice&, Message& m) {
        // The limit ends the loop. A queue is drained until it is empty, so a handler that posts
        // to itself without end would never let the frame finish.
        if (++handled < 3) parent->post(Message(m.type()));
    };
    parent->post(Message(kPing));
    frameLog();
    EXPECT_EQ(handled, 3);
}

TEST_F(WidgetTree, BroadcastGivesEveryLevelAnArgumentlessCopy) {
    Probe* grandchild = first->attach(std::make_unique<Probe>(log, "G"));
    // Delivers the grandchild's Attached message, so that the queue sizes below count the
    // broadcast alone.
    display.runFrame();
    Message m(kPing);
    m.pushInt(7);
    // The receiver keeps the original with its argument, while the levels below get the bare type.
    // The queues are inspected before a frame runs and empties them.
    parent->post(std::move(m), true);
    EXPECT_EQ(parent->queue().size(), 1u);
    EXPECT_EQ(parent->queue().front().argCount(), 1u);
    ASSERT_EQ(first->queue().size(), 1u);
    EXPECT_EQ(first->queue().front().argCount(), 0u);
    ASSERT_EQ(grandchild->queue().size(), 1u);
    EXPECT_EQ(grandchild->queue().front().type(), kPing);
    EXPECT_EQ(second->queue().size(), 1u);
}

// Taking the focus again is not skipped as a repetition: code 6, the loss, is posted between the
// two gains of code 3.
TEST_F(WidgetTree, FocusSelfTwicePostsLostThenGained) {
    first->focusSelf();
    first->focusSelf();
    std::vector<int> types;
    for (const Message& m : first->queue()) types.push_back(m.type());
    EXPECT_EQ(types, (std::vector<int>{3, 6, 3}));
}

TEST_F(WidgetTree, DestroyChildRefocusesParentAndAnswersNull) {
    parent->setFocus(first);
    // The null answer lets a caller overwrite its own pointer in the same statement and so keep no
    // dangling one.
    Probe* gone = parent->destroyChild(first);
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(parent->focus(), parent);
    EXPECT_EQ(parent->children().size(), 1u);
    // Not a child (any more): answered unchanged, nothing else happens.
    Probe* stranger = second->attach(std::make_unique<Probe>(log, "S"));
    // The stranger is a grandchild of parent, and destroyChild looks at direct children alone.
    // Getting the pointer back tells the caller that nothing was destroyed.
    EXPECT_EQ(parent->destroyChild(stranger), stranger);
    EXPECT_EQ(second->children().size(), 1u);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(parent->destroyChild<Widget>(nullptr), nullptr);
}

TEST_F(WidgetTree, DestroyingAFocusTargetClearsEveryFocusOnIt) {
    Probe* grandchild = first->attach(std::make_unique<Probe>(log, "G"));
    parent->setFocus(grandchild);  // an ancestor further up focuses it too
    first->destroyChild(grandchild);
    // Null, and not parent as in the test above: the widget that destroys its own focused child
    // takes the focus itself, while another ancestor merely loses its target.
    EXPECT_EQ(parent->focus(), nullptr);
    display.runFrames(2);  // no onKey on a destroyed widget
}

TEST_F(WidgetTree, DefaultOnMessageForwardsToParentAndDiscardsAtTheTop) {
    Widget* plain = first->attach(std::make_unique<Widget>());
    // The second frame is for the forwarded copy, which reaches A after A was visited.
    display.runFrames(2);  // its own Attached is forwarded to A too
    log.clear();
    plain->post(Message(kPing));
    EXPECT_EQ(frameLog(), (std::vector<std::string>{}));  // first was visited before plain ran
    EXPECT_EQ(frameLog(), (std::vector<std::string>{"A:40"}));
    auto orphan = std::make_unique<Widget>();
    orphan->post(Message(kPing));
    Message m(kPing);
    // With no parent to pass it to, the message is dropped, and false says that nobody handled it.
    EXPECT_FALSE(orphan->onMessage(display, m));
}

TEST(WidgetGeometry, ViewportAndScrollAreClamped) {
    Widget w;
    w.resizeSurface(10, 3);
    // A size of 0 is raised to 1. The scroll is then held to surface minus view: 5 is within 10 -
    // 1 = 9, while 5 rows are cut to 3 - 1 = 2.
    w.setViewport(0, 0, 5, 5);
    EXPECT_EQ(w.viewWidth, 1);
    EXPECT_EQ(w.viewHeight, 1);
    EXPECT_EQ(w.scrollX, 5);
    EXPECT_EQ(w.scrollY, 2);

    // A view of 4 by 2 on a surface of 10 by 3 leaves scroll positions 0 to 6 across and 0 to 1
    // down.
    w.setViewport(4, 2, 0, 0);
    struct Case {
        int x, y, wantX, wantY;
    } cases[] = {{-3, -1, 0, 0}, {100, 100, 6, 1}, {3, 1, 3, 1}};
    for (const Case& c : cases) {
        w.scrollTo(c.x, c.y);
        EXPECT_EQ(w.scrollX, c.wantX) << c.x;
        EXPECT_EQ(w.scrollY, c.wantY) << c.y;
    }
    // The owner of the widget learns about a scroll through this message, not by polling.
    EXPECT_EQ(w.queue().back().type(), static_cast<int>(MessageType::Scrolled));

    w.setViewport(50, 50, 0, 0);  // larger than the surface
    EXPECT_EQ(w.viewWidth, 10);
    EXPECT_EQ(w.viewHeight, 3);
}

class Compose : public ::testing::Test {
protected:
    // Adds an opaque child whose view shows its whole surface. The geometry has to come first,
    // because setViewport clamps to the surface.
    Widget* child(int w, int h, int x, int y, char fill) {
        Widget* c = root.attach(std::make_unique<Widget>());
        c->setGeometry(w, h, x, y);
        c->setViewport(w, h, 0, 0);
        fillRect(c->surface, 0, 0, w, h, static_cast<std::uint8_t>(fill), 0x1f);
        return c;
    }
    // Reads the root's own surface, so it shows what the last composeChildren left there.
    std::string row(int y) {
        std::string s;
        for (int x = 0; x < root.surface.width(); ++x)
            s += static_cast<char>(root.surface.get(x, y).character);
        return s;
    }
    // Not attached to any display: tests compose by hand, with no frames or messages in between.
    Widget root;
    void SetUp() override {
        root.resizeSurface(8, 2);
        fillRect(root.surface, 0, 0, 8, 2, '.', 0x07);
    }
};

TEST_F(Compose, LaterChildrenCoverEarlierOnesAndTransparencyShowsThrough) {
    child(4, 1, 0, 0, 'A');
    Widget* b = child(4, 1, 2, 0, 'B');
    composeChildren(root);
    EXPECT_EQ(row(0), "AABBBB..");
    b->transparent = true;
    // Character 0 is the see-through one. Column 3 still holds a B from the first pass, but A is
    // copied again before B skips the cell, so an A appears.
    putCell(b->surface, 1, 0, 0, 0x1f);
    composeChildren(root);
    EXPECT_EQ(row(0), "AABABB..");
}

TEST_F(Compose, InvisibleSubtreeLeavesOldCellsUntilParentRedraws) {
    Widget* a = child(3, 1, 0, 1, 'A');
    Widget* inner = a->attach(std::make_unique<Widget>());
    inner->setGeometry(1, 1, 2, 0);
    inner->setViewport(1, 1, 0, 0);
    putCell(inner->surface, 0, 0, 'i', 0x1f);
    composeChildren(root);
    EXPECT_EQ(row(1), "AAi.....");
    a->visible = false;
    // Changing the hidden surface proves that nothing is copied from it: a copy would put Z on the
    // row.
    fillRect(a->surface, 0, 0, 3, 1, 'Z', 0x1f);
    composeChildren(root);
    EXPECT_EQ(row(1), "AAi.....");  // not composed, old cells stay
}

TEST_F(Compose, InheritedCharsetTakesTheParentsDefault) {
    Widget* a = child(2, 1, 0, 0, 'A');
    // The marked cell takes the parent's default of 1; its neighbour names charset 2 itself and
    // keeps it.
    a->surface.cellAt(0, 0)->charset = kInheritCharset;
    a->surface.cellAt(1, 0)->charset = 2;
    root.surface.defaultCharset = 1;
    composeChildren(root);
    EXPECT_EQ(root.surface.get(0, 0).charset, 1);
    EXPECT_EQ(root.surface.get(1, 0).charset, 2);
}

TEST(ComposeRows, OnlyCharsetBytesOfLongRowsTakeTheParentsCharset) {
    Widget root;
    root.resizeSurface(50, 1);
    root.surface.defaultCharset = 1;
    Widget* row = root.attach(std::make_unique<Widget>());
    row->setGeometry(37, 1, 2, 0);
    row->setViewport(37, 1, 0, 0);
    // The charsets repeat in threes: inherit, 0, 2. After composing they must read 1, 0, 2, so an
    // explicit 0 is not mistaken for a request to inherit.
    for (int i = 0; i < 37; ++i) {
        // 255 in the character and attribute bytes must stay; only the charset byte is inherited.
        const std::uint8_t charset =
            i % 3 == 0 ? kInheritCharset : static_cast<std::uint8_t>(i % 3 - 1 ? 2 : 0);
        *row->surface.cellAt(i, 0) = Cell{static_cast<std::uint8_t>(i % 2 ? 255 : i), 255, charset};
    }
    composeChildren(root);
    for (int i = 0; i < 37; ++i) {
        const Cell c = root.surface.get(2 + i, 0);
        EXPECT_EQ(c.character, i % 2 ? 255 : i) << i;
        EXPECT_EQ(c.attribute, 255) << i;
        EXPECT_EQ(c.charset, i % 3 == 0 ? 1 : (i % 3 - 1 ? 2 : 0)) << i;
    }
    // The row covers columns 2 to 38, and the cells on either side must stay untouched.
    EXPECT_EQ(root.surface.get(1, 0), Cell{});
    EXPECT_EQ(root.surface.get(39, 0), Cell{});
}

TEST_F(Compose, ScrolledAndClippedViewportsNeverLeaveEitherSurface) {
    Widget* wide = child(6, 3, 5, 1, 'W');
    putText(wide->surface, 0, 2, "abcdef", 0x1f);
    // Shows the third surface row alone. It starts at column 5 of a root 8 wide, so three of its
    // six characters fit.
    wide->setViewport(6, 1, 0, 2);
    composeChildren(root);
    EXPECT_EQ(row(1), ".....abc");
    // A surface shrunk below its viewport is clipped to what remains.
    wide->resizeSurface(1, 1);
    wide->x = -2;
    composeChildren(root);
    EXPECT_EQ(row(0), "........");
}

// The extreme values rule out clipping by plain int sums: x + viewWidth overflows at INT_MAX,
// which is undefined in C++. In the ordinary rows, x = -2 drops A and B, while a scroll of -1 at x
// = 6 leaves column 6 empty, since there is no source cell -1, and puts A into column 7.
TEST_F(Compose, PlacementsFarOutsideEitherSurfaceCopyOnlyWhatOverlaps) {
    // Placement fields are plain ints that anybody may assign, so any value composes safely.
    struct Case {
        int x, y, scrollX, scrollY, viewWidth, viewHeight;
        const char* row0;
    } cases[] = {
        {2, 0, 0, 0, 4, 1, "..ABCD.."},
        {2, 0, 0, 0, INT_MAX, INT_MAX, "..ABCD.."},
        {-2, 0, 0, 0, 4, 1, "CD......"},
        {6, 0, -1, 0, 4, 1, ".......A"},
        {0, 0, 3, 0, 4, 1, "D......."},
        {INT_MAX, 0, 0, 0, 4, 1, "........"},
        {INT_MIN, 0, 0, 0, 4, 1, "........"},
        {0, INT_MAX, 0, 0, 4, 1, "........"},
        {0, 0, INT_MAX, 0, 4, 1, "........"},
        {0, 0, INT_MIN, INT_MIN, 4, 1, "........"},
        {0, 0, 0, 0, INT_MIN, INT_MIN, "........"},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, "........"},
    };
    Widget* c = child(4, 1, 0, 0, ' ');
    putText(c->surface, 0, 0, "ABCD", 0x1f);
    for (const Case& k : cases) {
        // Composing does not erase, so without a refill the letters of the case before would still
        // be there.
        fillRect(root.surface, 0, 0, 8, 2, '.', 0x07);
        // Assigned directly, because setViewport and scrollTo would clamp the values before they
        // reached composeChildren.
        c->x = k.x;
        c->y = k.y;
        c->scrollX = k.scrollX;
        c->scrollY = k.scrollY;
        c->viewWidth = k.viewWidth;
        c->viewHeight = k.viewHeight;
        composeChildren(root);
        EXPECT_EQ(row(0), k.row0) << k.x << "," << k.y << " scroll " << k.scrollX << "," << k.scrollY
                                  << " view " << k.viewWidth << "x" << k.viewHeight;
        EXPECT_EQ(row(1), "........");
    }
}

TEST(Drawing, PrimitivesSkipCellsOutsideTheSurface) {
    CellSurface s(4, 2);
    s.defaultCharset = 1;
    // Starts two columns left of the surface: x and y fall away, z and w land in columns 0 and 1.
    // Clipping must not shift the text.
    putText(s, -2, 0, "xyzw", 0x12);
    putText(s, 0, 5, "never", 0x12);
    putCell(s, 4, 0, 'q', 0x12);
    // The size reaches far beyond the surface, and one cell of it, (3, 1), is inside.
    fillRect(s, 3, 1, 100, 100, '#', 0x34);
    fillRect(s, -5, -5, 2, 2, '!', 0x34);
    // Drawn cells take the surface's default charset, 1, whereas skipped cells still equal a fresh
    // Cell.
    EXPECT_EQ(s.get(0, 0), (Cell{'z', 0x12, 1}));
    EXPECT_EQ(s.get(1, 0), (Cell{'w', 0x12, 1}));
    EXPECT_EQ(s.get(2, 0), Cell{});
    EXPECT_EQ(s.get(3, 1), (Cell{'#', 0x34, 1}));
    EXPECT_EQ(s.get(2, 1), Cell{});
}

TEST(Drawing, ShadeBarAndKeyHints) {
    CellSurface s(20, 3);
    shadeBar(s, 2, 0, 0x10, 0xdc);
    // Low four bits of the attribute for the 15 cells of the bar; the high bits come from the 0x10
    // passed in.
    const int expected[] = {8, 8, 8, 7, 7, 7, 15, 15, 15, 7, 7, 7, 8, 8, 8};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(s.get(2 + i, 0), (Cell{0xdc, static_cast<std::uint8_t>(0x10 | expected[i]), 0}));
    EXPECT_EQ(s.get(17, 0), Cell{});

    // Here the row comes before the column, unlike in shadeBar. The answer is the number of rows
    // used, by which a caller can place the next hint.
    EXPECT_EQ(putKeyHint(s, 1, 0, 8, "F1", "Items", 0x70, 0x1f), 1);  // 2 + 5 + 1 fits in 8
    EXPECT_EQ(s.get(3, 1).character, 'I');
    // The same hint needs 8 columns but gets 7, so the text goes to the row below, starting at the
    // same column as the key.
    EXPECT_EQ(putKeyHint(s, 1, 10, 7, "F2", "Items", 0x70, 0x1f), 2);
    EXPECT_EQ(s.get(10, 2), (Cell{'I', 0x1f, 0}));
}

TEST(MessageArgs, PopInPushOrderAndNothingPastTheEnd) {
    Widget target;
    Message m(kPing);
    m.pushInt(-4).pushText("hello").pushPointer(&target);
    EXPECT_EQ(m.popInt(), -4);
    EXPECT_EQ(m.popText(), "hello");
    EXPECT_EQ(m.popPointer<Widget>(), &target);
    // Reading past the end is allowed and gives 0, an empty text or null, so a handler can pop
    // arguments that a sender left out.
    EXPECT_EQ(m.popInt(), 0);
    EXPECT_EQ(m.popText(), "");
    EXPECT_EQ(m.popPointer<Widget>(), nullptr);
    // A pointer popped as another type, or a pop of another kind, answers null or 0.
    m.pushPointer(&target).pushText("x");
    EXPECT_EQ(m.popPointer<int>(), nullptr);
    EXPECT_EQ(m.popInt(), 0);
}

}  // namespace
}  // namespace glimmor

namespace glimmor {
namespace {

// On its way out it takes a sibling with it, as a dialog does with its hint panel.
class TakesSiblingAlong : public Widget {
public:
    Widget* sibling = nullptr;
    bool* removedFlag = nullptr;
    ~TakesSiblingAlong() override {
        // Runs before the Widget base is destroyed, so parent() still answers here, even when the
        // parent itself is on its way out. That makes destroyChild re-enter a parent which is just
        // taking down its children.
        if (parent() && sibling) *removedFlag = parent()->destroyChild(sibling) == nullptr;
    }
};

// The counter belongs to the test and must outlive the widget. A widget destroyed twice would show
// as a count too high.
class CountsDestruction : public Widget {
public:
    explicit CountsDestruction(int& count) : count_(count) {}
    ~CountsDestruction() override { ++count_; }

private:
    int& count_;
};

TEST(WidgetLifetime, AChildMayRemoveASiblingWhileTheParentIsDestroyed) {
    int destroyed = 0;
    bool removed = false;
    auto parent = std::make_unique<Widget>();
    // Has to be attached before its sibling, so that the sibling is still there when this one
    // goes.
    auto* first = parent->attach(std::make_unique<TakesSiblingAlong>());
    Widget* second = parent->attach(std::make_unique<CountsDestruction>(destroyed));
    parent->attach(std::make_unique<CountsDestruction>(destroyed));
    first->sibling = second;
    first->removedFlag = &removed;
    parent.reset();  // under AddressSanitizer: no use of a destroyed list
    EXPECT_TRUE(removed);
    // The second widget is destroyed through its sibling, the third by the parent. Had the parent
    // gone on to delete the second again, the count would be 3.
    EXPECT_EQ(destroyed, 2);  // each exactly once
}

}  // namespace
}  // namespace glimmor
