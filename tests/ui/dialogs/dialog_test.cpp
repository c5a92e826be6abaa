/*
 * Checks how a Dialog lays out its items, scrolls them, reads keys and clicks, and reports a
 * result. A test fills a dialog with items, hands it to the harness, runs frames, and then
 * compares cells of the 80 by 25 screen or the codes that the harness screen recorded. Layout
 * happens in the frames after opening, so sizes and positions are read after the first one. The
 * left 60 columns are the work area in which the box is centred; the right 20 hold the hint panel.
 * The harness screen paints dots, which show wherever no dialog covers it.
 */
#include "ui/dialogs/dialog.h"

#include <gtest/gtest.h>

#include "display/colour_scheme.h"
#include "ui/ui_harness.h"
#include "ui/widgets/button.h"
#include "ui/widgets/label.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {
namespace {

using testing_ui::Harness;

// Also asked about a panel that has already been destroyed, so the pointer may serve for
// comparison but must not be followed.
bool rootHas(Harness& h, const Widget* w) {
    return h.display.root().hasChild(w);
}

TEST(Dialog, SizeAndPlaceFollowTheItems) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("Form");
    dialog->addItem(std::make_unique<Label>("Name:"));
    dialog->addItem(std::make_unique<Label>("0123456789"));
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("x"));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    // Widest row 5 + 1 + 10 + 1 = 17, so 16 columns of panel, 18 of box; rows 0 and 2, so 3 + 3.
    EXPECT_EQ(d->viewWidth, 18);
    EXPECT_EQ(d->viewHeight, 6);
    // Centred in the 60 by 25 work area: (60 - 18) / 2 = 21 and (25 - 6) / 2 = 9, rounded down.
    EXPECT_EQ(d->x, 21);
    EXPECT_EQ(d->y, 9);
    EXPECT_EQ(h.display.textAt(21, 9, 18), "  Form            ");
    EXPECT_EQ(h.display.cellAt(21, 9).attribute, 0xf1);
    // The last column of the box, 21 + 18 - 1: the title row is coloured over its full width.
    EXPECT_EQ(h.display.cellAt(38, 9).attribute, 0xf1);
    // Items begin two rows below the top of the box, and newLine moves on by two rows: 9 + 2 = 11
    // for the first row, 13 for the next.
    EXPECT_EQ(h.display.textAt(21, 11, 18), " Name: 0123456789 ");
    EXPECT_EQ(h.display.textAt(21, 13, 18), " x                ");
    EXPECT_EQ(h.display.cellAt(21, 14).attribute, 0x1f);
    EXPECT_EQ(h.display.cellAt(22, 11).attribute, 0x1f);
    EXPECT_EQ(h.display.cellAt(20, 11).character, '.') << "nothing drawn outside the box";
}

TEST(Dialog, ALongTitleWidensTheBox) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("A rather long title");
    dialog->addItem(std::make_unique<Label>("ab"));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    // The item alone would give a box of 4 columns, so the 19 characters of the title decide.
    EXPECT_EQ(d->viewWidth, 19 + 6);
    EXPECT_EQ(h.display.textAt(d->x + 2, d->y, 19), "A rather long title");
}

TEST(Dialog, SecondColumnStartsRightOfTheFirst) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("Two");
    dialog->addItem(std::make_unique<Label>("left"));
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("lower"));
    dialog->newColumn();
    dialog->addItem(std::make_unique<Label>("right"));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    // The widest item of the first column takes 5 columns and the next column starts at 7.
    // newColumn keeps the current row, so "right" stands beside "lower" on row 2, not beside
    // "left".
    EXPECT_EQ(h.display.textAt(d->x + 1 + 7, d->y + 2 + 2, 5), "right");
    // Start of the second column, "right" with its gap, less the last gap, plus one column of
    // border on both sides: 14.
    EXPECT_EQ(d->viewWidth, 7 + 6 - 1 + 2);
}

