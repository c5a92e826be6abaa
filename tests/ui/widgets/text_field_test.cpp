#include "ui/widgets/text_field.h"

#include <gtest/gtest.h>

#include "display/colour_scheme.h"
#include "ui/widgets/button.h"
#include "ui/ui_harness.h"

namespace glimmor {
namespace {

using testing_ui::Harness;

// A dialog holding one text field.
class TextFieldTest : public ::testing::Test {
protected:
    void open(int maximumLength, int width, bool noSpaces) {
        auto dialog = std::make_unique<Dialog>("T");
        field = dialog->addItem(std::make_unique<TextField>(maximumLength, width, bound, noSpaces));
        dialog_ = h.open(std::move(dialog));
        h.frames(1);
    }
    void startEditing() {
        h.enter();
        h.frames(1);
    }
    // The field's first cell on screen: panel at (1, 2) inside the dialog.
    int left() const { return dialog_->x + 1; }
    int row() const { return dialog_->y + 2; }
    std::string shown(int length) { return h.display.textAt(left(), row(), length); }
    Cell cell(int i) { return h.display.cellAt(left() + i, row()); }

    Harness h;
    std::string bound = "abc";
    TextField* field = nullptr;
    Dialog* dialog_ = nullptr;
};

TEST_F(TextFieldTest, TypedTextIsCommittedOnlyByEnter) {
    open(20, 10, false);
    EXPECT_EQ(shown(3), "abc");
    startEditing();
    EXPECT_TRUE(field->editing());
    EXPECT_EQ(field->buffer(), "abc") << "the ENTER that starts editing must not reach the field";
    h.display.typeText("xy");
    h.frames(2);
    EXPECT_EQ(field->buffer(), "xyabc");
    EXPECT_EQ(bound, "abc") << "the bound text changes only on commit";
    h.enter();
    h.frames(1);
    EXPECT_EQ(bound, "xyabc");
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(dialog_->focus(), nullptr);
    EXPECT_EQ(shown(5), "xyabc");
}

TEST_F(TextFieldTest, StopsAtTheMaximumLength) {
    bound = "";
    open(8, 10, false);
    startEditing();
    h.display.typeText("1234567890");
    h.frames(10);
    EXPECT_EQ(field->buffer(), "12345678");
    h.press(key::Esc);
    h.frames(1);
    EXPECT_EQ(bound, "12345678");
}

TEST_F(TextFieldTest, NoSpacesRefusesBlanks) {
    bound = "";
    open(20, 10, true);
    startEditing();
    h.display.typeText("a b c");
    h.frames(5);
    EXPECT_EQ(field->buffer(), "abc");
}

TEST_F(TextFieldTest, AnEmptyBufferCannotBeCommitted) {
    open(20, 10, false);
    startEditing();
    for (int i = 0; i < 3; ++i) h.press(key::Right);
    for (int i = 0; i < 3; ++i) h.press(key::Backspace);
    h.frames(6);
    EXPECT_EQ(field->buffer(), "");
    h.enter();
    h.press(key::Esc);
    h.press(key::EnterPad);
    h.frames(3);
    EXPECT_TRUE(field->editing()) << "ENTER, ESC and keypad ENTER do nothing on an empty buffer";
    EXPECT_EQ(bound, "abc");
    h.display.typeText("z");
    h.press(key::EnterPad);
    h.frames(2);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(bound, "z");
}

TEST_F(TextFieldTest, CursorMovesAndDeleteRemovesUnderIt) {
    open(20, 10, false);
    startEditing();
    h.press(key::Right);
    h.press(key::Del);
    h.display.typeText("Q");
    h.press(key::Left);
    h.press(key::Left);
    h.press(key::Backspace);  // at the start: nothing to remove
    h.frames(6);
    EXPECT_EQ(field->buffer(), "aQc");
    EXPECT_EQ(field->cursor(), 0);
}

TEST_F(TextFieldTest, CursorBlinksInFiftyFrameCycles) {
    open(20, 10, false);
    startEditing();
    // The field's first frame of keys was the one that activated it: the counter is at 1.
    EXPECT_EQ(cell(0).attribute, colourScheme.textCursor);
    EXPECT_EQ(cell(0).character, 'a');
    EXPECT_EQ(cell(1).attribute, colourScheme.fieldActive);
    h.frames(23);
    EXPECT_EQ(cell(0).attribute, colourScheme.textCursor);
    h.frames(1);
    EXPECT_EQ(cell(0).attribute, colourScheme.textCursorAlt);
    h.frames(24);
    EXPECT_EQ(cell(0).attribute, colourScheme.textCursorAlt);
    h.frames(1);
    EXPECT_EQ(cell(0).attribute, colourScheme.textCursor);
}

TEST_F(TextFieldTest, SelectedIdleFieldShowsTheCursorOnItsFirstCharacter) {
    open(20, 10, false);
    EXPECT_EQ(cell(0).attribute, colourScheme.textCursor);
    EXPECT_EQ(cell(1).attribute, colourScheme.fieldIdle);
}

TEST_F(TextFieldTest, LongTextScrollsAroundTheCursor) {
    bound = "abcdefghijklmnop";
    open(20, 6, false);
    startEditing();
    for (int i = 0; i < 10; ++i) h.press(key::Right);
    h.frames(10);
    // Cursor at 10; the view of 6 starts at 10 - 3.
    EXPECT_EQ(shown(6), "hijklm");
    h.enter();
    h.frames(1);
    EXPECT_EQ(shown(6), "abcdef") << "leaving the field scrolls back to the start";
}

TEST_F(TextFieldTest, OverlongBoundTextIsCutTo128Characters) {
    bound = std::string(200, 'k');
    open(200, 10, false);
    startEditing();
    EXPECT_EQ(field->buffer().size(), 128u);
    h.display.typeText("m");
    h.frames(1);
    EXPECT_EQ(field->buffer().size(), 128u) << "the maximum is clamped to 128";
    h.enter();
    h.frames(1);
    EXPECT_EQ(bound, std::string(128, 'k'));
}

}  // namespace
}  // namespace glimmor
