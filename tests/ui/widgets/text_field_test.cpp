/*
 * Follows a one-line text field from being selected, through editing, to the commit. ENTER on the
 * idle field starts editing on a separate buffer, with the cursor in front of the first character,
 * and the bound string stays untouched meanwhile. ENTER, ESC and keypad ENTER all copy a buffer
 * that is not empty back and return the keys to the dialog. Cells are compared where the cursor's
 * colour, its blinking or the scrolled view matters; elsewhere the tests read the buffer and the
 * cursor directly.
 */
#include "ui/widgets/text_field.h"

#include <gtest/gtest.h>

#include "display/colour_scheme.h"
#include "support/screen_expect.h"
#include "ui/ui_harness.h"
#include "ui/widgets/button.h"

namespace glimmor {
namespace {

using testing_ui::expectRows;
using testing_ui::Harness;

// A dialog holding one text field.
class TextFieldTest : public ::testing::Test {
protected:
    // A test that needs another text assigns bound before calling this. The raw pointers kept here
    // belong to the dialog tree under h, and calling open() again replaces them.
    void open(int maximumLength, int width, bool noSpaces) {
        auto dialog = std::make_unique<Dialog>("T");
        field = dialog->addItem(std::make_unique<TextField>(maximumLength, width, bound, noSpaces));
        dialog_ = h.open(std::move(dialog));
        d.untilIdle();
    }
    // ENTER on the selected field starts editing.
    void startEditing() { d.enter(); }
    // The field's row on screen (panel at (1, 2) inside the dialog): its text and, in
    // letters, C the cursor, c the cursor's other blink phase, a an editing field, i an idle one.
    void expectField(const std::string& text, const std::string& letters, const char* file = __builtin_FILE(),
                     int line = __builtin_LINE()) {
        expectRows(d, {dialog_->x + 1, dialog_->y + 2}, {text}, {letters},
                   {{'C', colourScheme.textCursor},
                    {'c', colourScheme.textCursorAlt},
                    {'a', colourScheme.fieldActive},
                    {'i', colourScheme.fieldIdle}},
                   file, line);
    }

