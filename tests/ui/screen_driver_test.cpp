/*
 * Tests the test support itself: the driver that feeds keys, clicks and wheel steps to a headless
 * screen, and the helpers that compare what is drawn. A Probe widget attached to the root records
 * the input it receives and draws two known cells, which gives both directions something fixed to
 * check. Tests that read the screen run the driver until idle first, so that the drawing has
 * happened.
 */
#include "support/screen_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "display/key_codes.h"
#include "support/screen_expect.h"
#include "ui/framework/drawing.h"
#include "ui/framework/widget.h"

namespace glimmor::testing_ui {
namespace {

// Shows "Hi" at (2, 1), the first in attribute 0x1f and the second in 0x1e, and keeps the
// keys and the pointer it was given. A restless one posts itself a message every frame.
class Probe : public Widget {
public:
    explicit Probe(bool restless = false) : restless_(restless) {
        setGeometry(80, 25, 0, 0);
        setViewport(80, 25, 0, 0);
        focusSelf();
    }
    void onKey(DisplayDevice& display) override {
        // A key code holds the scancode in the high byte and the character in the low one; 0 means
        // that this frame brought no key.
        if (display.keyCode() != 0) keys.push_back(display.keyCode());
        if (display.isKeyDown(key::LShift)) shifted.push_back(display.keyCode());
        if (const int click = display.mouseClick())
            clicks.push_back({display.mouseColumn(), display.mouseRow()});
        if (const int wheel = display.wheelDelta()) wheels.push_back(wheel);
        // A message posted in every frame keeps the screen from becoming idle.
        if (restless_) post(Message(kFirstCommandCode));
    }
    bool onMessage(DisplayDevice&, Message& message) override {
        if (message.is(MessageType::Redraw)) {
            putCell(surface, 2, 1, 'H', 0x1f);
            putCell(surface, 3, 1, 'i', 0x1e);
        }
        return true;
    }

    std::vector<int> keys;
    std::vector<int> shifted;
    std::vector<std::pair<int, int>> clicks;
    std::vector<int> wheels;

private:
    bool restless_;
};

class ScreenDriverTest : public ::testing::Test {
protected:
    // The order matters: the driver and the probe are both initialised from `display`.
    HeadlessScreen display;
    ScreenDriver d{display};
    Probe* probe = display.root().attach(std::make_unique<Probe>());
};

TEST_F(ScreenDriverTest, KeysArriveOnePerFrameAsTheUserMakesThem) {
    d.untilIdle();
    d.type("a\n").alt('w').ctrl('c').esc().press(key::F2);
    // The typed newline arrives as Enter with a carriage return. Alt+W and F2 carry no character,
    // so their low byte is 0, and Ctrl+C carries 3.
    EXPECT_EQ(probe->keys, (std::vector<int>{(key::A << 8) | 'a', (key::Enter << 8) | '\r', key::W << 8,
                                             (key::C << 8) | 3, (key::Esc << 8) | 27, key::F2 << 8}));
    d.queue(key::Up).queue(key::Down).shift(key::Right).press(key::Left);
    EXPECT_EQ(probe->shifted, (std::vector<int>{key::Right << 8})) << "only the shifted key sees Shift held";
    EXPECT_TRUE(d.idle());
}

TEST_F(ScreenDriverTest, KeyNotationGivesTheSameKeysWithTheirModifiersHeld) {
    d.untilIdle();
    // Seven words make eight keys, because the quoted text is typed as x and then Enter.
    d.keys("a Alt+W Ctrl+C Esc F2 \"x\n\" Shift+Tab");
    EXPECT_EQ(probe->keys, (std::vector<int>{(key::A << 8) | 'a', key::W << 8, (key::C << 8) | 3,
                                             (key::Esc << 8) | 27, key::F2 << 8, (key::X << 8) | 'x',
                                             (key::Enter << 8) | '\r', (key::Tab << 8) | '\t'}));
    EXPECT_EQ(probe->shifted, (std::vector<int>{(key::Tab << 8) | '\t'})) << "only Shift+Tab sees Shift held";
    // The macro passes only if the statement raises exactly one non-fatal failure containing this
    // text.
    EXPECT_NONFATAL_FAILURE(d.keys("Hyper+A"), "no key is named Hyper+A");
}

TEST_F(ScreenDriverTest, ClicksAndWheelReachTheWidgetOnce) {
    d.click(12, 7).wheel(3).wheel(-1);
    EXPECT_EQ(probe->clicks, (std::vector<std::pair<int, int>>{{12, 7}}));
    // One wheel step arrives as a delta of two, so 3 becomes 6 and -1 becomes -2.
    EXPECT_EQ(probe->wheels, (std::vector<int>{6, -2})) << "positive steps scroll down";
}

TEST_F(ScreenDriverTest, RowsReadBackAsDrawn) {
    d.untilIdle();
    EXPECT_EQ(d.text(2, 1, 2), "Hi");
    // The length is given because the literal holds zero characters, which stand for cells nothing
    // was drawn in.
    EXPECT_EQ(d.row(1).substr(0, 5), std::string("\0\0Hi\0", 5));
    // The last row is included, so 0 to 2 gives three rows.
    EXPECT_EQ(d.rows(0, 2).size(), 3u);
    EXPECT_TRUE(d.shows("Hi"));
    EXPECT_FALSE(d.shows("Ho"));
}

TEST_F(ScreenDriverTest, RowExpectationsCatchTextAndAttributes) {
    d.untilIdle();
    const AttrLegend legend = {{'w', 0x1f}, {'y', 0x1e}, {'k', 0x00}};
    expectRows(d, {2, 1}, {"Hi"}, {"wy"}, legend);
    // A question mark leaves that cell's attribute unchecked, whereas an unknown letter such as z
    // is reported as a failure below.
    expectRows(d, 1, {std::string("\0\0Hi", 4)}, {"k?wy"}, legend);
    // The text starts at column 2, so the differing second character is reported at column 3.
    EXPECT_NONFATAL_FAILURE(expectRows(d, {2, 1}, {"Ho"}), "column 3, row 1: expected 0x6f, shown 0x69");
    // A blank is not the same as an undrawn cell: 0x20 was expected and 0x00 is there.
    EXPECT_NONFATAL_FAILURE(expectRows(d, {1, 1}, {" Hi"}), "column 1, row 1: expected 0x20, shown 0x00");
    EXPECT_NONFATAL_FAILURE(expectRows(d, {2, 1}, {"Hi"}, {"ww"}, legend), "shown    \"wy\"");
    EXPECT_NONFATAL_FAILURE(expectRows(d, {2, 1}, {"Hi"}, {"wz"}, legend), "letter 'z' is not in the legend");
    EXPECT_NONFATAL_FAILURE(expectRows(d, {2, 1}, {"Hi"}, {"w"}, legend), "has 1 letters for 2 characters");
    // Two columns from column 0 end just before the H at column 2; the area of four columns below
    // includes it.
    expectEmpty(d, Area{0, 0, 2, 25});
    EXPECT_NONFATAL_FAILURE(expectEmpty(d, Area{0, 0, 4, 2}), "something is drawn at column 2, row 1");
}

TEST(ScreenDriver, AScreenThatNeverSettlesFailsTheTest) {
    HeadlessScreen display;
    ScreenDriver d{display};
    display.root().attach(std::make_unique<Probe>(true));
    EXPECT_NONFATAL_FAILURE(d.untilIdle(), "still busy after 200 frames");
}

}  // namespace
}  // namespace glimmor::testing_ui
