/*
 * Puts a DialogSlot through its life inside a running frame loop: opening, replacing, answering
 * and going away with its owner. A dialog reports its answer as a message to the SlotOwner, whose
 * onMessage hands that message to the slot's close and records what close said. The slot acts when
 * the message carries the very dialog it holds, so a late or foreign answer changes nothing. Tests
 * open a dialog, run frames so that it is built and drawn, then send keys or call close directly
 * and look at children, focus and screen text.
 */
#include "ui/dialogs/dialog_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialogs/confirm_dialog.h"
#include "ui/ui_harness.h"

namespace glimmor {
namespace {

using testing_ui::Harness;

// Both codes must be at least kFirstCommandCode, or SlotOwner::onMessage would neither record them
// nor ask the slot to close.
constexpr int kYes = 20;
constexpr int kNo = 21;

// A screen with one slot that answers every result the way the screens do: it asks
// the slot to close and notes whether it did.
class SlotOwner : public Widget {
public:
    // Covers the whole display. With focusBackToSelf the slot made by the member initializer is
    // replaced by one that has a callback naming the widget to focus after a close; without it the
    // focus ends up on nothing.
    SlotOwner(DisplayDevice& display, bool focusBackToSelf) {
        setGeometry(display.columns(), display.rows(), 0, 0);
        setViewport(display.columns(), display.rows(), 0, 0);
        focusSelf();
        if (focusBackToSelf)
            slot = std::make_unique<DialogSlot<ConfirmDialog>>(*this, [this] { return this; });
    }

    bool onMessage(DisplayDevice&, Message& message) override {
        // Composing children does not erase what they drew before, so this repaint is what wipes
        // the text of a dialog that has gone.
        if (message.is(MessageType::Redraw)) surface.clear(Cell{'.', 0x07, 0});
        if (message.is(MessageType::Cancelled) || message.type() >= kFirstCommandCode) {
            results.push_back(message.type());
            // One answer is stored for each result, so results and closed stay parallel: closed[i]
            // tells whether results[i] closed the dialog.
            closed.push_back(slot->close(message));
        }
        return true;
    }

    ConfirmDialog* open(const char* title) {
        return slot->open(std::make_unique<ConfirmDialog>(title, kYes, kNo));
    }

