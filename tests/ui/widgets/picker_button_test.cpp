#include <gtest/gtest.h>

#include "display/colour_scheme.h"
#include "ui/ui_harness.h"
#include "ui/widgets/button.h"
#include "ui/widgets/char_colour_picker.h"

namespace glimmor {
namespace {

using testing_ui::Harness;

struct ButtonCase {
    const char* source;
    const char* text;
    int accelerator;
    int index;
};

TEST(Button, ParsesTheAcceleratorMark) {
    const ButtonCase cases[] = {
        {"&yes", "yes", 'y', 0}, {"n&o", "no", 'o', 1}, {"&save world", "save world", 's', 0},
        {"plain", "plain", 0, -1}, {"end&", "end", 0, -1},
    };
    for (const ButtonCase& c : cases) {
        Button button(c.source, 10);
        EXPECT_EQ(button.text(), c.text) << c.source;
        EXPECT_EQ(button.accelerator, c.accelerator) << c.source;
        EXPECT_EQ(button.acceleratorIndex(), c.index) << c.source;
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
    h.frames(1);
    const int left = d->x + 1;
    const int top = d->y + 2;
    EXPECT_EQ(h.display.textAt(left, top, 10), " yes   no ");
    EXPECT_EQ(h.display.cellAt(left, top).attribute, 0xe0);
    EXPECT_EQ(h.display.cellAt(left + 1, top).attribute, 0xec) << "selected: light red accelerator on yellow";
    EXPECT_EQ(h.display.cellAt(left + 2, top).attribute, 0xe0);
    EXPECT_EQ(h.display.cellAt(left + 6, top).attribute, 0xf0);
    EXPECT_EQ(h.display.cellAt(left + 8, top).attribute, 0xfc) << "idle: light red accelerator on white";
}

// A picker activated directly in its dialog; grid cell (c, r) is on screen at (14 + c, 9 + r).
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto dialog = std::make_unique<Dialog>("Pick");
        picker = dialog->addItem(std::make_unique<CharColourPicker>(20, character, colour));
        d = h.open(std::move(dialog));
        d->setFocus(picker);
        h.frames(1);
    }
    Cell grid(int c, int r) { return h.display.cellAt(14 + c, 9 + r); }
    bool framedAt(int c, int r) {
        return grid(c - 1, r - 1).character == 218 && grid(c + 1, r + 1).character == 217 &&
               grid(c - 1, r).character == 179;
    }

    Harness h;
    std::uint8_t character = 3;
    std::uint8_t colour = 0x1f;
    CharColourPicker* picker = nullptr;
    Dialog* d = nullptr;
};

TEST_F(PickerTest, SitsWhereTheDialogPutsIt) {
    EXPECT_EQ(d->x, 12);
    EXPECT_EQ(d->y, 5);
    EXPECT_EQ(h.display.textAt(15, 7, 4), "Char");
    EXPECT_EQ(h.display.cellAt(13, 7), (Cell{3, 0x1f, 1})) << "the preview uses the world font";
    EXPECT_EQ(grid(5, 1), (Cell{37, colourScheme.pickerFrame, 1}));
    EXPECT_TRUE(framedAt(3, 0));
}

TEST_F(PickerTest, TypedDigitsChooseTheCharacter) {
    h.display.typeText("65");
    h.frames(2);
    EXPECT_EQ(character, 65);
    EXPECT_EQ(h.display.textAt(21, 7, 2), "65");
    EXPECT_TRUE(framedAt(1, 2));
    h.display.typeText("3");  // 653 keeps its low 8 bits
    h.frames(1);
    EXPECT_EQ(character, 653 & 255);
    h.display.typeText("01");  // a fourth digit starts a new number
    h.frames(2);
    EXPECT_EQ(character, 1);
    EXPECT_EQ(picker->typedDigits(), "01");
}

TEST_F(PickerTest, AltMovesFurtherAndTheCursorWraps) {
    character = 30;  // column 30, row 0
    picker->post(MessageType::Redraw);
    h.frames(1);
    h.display.holdKey(key::Alt);
    h.press(key::Right);
    h.frames(1);
    EXPECT_EQ(character, 4) << "column 30 + 6 wraps to 4";
    h.press(key::Up);
    h.frames(1);
    EXPECT_EQ(character, 4 + 5 * 32) << "row 0 - 3 wraps to 5";
    h.display.releaseKey(key::Alt);
    h.press(key::Left);
    h.press(key::Left);
    h.press(key::Left);
    h.press(key::Left);
    h.press(key::Left);
    h.frames(5);
    EXPECT_EQ(character, 31 + 5 * 32);
    EXPECT_TRUE(framedAt(31, 5));
}

TEST_F(PickerTest, ColorModeChoosesAttributes) {
    h.press(key::Tab);
    h.frames(1);
    EXPECT_EQ(h.display.textAt(15, 7, 5), "Color");
    EXPECT_EQ(grid(15, 1), (Cell{254, 0x1f, 1}));
    EXPECT_EQ(grid(16, 3), (Cell{254, 0xb0, 1}));
    EXPECT_TRUE(framedAt(15, 1)) << "the cursor stands on the bound colour";
    h.press(key::Right);
    h.frames(1);
    EXPECT_EQ(colour, 0x90) << "the right half holds the bright backgrounds";
    h.press(key::Down);
    h.frames(1);
    EXPECT_EQ(colour, 0xa0);
    EXPECT_EQ(character, 3) << "Color mode leaves the character alone";
    h.display.typeText("7");
    h.frames(1);
    EXPECT_EQ(character, 3) << "digits choose characters only in Char mode";
}

TEST_F(PickerTest, EnterClosesWithTheCodeAndEscCancels) {
    h.press(key::EnterPad);
    h.frames(2);
    EXPECT_TRUE(h.screen->codes.empty()) << "keypad ENTER does not choose in the picker";
    h.enter();
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{20}));

    Harness second;
    std::uint8_t c = 0;
    std::uint8_t a = 0;
    auto dialog = std::make_unique<Dialog>("Pick");
    auto* p = dialog->addItem(std::make_unique<CharColourPicker>(20, c, a));
    Dialog* other = second.open(std::move(dialog));
    other->setFocus(p);
    second.press(key::Esc);
    second.frames(2);
    EXPECT_EQ(second.screen->codes, (std::vector<int>{1}));
}

}  // namespace
}  // namespace glimmor
