/*
 * Checks two dialog controls, the button with its marked letter and the picker for a character and
 * a colour. Buttons are tested first as plain objects and then by their colours in a dialog. The
 * picker writes into two bytes it was given by reference, and it does so on every cursor move or
 * digit, not at the end. Its tests therefore compare the bytes after each key, next to the grid,
 * the frame and the preview on the display, while ENTER and ESC only decide which code the dialog
 * reports.
 */
#include <gtest/gtest.h>

#include "display/colour_scheme.h"
#include "support/screen_expect.h"
#include "ui/ui_harness.h"
#include "ui/widgets/button.h"
#include "ui/widgets/char_colour_picker.h"

namespace glimmor {
namespace {

using testing_ui::AttrLegend;
using testing_ui::dialogLegend;
using testing_ui::expectRows;
using testing_ui::Harness;

// A label with its '&' mark and what parsing must make of it. Without a marked letter the
// accelerator is 0 and the index -1.
struct ButtonCase {
    const char* source;
    const char* text;
    int accelerator;
    // Counted in the text after the mark is removed: "n&o" gives 1, the place of the o in "no".
    int index;
};

TEST(Button, ParsesTheAcceleratorMark) {
    // The last case has a mark with no letter behind it: the mark disappears and the button is
    // left without an accelerator.
    const ButtonCase cases[] = {
        {"&yes", "yes", 'y', 0},   {"n&o", "no", 'o', 1},  {"&save world", "save world", 's', 0},
        {"plain", "plain", 0, -1}, {"end&", "end", 0, -1},
    };
    for (const ButtonCase& c : cases) {
        Button button(c.source, 10);
        EXPECT_EQ(button.text(), c.text) << c.source;
        EXPECT_EQ(button.accelerator, c.accelerator) << c.source;
        EXPECT_EQ(button.acceleratorIndex(), c.index) << c.source;
        // One blank on either side of the text, so the 10 characters of "save world" take 12
        // columns.
        EXPECT_EQ(button.viewWidth, static_cast<int>(std::string(c.text).size()) + 2) << c.source;
        EXPECT_FALSE(button.passive);
    }
}

TEST(Button, SelectedAndIdleColours) {
    Harness h;
    auto dialog = std::make_unique<Dialog>("B");
    dialog->addItem(std::make_unique<Button>("&yes", 10));
    dialog->addItem(std::make_unique<Button>("n&o", 11));
    Dialog* d = h.open(std::move(dialog));
    h.driver.untilIdle();
    // Selected: light red accelerator on yellow; idle: light red accelerator on white.
    expectRows(h.driver, {d->x, d->y + 2}, {"  yes   no  "}, {"bSASSSbIIiIb"}, dialogLegend());
    // DOWN goes to the next button even though both stand in one row. The text stays and the
    // colours change places.
    h.driver.press(key::Down);
    expectRows(h.driver, {d->x, d->y + 2}, {"  yes   no  "}, {"bIiIIIbSSASb"}, dialogLegend());
}

// Glyph codes of the picker's frame.
constexpr char kTopLeft = '\xda', kTopRight = '\xbf', kBottomLeft = '\xc0', kBottomRight = '\xd9',
               kAcross = '\xc4', kDown = '\xb3';

// A picker activated directly in its dialog; grid cell (c, r) is on screen at (14 + c, 9 + r).
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto dialog = std::make_unique<Dialog>("Pick");
        picker = dialog->addItem(std::make_unique<CharColourPicker>(20, character, colour));
        d = h.open(std::move(dialog));
        // Opening gave the keys to the dialog. Handing them on here makes the first key of a test
        // reach the picker itself.
        d->setFocus(picker);
        drv.untilIdle();
    }
    Cell grid(int c, int r) { return drv.cell(14 + c, 9 + r); }
    // The frame around grid cell (c, r) in the frame colour; its middle is left to the caller.
    void expectFrameAt(int c, int r, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        // The frame begins one cell up and left of the glyph, hence 13 and 8, and at the edges it
        // reaches outside the grid. The middle is read back from the display, so that character
        // cannot fail here.
        expectRows(drv, {13 + c, 8 + r},
                   {{kTopLeft, kAcross, kTopRight},
                    {kDown, static_cast<char>(grid(c, r).character), kDown},
                    {kBottomLeft, kAcross, kBottomRight}},
                   {"fff", "f?f", "fff"}, {{'f', colourScheme.pickerFrame}}, file, line);
    }

    Harness h;
    testing_ui::ScreenDriver& drv = h.driver;
    // In Char mode a code stands at column code % 32, row code / 32, so 3 puts the cursor at (3,
    // 0). The colour 0x1f puts it at (15, 1) in Color mode.
    std::uint8_t character = 3;
    std::uint8_t colour = 0x1f;
    CharColourPicker* picker = nullptr;
    Dialog* d = nullptr;
};

TEST_F(PickerTest, SitsWhereTheDialogPutsIt) {
    EXPECT_EQ(d->x, 12);
    EXPECT_EQ(d->y, 5);
    // The preview of the bound character in its colour, then the mode.
    expectRows(drv, {12, 7}, {std::string(" \x03\0Char\0", 8)}, {"bvkffffk"},
               {{'b', colourScheme.dialogBody}, {'v', 0x1f}, {'k', 0}, {'f', colourScheme.pickerFrame}});
    EXPECT_EQ(drv.cell(13, 7).charset, 1) << "the preview uses the world font";
    // Glyphs in code order, 32 a row, in the world font; the frame stands on the bound one.
    std::string second;
    // Grid row 1 holds the codes 32 to 63. The frame around code 3 reaches down into it and covers
    // columns 2 to 4, which hides 34, 35 and 36.
    for (int g = 32; g < 64; ++g) second += static_cast<char>(g);
    second.replace(2, 3, {kBottomLeft, kAcross, kBottomRight});
    expectRows(drv, {14, 10}, {second}, {std::string(32, 'f')}, {{'f', colourScheme.pickerFrame}});
    EXPECT_EQ(grid(5, 1), (Cell{37, colourScheme.pickerFrame, 1}));
    EXPECT_EQ(grid(3, 0).character, 3);
    expectFrameAt(3, 0);
}

