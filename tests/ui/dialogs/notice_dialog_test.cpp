/*
 * Checks the notice that showNotice puts over everything else: its box, its wrapping, how it is
 * dismissed, and how further messages queue behind it. A KeyTaker lies under the notice and logs
 * what input gets through to it, which is how the tests prove that the dismissing key or click is
 * swallowed. There is one notice for the whole widget tree, so showNotice and shownNotice may be
 * called with any widget of it. Tests show a message, drive keys or clicks, and then compare the
 * screen and the log.
 */
#include "ui/dialogs/notice_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_device.h"
#include "display/key_codes.h"
#include "support/screen_expect.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/ui_harness.h"

namespace glimmor {
namespace {

using testing_ui::At;
using testing_ui::dialogLegend;
using testing_ui::expectRows;
using testing_ui::Harness;

// A screen that reads keys and clicks the way the editors do, and notes them.
class KeyTaker : public Widget {
public:
    // Spans the display and takes the focus, so that its onKey is called as long as no notice has
    // taken the focus away.
    explicit KeyTaker(DisplayDevice& display) {
        setGeometry(display.columns(), display.rows(), 0, 0);
        setViewport(display.columns(), display.rows(), 0, 0);
        // The recorder's dots show through.
        transparent = true;
        focusSelf();
    }
    // Runs on every frame in which this widget has the focus, with or without input, so a
    // typedChar of 0 must not be logged.
    void onKey(DisplayDevice& display) override {
        if (const int typed = display.typedChar()) keys += static_cast<char>(typed);
        if (display.mouseClick()) ++clicks;
    }
    std::string keys;
    int clicks = 0;
};

struct NoticeTest : ::testing::Test {
    Harness h;
    // Attached to the harness screen, which owns it; h must be declared first.
    KeyTaker* taker = h.screen->attach(std::make_unique<KeyTaker>(h.display));
};

TEST_F(NoticeTest, ShowsTheMessageInABoxInTheMiddleOfTheWorkArea) {
    // The box is 50 + 4 = 54 columns by 6 rows, centred in the 60 by 25 work area: (60 - 54) / 2 =
    // 3 and (25 - 6) / 2 = 9.
    showNotice(*taker, "Could not save games/Big.gworld: the disk is full.");
    h.frames(1);
    // 50 characters and a margin of two on each side; title, blank, text, blank, prompt, blank.
    expectRows(h.driver, At{3, 9},
               {
                   "  Notice                                              ",
                   "                                                      ",
                   "  Could not save games/Big.gworld: the disk is full.  ",
                   "                                                      ",
                   "  Press any key.                                      ",
                   "                                                      ",
               },
               {
                   std::string(54, 't'),
                   std::string(54, 'b'),
                   std::string(54, 'b'),
                   std::string(54, 'b'),
                   std::string(54, 'b'),
                   std::string(54, 'b'),
               },
               dialogLegend());
    // One column left of the box, on the row of the message text.
    EXPECT_EQ(h.display.cellAt(2, 11).character, '.') << "nothing drawn beside the box";
}

TEST_F(NoticeTest, TheKeyThatDismissesItReachesNothingElse) {
    showNotice(*taker, "Could not read resources/A.gcode: it is not a regular file.");
    h.driver.type("a");
    EXPECT_EQ(shownNotice(h.display.root()), nullptr);
    EXPECT_EQ(taker->keys, "") << "the dismissing key went to the screen too";
    EXPECT_FALSE(h.driver.shows("Notice"));
    // A second key shows that the focus went back to the screen along with the notice, not merely
    // that the box disappeared.
    h.driver.type("b");
    EXPECT_EQ(taker->keys, "b") << "the screen reads keys again";
}

TEST_F(NoticeTest, AClickDismissesItAndIsTakenToo) {
    showNotice(*taker, "Could not save games/A.gworld: access is denied.");
    // The cell lies inside the box, which is 48 + 4 columns wide and so starts at column 4, on
    // rows 9 to 14. The second click on the same cell finds no notice there and reaches the
    // screen.
    h.driver.click(10, 10);
    EXPECT_EQ(shownNotice(h.display.root()), nullptr);
    EXPECT_EQ(taker->clicks, 0);
    h.driver.click(10, 10);
    EXPECT_EQ(taker->clicks, 1);
}

TEST_F(NoticeTest, MessagesThatComeMeanwhileWaitTheirTurn) {
    showNotice(*taker, "First message.");
    // Called with another widget, yet it answers the notice already shown; the new message joins
    // its queue instead of opening a second box.
    NoticeDialog* notice = showNotice(h.display.root(), "Second message.");
    h.frames(1);
    EXPECT_EQ(notice->waiting(), 1);
    EXPECT_TRUE(h.driver.shows("First message."));
    h.driver.type("x");
    // The same dialog object goes on with the next text. It is destroyed when a key arrives and
    // nothing is waiting.
    ASSERT_EQ(shownNotice(*taker), notice) << "one notice for the whole program";
    EXPECT_TRUE(h.driver.shows("Second message."));
    EXPECT_FALSE(h.driver.shows("First message."));
    h.driver.type("x");
    EXPECT_EQ(shownNotice(*taker), nullptr);
    EXPECT_EQ(taker->keys, "");
}

TEST_F(NoticeTest, ALongMessageWrapsAtBlanksAndAWordLongerThanALineIsCut) {
    // With "games/" and ".gworld:" this makes a word of 84 characters, which fits on no line. It
    // first moves to a line of its own and is then cut.
    const std::string longName(70, 'n');
    showNotice(*taker, "Could not read games/" + longName + ".gworld: the file is larger than 256 MB.");
    h.frames(1);
    const NoticeDialog* notice = shownNotice(*taker);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->viewWidth, NoticeDialog::kTextWidth + 4);
    EXPECT_EQ(h.display.textAt(notice->x + 2, notice->y + 2, 15), "Could not read ");
    // The line takes 54 characters: 6 for "games/" and 48 of the 70 letters.
    EXPECT_EQ(h.display.textAt(notice->x + 2, notice->y + 3, 54), "games/" + std::string(48, 'n'));
    // The other 22 letters come next, and the words after them continue on the same line.
    EXPECT_EQ(h.display.textAt(notice->x + 2, notice->y + 4, 42),
              std::string(22, 'n') + ".gworld: the file is");
}

TEST_F(NoticeTest, StaysOverADialogOpenedAfterIt) {
    showNotice(*taker, "Could not save games/A.gworld: the disk is full.");
    auto* question = h.screen->attach(std::make_unique<ConfirmDialog>("Do you wish to save?", 20, 21));
    question->build();
    h.frames(1);
    // Attached to the root after the notice, so by child order alone it would be drawn over it.
    auto* later = h.display.root().attach(std::make_unique<ConfirmDialog>("Later?", 20, 21));
    later->build();
    h.frames(2);
    EXPECT_TRUE(h.driver.shows("the disk is full."));
    // Later children cover earlier ones, so staying on top means being the last child of the root
    // again.
    EXPECT_EQ(h.display.root().children().back().get(), shownNotice(*taker));
}

}  // namespace
}  // namespace glimmor