    Harness h;
    testing_ui::ScreenDriver& d = h.driver;
    std::string bound = "abc";
    TextField* field = nullptr;
    Dialog* dialog_ = nullptr;
};

TEST_F(TextFieldTest, TypedTextIsCommittedOnlyByEnter) {
    open(20, 10, false);
    startEditing();
    EXPECT_TRUE(field->editing());
    EXPECT_EQ(field->buffer(), "abc") << "the ENTER that starts editing must not reach the field";
    d.type("xy");
    // The cursor starts at 0, so typed letters go in front of the old text.
    EXPECT_EQ(field->buffer(), "xyabc");
    EXPECT_EQ(bound, "abc") << "the bound text changes only on commit";
    d.enter();
    EXPECT_EQ(bound, "xyabc");
    EXPECT_FALSE(field->editing());
    // No child has the focus any more, so the next key goes to the dialog.
    EXPECT_EQ(dialog_->focus(), nullptr);
    expectField("xyabc     ", "Ciiiiiiiii");
}

TEST_F(TextFieldTest, StopsAtTheMaximumLength) {
    bound = "";
    open(8, 10, false);
    startEditing();
    d.type("1234567890");
    EXPECT_EQ(field->buffer(), "12345678");
    // ESC does not discard: it commits the eight characters just as ENTER would.
    d.esc();
    EXPECT_EQ(bound, "12345678");
}

TEST_F(TextFieldTest, NoSpacesRefusesBlanks) {
    bound = "";
    open(20, 10, true);
    startEditing();
    d.type("a b c");
    EXPECT_EQ(field->buffer(), "abc");
}

TEST_F(TextFieldTest, AnEmptyBufferCannotBeCommitted) {
    open(20, 10, false);
    startEditing();
    // BACKSPACE removes before the cursor, so it first has to walk past all three letters.
    for (int i = 0; i < 3; ++i) d.press(key::Right);
    for (int i = 0; i < 3; ++i) d.press(key::Backspace);
    EXPECT_EQ(field->buffer(), "");
    d.enter().esc().press(key::EnterPad);
    EXPECT_TRUE(field->editing()) << "ENTER, ESC and keypad ENTER do nothing on an empty buffer";
    EXPECT_EQ(bound, "abc");
    // One character is enough to make the commit keys work again.
    d.type("z").press(key::EnterPad);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(bound, "z");
}

TEST_F(TextFieldTest, CursorMovesAndDeleteRemovesUnderIt) {
    open(20, 10, false);
    startEditing();
    // RIGHT puts the cursor at 1, DEL takes the b and leaves "ac", Q makes "aQc" with the cursor
    // at 2, and two LEFT return it to 0.
    d.press(key::Right).press(key::Del).type("Q").press(key::Left).press(key::Left);
    d.press(key::Backspace);  // at the start: nothing to remove
    EXPECT_EQ(field->buffer(), "aQc");
    EXPECT_EQ(field->cursor(), 0);
}

TEST_F(TextFieldTest, HomeAndEndGoToTheEndsOfTheText) {
    bound = "middle";
    open(20, 10, false);
    startEditing();
    d.press(key::End);
    EXPECT_EQ(field->cursor(), 6);
    d.type("X").press(key::Home).type("Y");
    EXPECT_EQ(field->buffer(), "YmiddleX");
    EXPECT_EQ(field->cursor(), 1);
    // The second END, like the second HOME below, is pressed at the end already reached and must
    // not move the cursor further.
    d.press(key::Right).press(key::End).press(key::End).press(key::Backspace);
    EXPECT_EQ(field->buffer(), "Ymiddle");
    d.press(key::Home).press(key::Home).press(key::Del);
    EXPECT_EQ(field->buffer(), "middle");
    d.enter();
    EXPECT_EQ(bound, "middle");
}

// Ctrl+BACKSPACE deletes the blanks before the cursor and then a run of letters, digits
// and '_', or a run of other marks.
TEST_F(TextFieldTest, CtrlBackspaceDeletesTheWordBeforeTheCursor) {
    struct Case {
        const char* text;
        int rights;  // the cursor's place; -1 for END
        const char* after;
        int cursorAfter;
    };
    // The cursor matters as much as the text: with 8 in "alpha beta" it stands behind "be", so
    // only those two letters go and "ta" remains. Blanks in front of the removed word stay, as in
    // "hello ".
    const Case cases[] = {
        {"hello world", -1, "hello ", 6},
        {"hello world  ", -1, "hello ", 6},
        {"my_world.v2", -1, "my_world.", 9},
        {"my_world.", -1, "my_world", 8},
        {"alpha beta", 5, " beta", 0},
        {"alpha beta", 8, "alpha ta", 6},
        {"a+++", -1, "a", 1},
        {"word", 0, "word", 0},
        {"   ", -1, "", 0},
    };
    for (const Case& c : cases) {
        // All cases share one test, so the text is added to the failure message to tell them
        // apart.
        SCOPED_TRACE(c.text);
        bound = c.text;
        open(20, 20, false);
        startEditing();
        if (c.rights < 0) d.press(key::End);
        for (int i = 0; i < c.rights; ++i) d.press(key::Right);
        d.hold(key::LControl).press(key::Backspace).release(key::LControl);
        EXPECT_EQ(field->buffer(), c.after);
        EXPECT_EQ(field->cursor(), c.cursorAfter);
        // Typing shows that the character really goes in at the reported cursor. It also fills the
        // buffer that the last case emptied, which ENTER could not commit otherwise.
        d.type("!");
        EXPECT_EQ(field->buffer(), std::string(c.after).insert(static_cast<std::size_t>(c.cursorAfter), "!"));
        d.enter();
        EXPECT_EQ(bound, field->buffer());
        // Each round opens a new dialog, so the old one is removed first. field and dialog_ are
        // not valid again until the next open().
        h.screen->destroyChild(dialog_);
        d.untilIdle();
    }
    // With the right Ctrl as well; a plain BACKSPACE still takes one character.
    bound = "one two";
    open(20, 20, false);
    startEditing();
    d.press(key::End).press(key::Backspace);
    EXPECT_EQ(field->buffer(), "one tw");
    d.hold(key::RControl).press(key::Backspace).release(key::RControl);
    EXPECT_EQ(field->buffer(), "one ");
}

TEST_F(TextFieldTest, CursorBlinksInFiftyFrameCycles) {
    open(20, 10, false);
    // Frames counted exactly: the field's first frame of keys is the one that activates it,
    // so the counter is at 1 after it.
    d.queue(key::Enter, '\r').frames(1);
    expectField("abc       ", "Caaaaaaaaa");
    // The counter reaches 24, the last frame of the first phase. The other phase lasts from 25 to
    // 49, and at 50 the first one returns.
    d.frames(23);
    expectField("abc       ", "Caaaaaaaaa");
    d.frames(1);
    expectField("abc       ", "caaaaaaaaa");
    d.frames(24);
    expectField("abc       ", "caaaaaaaaa");
    d.frames(1);
    expectField("abc       ", "Caaaaaaaaa");
}

TEST_F(TextFieldTest, SelectedIdleFieldShowsTheCursorOnItsFirstCharacter) {
    open(20, 10, false);
    expectField("abc       ", "Ciiiiiiiii");
}

TEST_F(TextFieldTest, LongTextScrollsAroundTheCursor) {
    bound = "abcdefghijklmnop";
    open(20, 6, false);
    startEditing();
    // The text has 16 characters. Ten steps put the cursor on k, and the view then begins three
    // characters earlier, at h.
    for (int i = 0; i < 10; ++i) d.press(key::Right);
    // Cursor at 10; the view of 6 starts at 10 - 3.
    EXPECT_EQ(d.text(dialog_->x + 1, dialog_->y + 2, 6), "hijklm");
    d.enter();
    EXPECT_EQ(d.text(dialog_->x + 1, dialog_->y + 2, 6), "abcdef")
        << "leaving the field scrolls back to the start";
}

TEST_F(TextFieldTest, OverlongBoundTextIsCutTo128Characters) {
    bound = std::string(200, 'k');
    // The field is asked for 200 characters, but 128 is the most it takes, both from the bound
    // text and from typing.
    open(200, 10, false);
    startEditing();
    EXPECT_EQ(field->buffer().size(), 128u);
    d.type("m");
    EXPECT_EQ(field->buffer().size(), 128u) << "the maximum is clamped to 128";
    // The commit writes the shortened text back, so the bound string loses its last 72 characters.
    d.enter();
    EXPECT_EQ(bound, std::string(128, 'k'));
}

}  // namespace
}  // namespace glimmor