TEST_F(PickerTest, TypedDigitsChooseTheCharacter) {
    // Every digit takes effect at once. 65 is 2 * 32 + 1, so the cursor ends in row 2, column 1.
    drv.type("65");
    EXPECT_EQ(character, 65);
    EXPECT_EQ(drv.text(21, 7, 2), "65");
    EXPECT_EQ(grid(1, 2).character, 'A');
    expectFrameAt(1, 2);
    drv.type("3");  // 653 keeps its low 8 bits
    // 653 - 2 * 256 = 141.
    EXPECT_EQ(character, 653 & 255);
    drv.type("01");  // a fourth digit starts a new number
    EXPECT_EQ(character, 1);
    EXPECT_EQ(picker->typedDigits(), "01");
}

TEST_F(PickerTest, AltMovesFurtherAndTheCursorWraps) {
    // The byte is changed behind the picker's back, so a Redraw is posted before the keys that
    // start from the new place.
    character = 30;  // column 30, row 0
    picker->post(MessageType::Redraw);
    drv.untilIdle();
    drv.hold(key::Alt).press(key::Right);
    EXPECT_EQ(character, 4) << "column 30 + 6 wraps to 4";
    // With Alt held UP takes three rows, and 0 - 3 + 8 rows is 5: 4 + 160 = 164.
    drv.press(key::Up);
    EXPECT_EQ(character, 4 + 5 * 32) << "row 0 - 3 wraps to 5";
    drv.release(key::Alt);
    // From column 4 the presses give 3, 2, 1, 0 and then 31. The wrap stays in row 5.
    for (int i = 0; i < 5; ++i) drv.press(key::Left);
    EXPECT_EQ(character, 31 + 5 * 32);
    expectFrameAt(31, 5);
}

TEST_F(PickerTest, ColorModeChoosesAttributes) {
    drv.press(key::Tab);
    EXPECT_EQ(drv.text(15, 7, 5), "Color");
    // Left half: foreground by column, background 0..7 by row; right half the bright backgrounds.
    const char block = '\xfe';
    // Screen row 12 is grid row 3. The left 16 cells have background 3, the right 16 background 3
    // + 8 = 11, and each cell has a legend letter of its own because no two colours are alike.
    expectRows(drv, {14, 12}, {std::string(32, block)},
               {"0123456789ABCDEF"
                "ghijklmnopqrstuv"},
               {{'0', 0x30}, {'1', 0x31}, {'2', 0x32}, {'3', 0x33}, {'4', 0x34}, {'5', 0x35}, {'6', 0x36},
                {'7', 0x37}, {'8', 0x38}, {'9', 0x39}, {'A', 0x3a}, {'B', 0x3b}, {'C', 0x3c}, {'D', 0x3d},
                {'E', 0x3e}, {'F', 0x3f}, {'g', 0xb0}, {'h', 0xb1}, {'i', 0xb2}, {'j', 0xb3}, {'k', 0xb4},
                {'l', 0xb5}, {'m', 0xb6}, {'n', 0xb7}, {'o', 0xb8}, {'p', 0xb9}, {'q', 0xba}, {'r', 0xbb},
                {'s', 0xbc}, {'t', 0xbd}, {'u', 0xbe}, {'v', 0xbf}});
    EXPECT_EQ(grid(15, 1), (Cell{254, 0x1f, 1}));
    EXPECT_EQ(grid(16, 3), (Cell{254, 0xb0, 1}));
    expectFrameAt(15, 1);  // the cursor stands on the bound colour
    // One step right of column 15 is column 16, the first of the right half: background 1 + 8 = 9
    // and foreground 0 give 0x90.
    drv.press(key::Right);
    EXPECT_EQ(colour, 0x90) << "the right half holds the bright backgrounds";
    drv.press(key::Down);
    EXPECT_EQ(colour, 0xa0);
    EXPECT_EQ(character, 3) << "Color mode leaves the character alone";
    drv.type("7");
    EXPECT_EQ(character, 3) << "digits choose characters only in Char mode";
}

TEST_F(PickerTest, EnterClosesWithTheCodeAndEscCancels) {
    drv.press(key::EnterPad);
    EXPECT_TRUE(h.screen->codes.empty()) << "keypad ENTER does not choose in the picker";
    drv.enter();
    // The code is the first argument of the picker. The recorder destroys a dialog that reports to
    // it, so d and picker must not be used after this, and the ESC case gets a harness of its own.
    EXPECT_EQ(h.screen->codes, (std::vector<int>{20}));

    Harness second;
    std::uint8_t c = 0;
    std::uint8_t a = 0;
    auto dialog = std::make_unique<Dialog>("Pick");
    auto* p = dialog->addItem(std::make_unique<CharColourPicker>(20, c, a));
    Dialog* other = second.open(std::move(dialog));
    other->setFocus(p);
    second.driver.esc();
    EXPECT_EQ(second.screen->codes, (std::vector<int>{1}));
}

}  // namespace
}  // namespace glimmor