TEST(Dialog, TallContentGetsAScrollBar) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("Tall");
    for (int i = 0; i < 30; ++i) {
        if (i) dialog->newLine();
        dialog->addItem(std::make_unique<Label>("row" + std::to_string(i)));
    }
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    // Thirty labels two rows apart need 59 rows. The box stops at the screen height of 25, which
    // leaves 22 for the panel after the three rows of title and margins.
    EXPECT_EQ(d->viewHeight, 25);
    EXPECT_EQ(d->y, 0);
    EXPECT_EQ(d->panel().viewHeight, 22);
    // The bar stands in the column just right of the panel. Its 22 cells run from row 2 to row 23:
    // an arrow at both ends and 20 cells of track between them, with the thumb on the first.
    const int bar = d->x + 1 + d->panel().viewWidth;
    EXPECT_EQ(h.display.cellAt(bar, 2).character, 30);
    EXPECT_EQ(h.display.cellAt(bar, 3).character, 254);
    EXPECT_EQ(h.display.cellAt(bar, 4).character, 179);
    EXPECT_EQ(h.display.cellAt(bar, 23).character, 31);
    EXPECT_EQ(h.display.textAt(d->x + 1, 2, 4), "row0");

    h.display.turnWheel(-1);  // the wheel turned up gives -2, so scroll down two rows
    h.frames(1);
    EXPECT_EQ(d->panel().scrollY, 2);
    // Labels lie two rows apart, so a scroll of 2 brings the second one to the top.
    EXPECT_EQ(h.display.textAt(d->x + 1, 2, 4), "row1");
    EXPECT_EQ(h.display.cellAt(bar, 4).character, 254) << "thumb at 1 + 2 * 19 / 37";

    // Holding the button on the bottom arrow scrolls a row each frame.
    h.display.pointAtCell(bar, 23);
    h.display.setButtons(1);
    // Three frames with the button down move from 2 to 5; the frame after the release adds
    // nothing.
    h.frames(3);
    h.display.setButtons(0);
    h.frames(1);
    EXPECT_EQ(d->panel().scrollY, 5);
    // A press on the middle of the bar jumps there.
    h.display.pointAtCell(bar, 2 + 20);
    h.display.setButtons(1);
    h.frames(1);
    h.display.setButtons(0);
    // The pointer was on cell 20 of the bar, the last one of the track, which stands for the end
    // of the content: 59 - 22 = 37.
    EXPECT_EQ(d->panel().scrollY, 37);
}

TEST(Dialog, WideContentGetsAHorizontalBarThatTheWheelFollows) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("Wide");
    dialog->addItem(std::make_unique<Label>(std::string(60, 'a') + "0123456789"));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    EXPECT_EQ(d->x, 0) << "wider than the work area";
    // The box keeps its full 70 + 2 columns, while the panel is held to the 60 of the work area
    // less the border, 58.
    EXPECT_EQ(d->viewWidth, 72);
    ScrollView& panel = d->panel();
    EXPECT_EQ(panel.viewWidth, 58);
    // The horizontal bar lies on the row below the panel and spans columns 1 to 58, with arrows on
    // the outer two.
    const int bar = d->y + 2 + panel.viewHeight;
    EXPECT_EQ(h.display.cellAt(1, bar).character, 17);
    EXPECT_EQ(h.display.cellAt(2, bar).character, 254);
    EXPECT_EQ(h.display.cellAt(3, bar).character, 196);
    EXPECT_EQ(h.display.cellAt(58, bar).character, 16);
    EXPECT_EQ(h.display.cellAt(59, d->y + 2).character, ' ') << "no vertical bar: the rows fit";

    h.display.pointAtCell(58, bar);
    h.display.setButtons(1);
    h.frames(2);
    h.display.setButtons(0);
    // Two frames with the button held on the right arrow, one column for each.
    EXPECT_EQ(panel.scrollX, 2);
    EXPECT_FALSE(panel.verticalMode);
    // Three notches down are six columns here, 2 + 6 = 8, because using the horizontal bar
    // switched verticalMode off.
    h.display.turnWheel(-3);
    h.frames(1);
    EXPECT_EQ(panel.scrollX, 8) << "after the horizontal bar the wheel scrolls columns";
    EXPECT_EQ(panel.scrollY, 0);
    EXPECT_EQ(h.display.textAt(1, d->y + 2, 4), "aaaa");
    h.display.turnWheel(-10);
    h.frames(1);
    // Twenty more columns would give 28, but the end is at 70 - 58 = 12. The last ten characters
    // then start at screen column 1 + 60 - 12 = 49.
    EXPECT_EQ(panel.scrollX, 12) << "clamped at the end";
    EXPECT_EQ(h.display.textAt(49, d->y + 2, 10), "0123456789");
}