    // Held by pointer so that the constructor can swap it. As a member of the derived class it is
    // destroyed before the Widget base, so the owner's Widget part still exists while the slot
    // clears up.
    std::unique_ptr<DialogSlot<ConfirmDialog>> slot = std::make_unique<DialogSlot<ConfirmDialog>>(*this);
    std::vector<int> results;
    std::vector<bool> closed;
};

// Looks at direct children alone; a dialog attached to the root is not counted for the owner.
int dialogsOf(const Widget& widget) {
    int n = 0;
    for (const auto& child : widget.children()) n += dynamic_cast<const Dialog*>(child.get()) ? 1 : 0;
    return n;
}

struct SlotTest : ::testing::Test {
    Harness h;
    // The screen owns this widget, and the pointer is for looking. It must stay declared after h,
    // which its initializer uses.
    SlotOwner* owner = h.screen->attach(std::make_unique<SlotOwner>(h.display, true));
};

TEST_F(SlotTest, OpeningAgainReplacesTheDialogAndItsHintPanel) {
    // Taken before the first open, so that a panel left behind by the first dialog would show up
    // as one child too many.
    const std::size_t rootChildren = h.display.root().children().size();
    owner->open("First?");
    ConfirmDialog* second = owner->open("Second?");
    h.frames(2);
    EXPECT_EQ(dialogsOf(*owner), 1);
    EXPECT_EQ(owner->slot->get(), second);
    EXPECT_EQ(owner->focus(), second);
    // One hint panel on the root: the first dialog took its own along.
    EXPECT_EQ(h.display.root().children().size(), rootChildren + 1);
    const std::string screen = h.display.screenText();
    EXPECT_NE(screen.find("Second?"), std::string::npos);
    EXPECT_EQ(screen.find("First?"), std::string::npos);
    // Built, not only shown: the buttons of the question are there.
    EXPECT_NE(screen.find(" yes "), std::string::npos);
}

TEST_F(SlotTest, OnlyAResultCarryingItsOwnDialogClosesIt) {
    ConfirmDialog* mine = owner->open("Mine?");
    // Has the same codes as the slot's dialog, so the pointer in the message is all that tells the
    // two apart.
    ConfirmDialog other("Other?", kYes, kNo);
    struct Case {
        const char* what;
        Message message;
        bool closes;
    };
    // The closing case has to stay last, since the earlier ones need the dialog still open. The
    // third case carries the right address, but pushed as a Widget: a pointer popped as another
    // type than it was pushed answers null, so the slot sees no dialog in it.
    Case cases[] = {
        {"no dialog", Message(kYes), false},
        {"another dialog", std::move(Message(kYes).pushPointer<Dialog>(&other)), false},
        {"its dialog, but not as a dialog", std::move(Message(kYes).pushPointer<Widget>(mine)), false},
        {"its dialog", std::move(Message(kYes).pushPointer<Dialog>(mine)), true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(owner->slot->close(c.message), c.closes);
        EXPECT_EQ(owner->slot->get() == nullptr, c.closes);
        EXPECT_EQ(owner->hasChild(mine), !c.closes);
    }
    // Closing an empty slot again does nothing.
    EXPECT_FALSE(owner->slot->close(mine));
}

TEST_F(SlotTest, AnsweringThroughKeysClosesItAndGivesTheFocusBack) {
    struct Case {
        const char* what;
        bool focusBackToSelf;
        std::string keys;
        int scancode;
        int result;
    };
    const Case cases[] = {
        {"yes, back to the owner", true, "y", 0, kYes},
        {"no, back to the owner", true, "n", 0, kNo},
        {"ESC, back to the owner", true, "", key::Esc, static_cast<int>(MessageType::Cancelled)},
        {"ESC, back to none", false, "", key::Esc, static_cast<int>(MessageType::Cancelled)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A harness for each case, so that results and closed start empty and the focus setting
        // can differ.
        Harness fresh;
        auto* screen = fresh.screen->attach(std::make_unique<SlotOwner>(fresh.display, c.focusBackToSelf));
        ConfirmDialog* dialog = screen->open("Sure?");
        fresh.frames(2);
        // The keys below go to the focused widget; without the focus on the dialog the remaining
        // checks would mean nothing.
        ASSERT_EQ(screen->focus(), dialog);
        // A scancode of 0 stands for a case that types a letter instead; for the ESC cases
        // typeText then gets an empty string.
        if (c.scancode) fresh.display.pressKey(c.scancode, 27);
        fresh.display.typeText(c.keys);
        fresh.frames(3);
        EXPECT_EQ(screen->results, std::vector<int>{c.result});
        EXPECT_EQ(screen->closed, std::vector<bool>{true});
        EXPECT_EQ(dialogsOf(*screen), 0);
        EXPECT_EQ(screen->focus(), c.focusBackToSelf ? screen : nullptr);
        EXPECT_EQ(fresh.display.screenText().find("Sure?"), std::string::npos);
    }
}

TEST_F(SlotTest, ADialogOnTheRootReportsToTheOwnerAndGoesWithTheSlot) {
    Widget& root = h.display.root();
    // openOn separates the parent from the owner: the root holds and draws the dialog, while the
    // result and the focus still belong to the screen.
    ConfirmDialog* dialog = owner->slot->openOn(root, std::make_unique<ConfirmDialog>("Above?", kYes, kNo));
    h.frames(2);
    EXPECT_TRUE(root.hasChild(dialog));
    EXPECT_EQ(dialog->owner(), owner);
    EXPECT_EQ(owner->focus(), dialog);
    h.display.typeText("y");
    h.frames(3);
    EXPECT_EQ(owner->results, std::vector<int>{kYes});
    EXPECT_FALSE(root.hasChild(dialog));

    // The owner goes while its dialog is open: the dialog on the root goes with it.
    dialog = owner->slot->openOn(root, std::make_unique<ConfirmDialog>("Orphan?", kYes, kNo));
    h.frames(2);
    ASSERT_TRUE(root.hasChild(dialog));
    // Destroying the owner destroys its slot, and this has to reach over to the root, since the
    // dialog is not in the owner's own subtree.
    h.screen->destroyChild(owner);
    EXPECT_FALSE(root.hasChild(dialog));
    h.frames(2);
    EXPECT_EQ(h.display.screenText().find("Orphan?"), std::string::npos);
}

}  // namespace
}  // namespace glimmor