TEST(Dialog, ContentThatFitsShowsNoBars) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("Fits");
    dialog->addItem(std::make_unique<Label>("abc"));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    // Everything below the title row must be a blank or a letter of the label, so an arrow, a
    // thumb or a track cell anywhere in the box fails the test.
    for (int column = d->x; column < d->x + d->viewWidth; ++column)
        for (int row = d->y + 1; row < d->y + d->viewHeight; ++row) {
            const std::uint8_t c = h.display.cellAt(column, row).character;
            EXPECT_TRUE(c == ' ' || (c >= 'a' && c <= 'c')) << column << "," << row;
        }
}

// Label, button A, label, button B, label: the labels are never selected.
class Selection : public ::testing::Test {
protected:
    // The items lie on panel rows 0, 2, 4, 6 and 8, which is why the tests find alpha at d->y + 2
    // + 2 and beta at d->y + 2 + 6. The dialog owns the buttons; a and b stay valid as long as it
    // lives.
    void SetUp() override {
        auto dialog = std::make_unique<Dialog>("Pick");
        dialog->addItem(std::make_unique<Label>("first"));
        dialog->newLine();
        a = dialog->addItem(std::make_unique<Button>("&alpha", 20));
        dialog->newLine();
        dialog->addItem(std::make_unique<Label>("between"));
        dialog->newLine();
        b = dialog->addItem(std::make_unique<Button>("&beta", 21));
        dialog->newLine();
        dialog->addItem(std::make_unique<Label>("last"));
        dialog->addHint(" ESC ", "Cancel");
        dialog->addHint(" UP/DOWN ", "Select a button");
        dialog->addHint(" ENTER ", "Choose the selected one");
        d = h.open(std::move(dialog));
        h.frames(1);
    }

    Harness h;
    Dialog* d = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
};

TEST_F(Selection, ArrowsSkipPassiveItems) {
    EXPECT_EQ(d->selected(), a);
    h.queueKey(key::Up);
    h.frames(1);
    EXPECT_EQ(d->selected(), a) << "UP on the first selectable item does nothing";
    h.queueKey(key::Down);
    h.frames(1);
    EXPECT_EQ(d->selected(), b);
    // A second DOWN on the last selectable item stays there: the selection does not wrap round.
    h.queueKey(key::Down);
    h.frames(1);
    EXPECT_EQ(d->selected(), b);
    EXPECT_EQ(h.display.cellAt(d->x + 3, d->y + 2 + 6).attribute, 0xe0) << "beta highlighted";
    EXPECT_EQ(h.display.cellAt(d->x + 3, d->y + 2 + 2).attribute, 0xf0) << "alpha no longer";
    h.queueEnter();
    // Messages going up the tree arrive a frame late, since a parent's queue is drained before its
    // children run. Hence two frames for a result.
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{21}));
}

TEST_F(Selection, AcceleratorActivatesWhateverIsSelected) {
    // Alpha is the selected button at this point, yet beta's code arrives.
    h.display.typeText("b");
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{21}));
    EXPECT_EQ(h.screen->lastDialog, d);
}

TEST_F(Selection, EscCancelsToTheOwnerOnlyOnce) {
    // Keeps the dialog alive after its first answer. Were it destroyed, the second ESC and the
    // letter would have no reader and the test would prove nothing.
    h.screen->destroyDialogs = false;
    h.queueKey(key::Esc);
    h.queueKey(key::Esc);
    h.display.typeText("a");
    h.frames(4);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{1})) << "a closed dialog reads no more keys";
}

TEST_F(Selection, ResultGoesToTheOwnerWhenThereIsOne) {
    Widget* other = h.display.root().attach(std::make_unique<testing_ui::Recorder>(h.display));
    // An owner set this way replaces the screen as the receiver; the result is not sent to both.
    d->setOwner(other);
    h.queueKey(key::Esc);
    h.frames(2);
    EXPECT_TRUE(h.screen->codes.empty());
    EXPECT_EQ(static_cast<testing_ui::Recorder*>(other)->codes, (std::vector<int>{1}));
}

TEST_F(Selection, ClickActivatesTheItemUnderThePointer) {
    h.display.pointAtCell(d->x + 3, d->y + 2 + 6);
    h.display.setButtons(1);
    h.frames(1);
    EXPECT_TRUE(h.screen->codes.empty()) << "a click counts on release";
    h.display.setButtons(0);
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{21}));
}

TEST_F(Selection, ClicksOnLabelsAndOutsideDoNothing) {
    // The first label, the title row, and a row below the box.
    for (int row : {d->y + 2, static_cast<int>(d->y), d->y + d->viewHeight + 1}) {
        h.display.pointAtCell(d->x + 3, row);
        h.display.setButtons(1);
        h.frames(1);
        h.display.setButtons(0);
        h.frames(2);
    }
    EXPECT_TRUE(h.screen->codes.empty());
    EXPECT_EQ(d->focus(), nullptr);
}

TEST_F(Selection, HintPanelShowsAlternatingKeysAndGoesWithTheDialog) {
    EXPECT_EQ(h.display.textAt(61, 1, 12), " ESC  Cancel");
    EXPECT_EQ(h.display.cellAt(61, 1).attribute, 0x70);
    // Column 67 is the first letter of "Cancel": 61, five for the key and one blank.
    EXPECT_EQ(h.display.cellAt(67, 1).attribute, 0x1f);
    EXPECT_EQ(h.display.textAt(61, 3, 9), " UP/DOWN ");
    EXPECT_EQ(h.display.cellAt(61, 3).attribute, 0x30);
    // Key, blank and text would need 9 + 1 + 15 = 25 columns, more than the panel has. The text
    // moves to row 4, and after a blank row the next key follows on row 6. The key colour
    // alternates from hint to hint.
    EXPECT_EQ(h.display.textAt(61, 4, 15), "Select a button") << "too long for one row: below the key";
    EXPECT_EQ(h.display.textAt(61, 6, 7), " ENTER ");
    EXPECT_EQ(h.display.cellAt(61, 6).attribute, 0x70);
    // Two opposite corners: the panel fills columns 60 to 79 from top to bottom.
    EXPECT_EQ(h.display.cellAt(60, 0), (Cell{' ', 0x1f, 0}));
    EXPECT_EQ(h.display.cellAt(79, 24), (Cell{' ', 0x1f, 0}));

    // The panel is a child of the root, not of the dialog, so it does not vanish with the dialog's
    // own subtree and has to be removed separately.
    Widget* hints = d->hintPanel();
    EXPECT_TRUE(rootHas(h, hints));
    h.queueKey(key::Esc);
    h.frames(2);
    EXPECT_FALSE(rootHas(h, hints)) << "destroying the dialog removes its hint panel";
    EXPECT_EQ(h.display.cellAt(61, 1).character, '.');
}

TEST_F(Selection, TildeHidesTheBoxButKeepsHintsAndKeys) {
    const int left = d->x;
    const int top = d->y;
    h.display.pressKey(key::Tilde, '`');
    h.frames(2);
    // The screen's dot is back where the title row was, so the area under a hidden box is
    // repainted.
    EXPECT_EQ(h.display.cellAt(left, top).character, '.');
    EXPECT_EQ(h.display.textAt(61, 1, 5), " ESC ");
    h.queueKey(key::Down);
    h.frames(1);
    EXPECT_EQ(d->selected(), b) << "a hidden dialog still takes its keys";
    h.display.pressKey(key::Tilde, '`');
    h.frames(1);
    EXPECT_EQ(h.display.textAt(left + 2, top, 4), "Pick");
}

TEST(Dialog, WithoutSelectableItemsItStillCancels) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("Empty");
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    EXPECT_EQ(d->selected(), nullptr);
    h.queueEnter();
    // ENTER with nothing selected must be harmless and leave the focus empty.
    h.frames(1);
    EXPECT_EQ(d->focus(), nullptr);
    h.queueKey(key::Esc);
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{1}));
}

TEST(Dialog, SetTitleRepaintsTheTitleRow) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("Before");
    dialog->addItem(std::make_unique<Label>("some text here"));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    d->setTitle("After");
    h.frames(1);
    // The new title is one character shorter. The two blanks show that the last letter of "Before"
    // was wiped too.
    EXPECT_EQ(h.display.textAt(d->x + 2, d->y, 7), "After  ");
}

}  // namespace
}  // namespace glimmor
