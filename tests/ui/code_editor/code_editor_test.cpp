/*
 * Drives the code editor on a headless screen with keys, mouse and wheel, and checks the text, the
 * cursor, the scroll position and the cells shown. Input is only queued or set by the display
 * calls; it takes effect when frames run, so each step runs frames before anything is checked. One
 * fixture gives the editor a screen of its own, another puts it into a dialog and binds it to a
 * string, and two derived fixtures add texts far larger than the view. Positions are written
 * column first, then row.
 */
#include "ui/code_editor/code_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "support/code_editor_screen.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/headless_screen.h"
#include "ui/widgets/scroll_view.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor {
namespace {

constexpr std::uint8_t kError = 0xcf;    // wordClassColours[1]
constexpr std::uint8_t kCommand = 0x0a;  // wordClassColours[21], GO
// This and the next constant are glyph codes, while the two above are attributes. The line end is
// only drawn, and text() has a newline there; the indent mark is stored in the text as the
// character 0xFA.
constexpr std::uint8_t kLineEnd = 0xaa;  // ¬
constexpr std::uint8_t kIndent = 0xfa;   // ·

using EditorScreen = CodeEditorScreen;

// The helpers queue their keys and then run the frames that handle them, so a test can check the
// result on the next line. The pointers refer to widgets held by the display's widget tree.
class CodeEditorTest : public ::testing::Test {
protected:
    CodeEditorTest() {
        buildDefaultWorld(world);
        screen = display.root().attach(std::make_unique<EditorScreen>(display, world, clipboard));
        editor = screen->editor;
        display.runFrames(1);
    }

    // The cell showing the text at (column, row), wherever the view is scrolled.
    Cell at(int column, int row) {
        // The first text cell in view is at screen cell (1, 1), inside the frame. With the view
        // scrolled to column 12, text column 70 is read from screen column 1 + 70 - 12 = 59.
        // Nothing checks that the position is in view, so the caller must pick one that is.
        return display.cellAt(1 + column - editor->scrollColumn(), 1 + row - editor->scrollRow());
    }
    void type(std::string_view text) {
        display.typeText(text);
        run();
    }
    void press(int scancode, int times = 1) {
        for (int i = 0; i < times; ++i) display.pressKey(scancode);
        run();
    }
    void ctrl(char letter) {
        display.pressCtrl(letter);
        run();
    }
    // press runs the frames before it returns, so SHIFT is still down when the keys are handled.
    // Releasing it earlier would turn the selection into plain cursor moves.
    void withShift(int scancode, int times = 1) {
        display.holdKey(key::LShift);
        press(scancode, times);
        display.releaseKey(key::LShift);
    }
    // One frame for each key still waiting and one more: five typed letters run six frames.
    void run() { display.runFrames(static_cast<int>(display.pendingKeys()) + 1); }
    TextPosition cursor() const { return editor->cursor(); }

    HeadlessScreen display;
    World world;
    std::string clipboard;
    EditorScreen* screen = nullptr;
    CodeEditor* editor = nullptr;
};

TEST_F(CodeEditorTest, AnEmptyTextShowsOneLineEndWithTheCursorOnIt) {
    ASSERT_EQ(editor->lines().size(), 1u);
    EXPECT_EQ(at(0, 0).character, kLineEnd);
    EXPECT_EQ(at(0, 0).attribute, colourScheme.codeCursor);
    // Beyond its line end a line is filled with spaces in the area's colour, unlike a row that has
    // no line, which keeps glyph 0 in attribute 0.
    EXPECT_EQ(at(1, 0), (Cell{' ', colourScheme.codeArea, 0}));
    EXPECT_EQ(at(0, 1), (Cell{0, 0, 0})) << "rows without a line are blank";
}

TEST_F(CodeEditorTest, GoWithABadDirectionShowsTheErrorToTheEndOfItsLine) {
    type("#GO x y\n#GO n\n#GO n");
    press(key::Up);  // the cursor off the lines looked at
    EXPECT_EQ(at(0, 0).attribute, kCommand);
    EXPECT_EQ(at(1, 0).attribute, kCommand);
    EXPECT_EQ(at(2, 0).attribute, kCommand);
    EXPECT_EQ(at(3, 0).attribute, colourScheme.codeArea) << "the space between is no token";
    // In "#GO x y" the x is at column 4, the y at 6 and the line end at 7. The error mark starts
    // at the bad direction and covers the rest of the line, its end mark included.
    for (int column : {4, 6, 7}) EXPECT_EQ(at(column, 0).attribute, kError) << "column " << column;
    EXPECT_EQ(at(7, 0).character, kLineEnd);
    // Compilation stopped at the error: the next lines keep their token colours only,
    // so the command word has the running colour instead of the command colour.
    EXPECT_EQ(at(0, 2).attribute, colourScheme.tokenColours[2]);
    EXPECT_EQ(at(1, 2).attribute, 0x0f);
    EXPECT_EQ(at(4, 2).attribute, colourScheme.tokenColours[27]);
    EXPECT_EQ(at(5, 2).character, kLineEnd);

    // Mending the error gives the later lines their marks back.
    press(key::Up);
    press(key::End);
    // From the line's end the two Backspaces take the y and the space before it, leaving "#GO x".
    // Left and Del then remove the x, and the typed n makes "#GO n". Down moves the cursor away,
    // because the cursor's own colour would hide the colour of the cell under it.
    press(key::Backspace, 2);
    press(key::Left);
    press(key::Del);
    type("n");
    press(key::Down);
    ASSERT_EQ(editor->text(), "#GO n\n#GO n\n#GO n");
    EXPECT_EQ(at(4, 0).attribute, colourScheme.tokenColours[27]);
    EXPECT_EQ(at(1, 2).attribute, kCommand);
}

TEST_F(CodeEditorTest, TabTypesTheIndentMarkAndEveryLineEndsWithTheMark) {
    type("#IF x\n\t#GO n");
    // The tab goes into the text as the single character 0xFA, so the second line is six
    // characters long and its command starts at column 1.
    ASSERT_EQ(editor->text(), "#IF x\n\xFA#GO n");
    EXPECT_EQ(at(0, 1).character, kIndent);
    EXPECT_EQ(at(5, 0).character, kLineEnd);
    EXPECT_EQ(at(5, 0).attribute, colourScheme.tokenColours[21]) << "line ends have a colour of their own";
}

TEST_F(CodeEditorTest, ALongLineScrollsTheViewAndShowsItsTailOnTheMargin) {
    // A comment line: the comment colour on the area's black background.
    const std::uint8_t comment = colourScheme.wordClassColours[47];
    // The line has 70 characters, and its end mark needs a column too, which makes the extent 71.
    // The view is 59 columns wide, so showing the cursor at column 70 scrolls to 71 - 59 = 12.
    type("'" + std::string(69, 'w'));
    EXPECT_EQ(editor->scrollExtent(), (ScrollExtent{71, 23, 12, 0})) << "the line and one column more";
    EXPECT_EQ(display.cellAt(59, 1).character, kLineEnd) << "the cursor at the end was scrolled into view";
    EXPECT_EQ(display.cellAt(1, 1), (Cell{'w', comment, 0})) << "text column 12 at the view's left";
    EXPECT_EQ(editor->surface.width(), 59) << "the surface stays the view";
    // The cursor goes to column 65, which is still in view, so the scroll position stays at 12 and
    // the cells checked below are shown in their own colours.
    press(key::Left, 5);
    EXPECT_EQ(at(59, 0), (Cell{'w', comment, 0}));
    // From text column 60 on the margin gives the background and the text keeps its foreground.
    // The mask keeps the high four bits of the margin's attribute; the comment colour can be added
    // whole because its background is black.
    EXPECT_EQ(at(60, 0),
              (Cell{'w', static_cast<std::uint8_t>((colourScheme.codeMargin & 0xf0) | comment), 0}));
    EXPECT_EQ(at(70, 0).character, kLineEnd);
    EXPECT_EQ(at(70, 1), (Cell{' ', colourScheme.codeMargin, 0})) << "the margin runs down every row";
    EXPECT_EQ(at(58, 1), (Cell{0, 0, 0}));
    press(key::Home);
    EXPECT_EQ(editor->scrollColumn(), 0);
    EXPECT_EQ(display.textAt(1, 1, 5), "'wwww");
}

TEST_F(CodeEditorTest, BackspaceAtTheStartOfALineJoinsItWithThePreviousOne) {
    type("ab\ncd");
    press(key::Home);
    press(key::Backspace);
    EXPECT_EQ(editor->text(), "abcd");
    // The cursor stays at the joint: column 2, after "ab", on the line that took in "cd".
    EXPECT_EQ(cursor(), (TextPosition{2, 0}));
    EXPECT_EQ(editor->lines().size(), 1u);
    press(key::Home);
    press(key::Backspace);
    EXPECT_EQ(editor->text(), "abcd") << "nothing before the start of the text";
    press(key::End);
    press(key::Del);
    EXPECT_EQ(editor->text(), "abcd") << "nothing after its end";
    press(key::Home);
    press(key::Del);
    EXPECT_EQ(editor->text(), "bcd");
}

TEST_F(CodeEditorTest, TypingReplacesTheSelection) {
    type("hello world");
    // The cursor moves from column 11 to 6, so columns 6 to 10 are selected. Column 7 is checked
    // and not 6, because the cursor is drawn on 6.
    withShift(key::Left, 5);
    ASSERT_TRUE(editor->hasSelection());
    const std::uint8_t textLine = colourScheme.wordClassColours[5];
    EXPECT_EQ(at(7, 0).attribute, textLine ^ 0x88) << "the selection is shown inverted";
    EXPECT_EQ(at(5, 0).attribute, textLine);
    type("X");
    EXPECT_EQ(editor->text(), "hello X");
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(cursor(), (TextPosition{7, 0}));
}

TEST_F(CodeEditorTest, CutThenPasteRestoresTheText) {
    type("one\ntwo\nthree");
    // CONTROL, SHIFT and Home together select from the end of the text back to its start. Both
    // keys have to stay down until press has run its frames.
    display.holdKey(key::LShift);
    display.holdKey(key::LControl);
    press(key::Home);
    display.releaseKey(key::LControl);
    display.releaseKey(key::LShift);
    ctrl('x');
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(clipboard, "one\ntwo\nthree");
    EXPECT_EQ(editor->lines().size(), 1u);
    ctrl('v');
    EXPECT_EQ(editor->text(), "one\ntwo\nthree");
    EXPECT_EQ(cursor(), (TextPosition{5, 2}));
    // The first paste left no selection and the cursor at the end, so the second one appends its
    // text and replaces nothing.
    ctrl('v');
    EXPECT_EQ(editor->text(), "one\ntwo\nthreeone\ntwo\nthree");
}

TEST_F(CodeEditorTest, CopyKeepsTheTextAndFillsTheSharedClipboard) {
    type("#GO n");
    withShift(key::Home);
    ctrl('c');
    EXPECT_EQ(clipboard, "#GO n");
    EXPECT_EQ(editor->text(), "#GO n");
    EXPECT_FALSE(editor->hasSelection());
    // The first copy dropped the selection, so this one has nothing to take.
    ctrl('c');
    EXPECT_EQ(clipboard, "#GO n") << "copying nothing leaves the clipboard alone";
}

TEST_F(CodeEditorTest, UndoAndRedoTakeBackWholeChangesAndPutTheCursorThere) {
    type("abc\n");
    type("def");
    press(key::Home);
    press(key::Up);
    press(key::Del);  // "bc\ndef"
    ASSERT_EQ(editor->text(), "bc\ndef");
    // There are three changes to take back: the typed "abc" with its newline, the typed "def", and
    // the Del. Each undo also puts the cursor where its change was made.
    ctrl('z');
    EXPECT_EQ(editor->text(), "abc\ndef");
    EXPECT_EQ(cursor(), (TextPosition{0, 0}));
    ctrl('z');
    EXPECT_EQ(editor->text(), "abc\n") << "one step for the typed run";
    EXPECT_EQ(cursor(), (TextPosition{0, 1}));
    ctrl('z');
    EXPECT_EQ(editor->text(), "");
    ctrl('z');
    EXPECT_EQ(editor->text(), "") << "nothing more to undo";
    ctrl('y');
    ctrl('y');
    EXPECT_EQ(editor->text(), "abc\ndef");
    EXPECT_EQ(cursor(), (TextPosition{3, 1}));
    // Two redos brought back the typed runs, and the Del could still be redone. Typing drops it,
    // so the CTRL+Y that follows must leave the text alone.
    type("!");
    ctrl('y');
    EXPECT_EQ(editor->text(), "abc\ndef!") << "a new change drops what could be redone";
}

TEST_F(CodeEditorTest, UndoReachesBackOverAHundredChangesAndCutsAndPastes) {
    type("0123456789");
    withShift(key::Left, 4);
    // The cut leaves "012345", and each of the two pastes adds "6789". Together with the first
    // typed run that makes four changes before the loop.
    ctrl('x');
    ctrl('v');
    ctrl('v');
    ASSERT_EQ(editor->text(), "01234567896789");
    press(key::Home);
    for (int i = 0; i < 120; ++i) {
        type("x");
        press(key::Left);  // each typed letter a change of its own
    }
    ASSERT_EQ(editor->text(), std::string(120, 'x') + "01234567896789");
    // These undos are the 120 letters, the two pastes and the cut. That leaves the first typed
    // run, which the last CTRL+Z takes back.
    for (int i = 0; i < 123; ++i) ctrl('z');
    EXPECT_EQ(editor->text(), "0123456789");
    ctrl('z');
    EXPECT_EQ(editor->text(), "");
}

TEST_F(CodeEditorTest, InsertTogglesOverwriteAndTheCursorShowsIt) {
    type("abcd");
    press(key::Home);
    press(key::Insert);
    ASSERT_TRUE(editor->overwriteMode());
    type("XY");
    EXPECT_EQ(editor->text(), "XYcd");
    EXPECT_EQ(cursor(), (TextPosition{2, 0}));
    press(key::End);
    type("ef\n");
    EXPECT_EQ(editor->text(), "XYcdef\n") << "past the end of the line, and with ENTER, it inserts";

    // Overwrite shows a block in the second half of the blink; insert the character.
    press(key::Up);
    auto secondHalf = [&] {
        // Stops at the first frame that shows the second cursor colour. The limit of 50 frames is
        // one whole blink, so if the colour never came the loop would still end and the check
        // after it would fail.
        for (int i = 0; i < 50 && at(cursor().column, cursor().row).attribute != colourScheme.codeCursorAlt;
             ++i)
            display.runFrames(1);
    };
    secondHalf();
    EXPECT_EQ(at(0, 0), (Cell{219, colourScheme.codeCursorAlt, 0}));
    press(key::Insert);
    secondHalf();
    EXPECT_EQ(at(0, 0), (Cell{'X', colourScheme.codeCursorAlt, 0}));
    // The first undo takes back "ef" with its newline, the second the overwritten "XY", which
    // brings "ab" back in one step.
    ctrl('z');
    ctrl('z');
    EXPECT_EQ(editor->text(), "abcd") << "an overwritten run is undone as one";
}

TEST_F(CodeEditorTest, TheCursorBlinksEveryFiftyFrames) {
    int changes = 0;
    std::uint8_t last = at(0, 0).attribute;
    for (int i = 0; i < 100; ++i) {
        display.runFrames(1);
        changes += at(0, 0).attribute != last;
        last = at(0, 0).attribute;
    }
    // One blink takes fifty frames and has two halves, so the colour changes twice in it and four
    // times in a hundred frames.
    EXPECT_EQ(changes, 4);
}

// One cursor move: the cursor is put at `from`, the key is pressed, with CONTROL held if `control`
// is set, and it must end at `to`.
struct MoveCase {
    const char* name;
    TextPosition from;
    int scancode;
    bool control;
    TextPosition to;
};

TEST_F(CodeEditorTest, NavigationKeys) {
    std::string text;
    // Rows 0, 3, 6 and so on are 16 characters long, the others up to row 9 are 6, and "end" is
    // row 20. Neighbouring lines of different length show that Up and Down keep a column past the
    // end of a line, while Left first comes back to the end: from column 20 on a line of 6 it goes
    // to 5.
    for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + (i % 3 == 0 ? " long long\n" : "\n");
    text += "end";
    editor->loadText(text);
    const MoveCase cases[] = {
        {"up", {2, 5}, key::Up, false, {2, 4}},
        {"up at the top", {2, 0}, key::Up, false, {2, 0}},
        {"down keeps the column", {15, 0}, key::Down, false, {15, 1}},
        {"down at the bottom", {1, 20}, key::Down, false, {1, 20}},
        {"left from past the end", {20, 1}, key::Left, false, {5, 1}},
        {"left to the previous line", {0, 2}, key::Left, false, {6, 1}},
        {"left at the start", {0, 0}, key::Left, false, {0, 0}},
        {"right to the next line", {6, 1}, key::Right, false, {0, 2}},
        {"right at the end", {3, 20}, key::Right, false, {3, 20}},
        {"home", {4, 7}, key::Home, false, {0, 7}},
        {"ctrl home", {4, 7}, key::Home, true, {0, 0}},
        {"end", {0, 3}, key::End, false, {16, 3}},
        {"ctrl end", {0, 3}, key::End, true, {3, 20}},
        {"page up", {1, 14}, key::PgUp, false, {1, 4}},
        {"page up clamps", {1, 4}, key::PgUp, false, {1, 0}},
        {"page down", {1, 4}, key::PgDn, false, {1, 14}},
        {"page down clamps", {1, 15}, key::PgDn, false, {1, 20}},
        {"ctrl page up: first shown row", {3, 5}, key::PgUp, true, {0, 0}},
        {"ctrl page down: last shown row", {0, 5}, key::PgDn, true, {3, 20}},
    };
    for (const MoveCase& c : cases) {
        // Put the cursor by the mouse, then let go.
        press(key::Home);
        display.holdKey(key::LControl);
        press(key::Home);
        display.releaseKey(key::LControl);
        // All 21 lines fit into the 23 rows of the view, so nothing is scrolled and a text
        // position is simply one cell further right and down on the screen. The click keeps a
        // column past the end of the line, which some cases start from.
        display.pointAtCell(1 + c.from.column, 1 + c.from.row);
        display.setButtons(1);
        display.runFrames(1);
        display.setButtons(0);
        display.runFrames(1);
        ASSERT_EQ(cursor(), c.from) << c.name;
        if (c.control) display.holdKey(key::LControl);
        press(c.scancode);
        display.releaseKey(key::LControl);
        EXPECT_EQ(cursor(), c.to) << c.name;
    }
}

TEST_F(CodeEditorTest, MovingDownScrollsTheCursorIntoViewAndControlScrollsTheView) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row\n";
    editor->loadText(text);
    press(key::Down, 25);
    EXPECT_EQ(cursor().row, 25);
    // The view has 23 rows, so row 25 becomes its last one when the view starts at 25 - 22 = 3.
    EXPECT_EQ(editor->scrollRow(), 3);
    const std::uint8_t shown = at(0, 25).attribute;
    EXPECT_TRUE(shown == colourScheme.codeCursor || shown == colourScheme.codeCursorAlt)
        << "the cursor is on screen";
    display.holdKey(key::LControl);
    press(key::Up, 2);
    EXPECT_EQ(editor->scrollRow(), 1);
    // Scrolled to row 1 the view ends at row 23, so the cursor is pulled up from 25. Scrolling
    // down to row 6 afterwards leaves row 23 in view, and the cursor stays where it is.
    EXPECT_EQ(cursor().row, 23) << "dragged along to stay in view";
    press(key::Down, 5);
    display.releaseKey(key::LControl);
    EXPECT_EQ(editor->scrollRow(), 6);
    EXPECT_EQ(cursor().row, 23);
}

TEST_F(CodeEditorTest, DraggingTheMouseSelectsAndTypingReplacesIt) {
    type("alpha beta\ngamma");
    // The button goes down on column 2 of the first line, which becomes the anchor, and the
    // pointer then moves to column 3 of the second. The selection is "pha beta", the newline and
    // "gam", so replacing it with "-" leaves "al-ma".
    display.pointAtCell(1 + 2, 1);
    display.setButtons(1);
    display.runFrames(1);
    display.pointAtCell(1 + 3, 2);
    display.runFrames(1);
    display.setButtons(0);
    display.runFrames(1);
    ASSERT_TRUE(editor->hasSelection());
    EXPECT_EQ(editor->anchor(), (TextPosition{2, 0}));
    EXPECT_EQ(cursor(), (TextPosition{3, 1}));
    const std::uint8_t textLine = colourScheme.wordClassColours[5];
    EXPECT_EQ(at(2, 0).attribute, textLine ^ 0x88);
    EXPECT_EQ(at(1, 0).attribute, textLine);
    EXPECT_EQ(at(0, 1).attribute, textLine ^ 0x88);
    // Column 3 is left out because the cursor is drawn there; column 4 is the first cell after it
    // with the plain text colour.
    EXPECT_EQ(at(4, 1).attribute, textLine);
    type("-");
    EXPECT_EQ(editor->text(), "al-ma");

    // A click below the last line puts the cursor on it; one on the frame does nothing.
    display.pointAtCell(1 + 1, 1 + 10);
    display.setButtons(1);
    display.runFrames(1);
    display.setButtons(0);
    EXPECT_EQ(cursor(), (TextPosition{1, 0}));
    // Screen row 24 is just below the 23 text rows, so this click must not move the cursor as the
    // one before it did.
    display.pointAtCell(1 + 4, 24);
    display.setButtons(1);
    display.runFrames(1);
    display.setButtons(0);
    EXPECT_EQ(cursor(), (TextPosition{1, 0}));
}

TEST_F(CodeEditorTest, TheTextNeverPassesItsLimit) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(kCodeTextLimit) + 40) text += "$some text line\n";
    editor->loadText(text);
    EXPECT_EQ(editor->length(), kCodeTextLimit) << "a loaded text is cut to what fits";
    EXPECT_EQ(editor->text(), text.substr(0, kCodeTextLimit));
    type("ab\n\t");
    EXPECT_EQ(editor->length(), kCodeTextLimit) << "typing, ENTER and TAB are ignored when full";

    // Leaves room for three characters, so of the six in the clipboard only "123" goes in. The
    // undo must take out just those three.
    editor->loadText(text.substr(0, kCodeTextLimit - 3));
    display.holdKey(key::LControl);
    press(key::End);
    display.releaseKey(key::LControl);
    clipboard = "123456";
    ctrl('v');
    EXPECT_EQ(editor->length(), kCodeTextLimit);
    EXPECT_EQ(editor->text().substr(kCodeTextLimit - 3), "123") << "a paste inserts what fits";
    ctrl('z');
    EXPECT_EQ(editor->length(), kCodeTextLimit - 3);

    // A selection makes room for what replaces it.
    editor->loadText(text);
    display.holdKey(key::LControl);
    press(key::End);
    display.releaseKey(key::LControl);
    withShift(key::Left, 2);
    type("XY");
    EXPECT_EQ(editor->length(), kCodeTextLimit);
    EXPECT_EQ(editor->text().substr(kCodeTextLimit - 2), "XY");
}

TEST_F(CodeEditorTest, LoadingStopsAtANulAndKeepsTheCursorOnALine) {
    type("one\ntwo\nthree");
    // The length is given because a string made from the bare literal would end at the NUL, and
    // the editor would never see the part after it.
    editor->loadText(std::string("x\0y", 3));
    EXPECT_EQ(editor->text(), "x");
    EXPECT_EQ(cursor().row, 0);
    // The cursor had been at column 5 of row 2. The row is now 0, and the letter lands right after
    // the x although the line is shorter than the old column.
    type("z");
    EXPECT_EQ(editor->text(), "xz");
}

TEST_F(CodeEditorTest, ControlAPicksAGlyphToInsertAndControlTDoesNothing) {
    type("ab");
    press(key::Left);
    ctrl('t');
    EXPECT_EQ(editor->text(), "ab");
    ctrl('a');
    ASSERT_TRUE(editor->pickerOpen());
    EXPECT_NE(display.screenText().find("Insert Ascii"), std::string::npos);
    type("b");  // the picker has the keys
    EXPECT_EQ(editor->text(), "ab");
    // The typed number is the glyph's decimal code: 200 is 0xC8. The b typed before it is no digit
    // and leaves no trace in the result.
    type("200");
    press(key::Enter);
    EXPECT_FALSE(editor->pickerOpen());
    // The literal is split because a hex escape takes in all hex digits after it, so "\xC8b" would
    // be read as one escape with the b as its third digit.
    EXPECT_EQ(editor->text(),
              "a\xC8"
              "b");
    EXPECT_EQ(cursor(), (TextPosition{2, 0}));
    EXPECT_EQ(display.screenText().find("Insert Ascii"), std::string::npos);

    ctrl('a');
    press(key::Esc);
    EXPECT_FALSE(editor->pickerOpen());
    EXPECT_EQ(editor->text(),
              "a\xC8"
              "b")
        << "ESC inserts nothing";
    ctrl('a');
    type("000");
    press(key::Enter);
    EXPECT_EQ(editor->text(),
              "a\xC8"
              "b")
        << "a NUL would end the text";
    type("c");
    EXPECT_EQ(editor->text(),
              "a\xC8"
              "cb")
        << "the editor has the keys back";
}

TEST_F(CodeEditorTest, EscapeDoesNothingWithoutADialog) {
    type("#END");
    press(key::Esc);
    // ESC sends no report in this screen, and the editor goes on taking keys afterwards.
    EXPECT_TRUE(screen->codes.empty());
    type("x");
    EXPECT_EQ(editor->text(), "#ENDx");
}

TEST_F(CodeEditorTest, RemovingTheEditorWithThePickerOpenTakesThePickerAlong) {
    ctrl('a');
    ASSERT_TRUE(editor->pickerOpen());
    // The fixture's own `editor` pointer refers to a destroyed widget from here on, so the rest of
    // the test looks only at the display.
    screen->editor = screen->view->destroyChild(editor);
    display.runFrames(2);
    EXPECT_EQ(display.screenText().find("Insert Ascii"), std::string::npos);
}

// An object code dialog: the editor is the one item of the dialog, whose panel has
// both scroll bars, and ESC reports to the dialog.
class CodeEditorInDialog : public ::testing::Test {
protected:
    // Stands in for the program around the dialog: it keeps the code of each message that carries
    // arguments and destroys the dialog named in it. A message without arguments is accepted and
    // not recorded.
    struct Owner : Widget {
        bool onMessage(DisplayDevice&, Message& message) override {
            if (message.argCount() == 0) return true;
            codes.push_back(message.type());
            // The pointer is compared with the children before it is used, so a dialog that does
            // not belong to this widget is left alone.
            if (Dialog* dialog = message.popPointer<Dialog>(); dialog && hasChild(dialog))
                destroyChild(dialog);
            return true;
        }
        std::vector<int> codes;
    };

    explicit CodeEditorInDialog(std::string text = "#GO n") : code(std::move(text)) {
        buildDefaultWorld(world);
        owner = display.root().attach(std::make_unique<Owner>());
        owner->setGeometry(80, 25, 0, 0);
        owner->setViewport(80, 25, 0, 0);
        auto dialog = std::make_unique<Dialog>("Object Code");
        editor = dialog->addItem(std::make_unique<CodeEditor>(world, clipboard, 42, 16));
        d = owner->attach(std::move(dialog));
        d->show();
        editor->setNotify(d, 0);
        // The editor is bound to the string first and reloaded after that, since reload fetches
        // the text the editor shows. Focus then has to be set at both levels, the dialog in its
        // owner and the editor in the dialog, for keys to arrive at the editor.
        editor->bind(&code);
        editor->reload();
        owner->setFocus(d);
        d->setFocus(editor);
        display.runFrames(1);
    }

    HeadlessScreen display;
    World world;
    std::string clipboard;
    std::string code;
    Owner* owner = nullptr;
    Dialog* d = nullptr;
    CodeEditor* editor = nullptr;
};

TEST_F(CodeEditorInDialog, EscapeStoresTheTextAndClosesTheDialogWithTheCode) {
    display.holdKey(key::LControl);
    display.pressKey(key::End);
    // The frame must run while CONTROL is still down; otherwise the editor would see a plain End.
    display.runFrames(1);
    display.releaseKey(key::LControl);
    display.typeText(" #END");
    // Five typed characters and one frame more, as run() counts them in the other fixture.
    display.runFrames(6);
    EXPECT_EQ(code, "#GO n") << "the bound text waits for the host";
    display.pressKey(key::Esc);
    display.runFrames(2);
    EXPECT_EQ(code, "#GO n #END");
    ASSERT_EQ(owner->codes.size(), 1u);
    EXPECT_EQ(owner->codes[0], 0);
    // The dialog is gone by now, so `d` serves only as an address to look for among the children.
    EXPECT_FALSE(owner->hasChild(d));
}

}  // namespace
}  // namespace glimmor

namespace glimmor {
namespace {

// After an edit only the rows from the change down are drawn again; what the screen
// shows must be what drawing everything shows, whatever the edit did to the marks.
TEST_F(CodeEditorTest, RedrawingFromTheChangeShowsWhatAFullRedrawShows) {
    editor->loadText(
        "@Guard\n#CYCLE 3\n:loop\n#IF ANY RED Key\n\xFA#GO n\n\xFA#IF x < 5\n\xFA\xFA#SET count count + 1\n"
        "Halt! Who goes there?\n!yes;Yes\n#TAKE gems 5 #GIVE score 10\n/n/n/e?w\n#PUT n ONBLUE white Ammo\n"
        "'a comment\n#END\n");
    auto check = [&](const char* what) {
        // This has to be a copy, because the full redraw writes into the same surface. Below,
        // `full` can be a reference, as nothing is drawn while the cells are compared.
        const std::vector<Cell> partial = editor->surface.cells();
        editor->post(MessageType::Redraw);
        display.runFrames(1);
        const std::vector<Cell>& full = editor->surface.cells();
        ASSERT_EQ(partial.size(), full.size()) << what;
        // The cursor blinks in between; the surface shows the view from the scroll origin.
        const TextPosition c = cursor();
        // The cursor's column may lie past the end of its line, but it is drawn no further right
        // than the end mark, so the column is limited to the line's length.
        const int cursorColumn =
            std::clamp(c.column, 0, editor->lines()[static_cast<std::size_t>(c.row)].length());
        // Cells are stored row by row: an unscrolled cursor at column 5 of row 4 is cell 5 + 4 *
        // 59 = 241.
        const int cursorCell =
            cursorColumn - editor->scrollColumn() + (c.row - editor->scrollRow()) * editor->surface.width();
        for (std::size_t i = 0; i < full.size(); ++i)
            if (static_cast<int>(i) != cursorCell) {
                ASSERT_EQ(partial[i], full[i]) << what << ": cell " << i;
            }
    };
    // Takes a place in the view, not in the text: once the view is scrolled, row 21 here means the
    // 22nd row shown. The second frame lets the editor see the button released before keys follow.
    auto goTo = [&](int column, int row) {
        display.pointAtCell(1 + column, 1 + row);
        display.setButtons(1);
        display.runFrames(1);
        display.setButtons(0);
        display.runFrames(1);
    };
    goTo(5, 4);
    type("q");
    check("an error inside a block");
    press(key::Backspace);
    check("the error taken back");
    goTo(0, 6);
    press(key::Backspace);
    check("a block line loses one indent");
    type("\t\t");
    check("and gets two more");
    goTo(0, 7);
    type("#");
    check("a text line turned into a command");
    goTo(0, 3);
    // Column 0 of a line is the place where Backspace joins it with the line above; the newline
    // typed next splits the two at the same spot.
    press(key::Backspace);
    check("two lines joined");
    type("\n");
    check("and split again");
    goTo(0, 0);
    press(key::Del);
    check("the name line broken");
    ctrl('z');
    check("undone");
    goTo(3, 12);
    // Selects from column 3 of row 12 back to row 9, so the typed letter removes three line ends
    // at once and the rows below move up.
    withShift(key::Up, 3);
    type("x");
    check("a selection over several lines replaced");

    // The same below and right of the first view.
    display.holdKey(key::LControl);
    press(key::End);
    display.releaseKey(key::LControl);
    // The last line has 71 characters, and the thirty empty lines push it below the first view, so
    // both scroll positions leave 0.
    type(std::string(30, '\n') + "#IF x\n\t#GO q\n$" + std::string(70, 'w'));
    ASSERT_GT(editor->scrollRow(), 0);
    ASSERT_GT(editor->scrollColumn(), 0);
    check("typed while scrolled down and right");
    const int scrolledTo = editor->scrollColumn();
    // The cursor goes from column 71 to 61, well inside the view, so typing one letter there does
    // not scroll and the editor draws only from the change on.
    press(key::Left, 10);
    type("v");
    ASSERT_EQ(editor->scrollColumn(), scrolledTo);
    check("a character typed in the same view");
    press(key::Up);
    press(key::Backspace);
    check("an error mended while scrolled");
    goTo(0, 21);
    press(key::Backspace);
    check("lines joined while scrolled");
}

}  // namespace
}  // namespace glimmor

namespace glimmor {
namespace {

// Texts whose longest line times their line count is huge. Whatever the text, the
// editor's surface and its view's stay the view, and the far ends show as drawn rows.
class CodeEditorShapeTest : public CodeEditorTest {
protected:
    // Both surfaces must stay at 59 by 23 cells. Sized to the text instead, the first test below
    // would need 20,001 by 5,000 cells, about a hundred million.
    void expectViewSized() {
        EXPECT_EQ(editor->surface.width(), 59);
        EXPECT_EQ(editor->surface.height(), 23);
        EXPECT_EQ(screen->view->surface.width(), 59);
        EXPECT_EQ(screen->view->surface.height(), 23);
    }
    void ctrlPress(int scancode) {
        display.holdKey(key::LControl);
        press(scancode);
        display.releaseKey(key::LControl);
    }
    // The 59 text cells of a screen row, and whether the cursor is drawn at a column.
    std::string shownRow(int screenRow) { return display.textAt(1, screenRow, 59); }
    bool cursorAt(int screenColumn, int screenRow) {
        // The arguments are screen cells, unlike those of at(). Either cursor colour counts, since
        // the blink may be in either half when the check runs.
        const std::uint8_t a = display.cellAt(screenColumn, screenRow).attribute;
        return a == colourScheme.codeCursor || a == colourScheme.codeCursorAlt;
    }
    const std::uint8_t textLine = colourScheme.wordClassColours[5];
    const std::uint8_t textLineOnMargin =
        static_cast<std::uint8_t>((colourScheme.codeMargin & 0xf0) | (textLine & 0x0f));
    const std::string lineEnd = "\xAA";
};

TEST_F(CodeEditorShapeTest, ALineOfTwentyThousandAboveFiveThousandShortOnes) {
    std::string text(20'000, 'x');
    for (int i = 0; i < 4'999; ++i) text += "\nx";
    editor->loadText(text);
    run();
    expectViewSized();
    EXPECT_EQ(shownRow(1), std::string(59, 'x'));

    press(key::End);
    EXPECT_EQ(cursor(), (TextPosition{20'000, 0}));
    // The long line and its end mark take 20,001 columns, and the view starts 59 before that, at
    // 19,942.
    EXPECT_EQ(editor->scrollExtent(), (ScrollExtent{20'001, 5'000, 19'942, 0}));
    EXPECT_EQ(shownRow(1), std::string(58, 'x') + lineEnd);
    EXPECT_TRUE(cursorAt(59, 1));
    EXPECT_EQ(display.cellAt(1, 1), (Cell{'x', textLineOnMargin, 0}));
    EXPECT_EQ(shownRow(2), std::string(59, ' ')) << "short lines show only the margin out there";
    EXPECT_EQ(display.cellAt(30, 2), (Cell{' ', colourScheme.codeMargin, 0}));

    ctrlPress(key::End);
    EXPECT_EQ(cursor(), (TextPosition{1, 4'999}));
    // The view moves left only as far as the cursor needs. The x at column 0 stays out of view, so
    // each of the 23 rows begins with its line end.
    EXPECT_EQ(editor->scrollColumn(), 1);
    EXPECT_EQ(editor->scrollRow(), 4'977);
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(shownRow(row), lineEnd + std::string(58, ' ')) << row;
    EXPECT_TRUE(cursorAt(1, 23));
    EXPECT_EQ(display.cellAt(2, 23), (Cell{' ', colourScheme.codeArea, 0}));

    ctrlPress(key::Home);
    EXPECT_EQ(editor->scrollColumn(), 0);
    EXPECT_EQ(editor->scrollRow(), 0);
    EXPECT_EQ(shownRow(2), "x" + lineEnd + std::string(57, ' '));
    expectViewSized();
}

TEST_F(CodeEditorShapeTest, TheLargestScriptOfEmptyLinesAndOneLongLine) {
    // The newlines and the long line together are exactly the limit. The long line is row 131,000,
    // below as many empty rows.
    constexpr int kEmpty = 131'000;
    constexpr int kLong = kCodeTextLimit - kEmpty;
    editor->loadText(std::string(kEmpty, '\n') + std::string(kLong, 'x'));
    run();
    ASSERT_EQ(editor->length(), kCodeTextLimit);
    expectViewSized();

    ctrlPress(key::End);
    EXPECT_EQ(cursor(), (TextPosition{kLong, kEmpty}));
    EXPECT_EQ(editor->scrollExtent(), (ScrollExtent{kLong + 1, kEmpty + 1, kLong - 58, kEmpty - 22}));
    EXPECT_EQ(shownRow(23), std::string(58, 'x') + lineEnd);
    EXPECT_TRUE(cursorAt(59, 23));
    EXPECT_EQ(display.cellAt(1, 23), (Cell{'x', textLineOnMargin, 0}));
    EXPECT_EQ(shownRow(1), std::string(59, ' '));
    EXPECT_EQ(display.cellAt(1, 1), (Cell{' ', colourScheme.codeMargin, 0}));

    // Up to an empty line: its column 0 brings the view back to the left edge.
    press(key::Up);
    // The view keeps its rows, as the line above was already shown. Row kEmpty - 1 is drawn on
    // screen row 22, the long line still on 23.
    EXPECT_EQ(cursor().row, kEmpty - 1);
    EXPECT_EQ(editor->scrollColumn(), 0);
    EXPECT_EQ(editor->scrollRow(), kEmpty - 22);
    EXPECT_EQ(shownRow(21), lineEnd + std::string(58, ' '));
    EXPECT_EQ(shownRow(22), std::string(59, ' '))
        << "the cursor shows the blank at its own column, far right";
    EXPECT_TRUE(cursorAt(1, 22));
    EXPECT_EQ(shownRow(23), std::string(59, 'x'));
    EXPECT_EQ(display.cellAt(1, 23), (Cell{'x', textLine, 0}));

    // A click in view is a text position below the scrolled rows.
    display.pointAtCell(1 + 5, 23);
    display.setButtons(1);
    display.runFrames(1);
    display.setButtons(0);
    EXPECT_EQ(cursor(), (TextPosition{5, kEmpty}));
    type("ab");
    EXPECT_EQ(editor->length(), kCodeTextLimit) << "nothing is typed into a full text";
    expectViewSized();
}

// Scrolled down and right, the mouse, CTRL+UP/DOWN/PGUP/PGDN and the wheel of the view
// work on the rows and columns in view.
TEST_F(CodeEditorShapeTest, WhenScrolledTheMouseKeysAndWheelActOnWhatIsInView) {
    std::string text;
    // Row 40 gets 81 dashes after its six characters, which makes it 87 long; the other rows fit
    // into the view.
    for (int i = 0; i < 60; ++i)
        text += (i ? "\n" : "") + ("row " + std::to_string(i)) + (i == 40 ? std::string(81, '-') : "");
    editor->loadText(text);
    ctrlPress(key::End);
    EXPECT_EQ(cursor(), (TextPosition{6, 59}));
    EXPECT_EQ(editor->scrollRow(), 37);
    EXPECT_EQ(display.textAt(1, 1, 6), "row 37");

    struct Step {
        const char* name;
        int scancode;  // with CONTROL held
        TextPosition cursor;
        int scrollRow;
    };
    const Step steps[] = {
        {"ctrl page up: the first row in view", key::PgUp, {0, 37}, 37},
        {"ctrl page down: the end of the last row in view", key::PgDn, {6, 59}, 37},
        {"ctrl up: the view up, the cursor along to its last row", key::Up, {6, 58}, 36},
        {"ctrl down: the view down again", key::Down, {6, 58}, 37},
    };
    // The steps build on one another: the second brings the cursor back to row 59, and scrolling
    // up to 36 then leaves row 58 as the last one in view, so the cursor has to follow.
    for (const Step& step : steps) {
        ctrlPress(step.scancode);
        EXPECT_EQ(cursor(), step.cursor) << step.name;
        EXPECT_EQ(editor->scrollRow(), step.scrollRow) << step.name;
    }

    display.pointAtCell(1 + 3, 1 + 4);
    display.setButtons(1);
    display.runFrames(1);
    display.setButtons(0);
    // The fifth row of a view that starts at row 37 is row 41.
    EXPECT_EQ(cursor(), (TextPosition{3, 41}));
    press(key::Up);
    press(key::End);
    EXPECT_EQ(cursor(), (TextPosition{87, 40}));
    // Column 87 needs 88 columns with the end mark, and 88 - 59 = 29. The click further down at
    // view column 10 therefore means text column 39.
    EXPECT_EQ(editor->scrollColumn(), 29);
    EXPECT_EQ(display.textAt(1, 4, 59), std::string(58, '-') + lineEnd);
    display.pointAtCell(1 + 10, 1 + 3);
    display.setButtons(1);
    display.runFrames(1);
    display.setButtons(0);
    EXPECT_EQ(cursor(), (TextPosition{39, 40})) << "the column counts from the scrolled edge";

    // The wheel moves the view, not the cursor, and stops at the text's end.
    display.turnWheel(1);
    display.runFrames(1);
    // One notch of the wheel moves two rows, from 37 to 35. Fifty notches the other way would go
    // far past the end, and the view stops at 60 - 23 = 37.
    EXPECT_EQ(editor->scrollRow(), 35);
    EXPECT_EQ(display.textAt(1, 6, 59), std::string(58, '-') + lineEnd);
    EXPECT_EQ(cursor(), (TextPosition{39, 40}));
    display.turnWheel(-50);
    display.runFrames(1);
    EXPECT_EQ(editor->scrollRow(), 37);
    EXPECT_EQ(display.textAt(1, 4, 59), std::string(58, '-') + lineEnd);
    expectViewSized();
}

// A hundred lines under one of a hundred columns in the dialog's 42 x 16 editor.
class CodeEditorInDialogOverALongText : public CodeEditorInDialog {
protected:
    CodeEditorInDialogOverALongText() : CodeEditorInDialog(longText()) {}
    static std::string longText() {
        std::string text(100, '-');
        // The dashes are row 0, so the line with number n is row n and the text in view tells the
        // scroll position.
        for (int i = 1; i < 100; ++i) text += "\nline " + std::to_string(i);
        return text;
    }
    void clickAt(int column, int row) {
        display.pointAtCell(column, row);
        display.setButtons(1);
        display.runFrames(1);
        display.setButtons(0);
        display.runFrames(1);
    }
    // Takes a screen cell and gives its glyph only, unlike at() of the other fixture, which takes
    // a text position and gives the whole cell.
    std::uint8_t at(int column, int row) { return display.cellAt(column, row).character; }
    ScrollView& panel() { return d->panel(); }
    int left() { return d->x + panel().x; }
    int top() { return d->y + panel().y; }
    // The vertical bar is the column just right of the view, and the horizontal bar the row just
    // below it.
    int barColumn() { return left() + panel().viewWidth; }
    int barRow() { return top() + panel().viewHeight; }
};

TEST_F(CodeEditorInDialogOverALongText, ThePanelsBarsShowAndMoveTheText) {
    ASSERT_EQ(panel().viewWidth, 42);
    ASSERT_EQ(panel().viewHeight, 16);
    EXPECT_EQ(editor->surface.width(), 42);
    EXPECT_EQ(panel().surface.width(), 42) << "the panel keeps the size the dialog gave it";
    // The bars stand for the whole text: 101 columns, 100 rows.
    EXPECT_EQ(at(barColumn(), top()), 30);
    EXPECT_EQ(at(barColumn(), top() + 1), 254);
    EXPECT_EQ(at(barColumn(), top() + 2), 179);
    EXPECT_EQ(at(barColumn(), top() + 15), 31);
    EXPECT_EQ(at(left(), barRow()), 17);
    EXPECT_EQ(at(left() + 1, barRow()), 254);
    EXPECT_EQ(at(left() + 41, barRow()), 16);

    clickAt(barColumn(), top() + 15);
    EXPECT_EQ(editor->scrollRow(), 1) << "the down arrow";
    EXPECT_EQ(display.textAt(left(), top(), 6), "line 1");
    EXPECT_EQ(editor->cursor(), (TextPosition{0, 0})) << "the bar is not text";

    display.turnWheel(-25);
    display.runFrames(1);
    // Two rows for each of the 25 notches are added to the row the arrow click had reached.
    EXPECT_EQ(editor->scrollRow(), 51);
    EXPECT_EQ(display.textAt(left(), top(), 7), "line 51");
    // The thumb at 1 + floor(51 / (100 - 16) * (16 - 3)).
    EXPECT_EQ(at(barColumn(), top() + 8), 254);
    EXPECT_EQ(at(barColumn(), top() + 1), 179);

    // Cell 7 of the bar is the sixth step of the track, and 6 / 13 * 84 is about 38.8, rounded up
    // to 39.
    clickAt(barColumn(), top() + 7);
    EXPECT_EQ(editor->scrollRow(), 39) << "ceil(6 / 13 * 84)";
    EXPECT_EQ(display.textAt(left(), top(), 7), "line 39");

    // The horizontal bar, and the wheel then scrolls columns.
    clickAt(left() + 41, barRow());
    EXPECT_EQ(editor->scrollColumn(), 1);
    display.turnWheel(-2);
    display.runFrames(1);
    // The click on the right arrow gave 1, and two notches add four columns.
    EXPECT_EQ(editor->scrollColumn(), 5);
    EXPECT_EQ(editor->scrollRow(), 39);
    EXPECT_EQ(display.textAt(left(), top(), 3), "39\xAA");
    EXPECT_EQ(at(left() + 1 + 3, barRow()), 254) << "1 + floor(5 / 59 * 39)";
    EXPECT_EQ(editor->surface.width(), 42);
}

}  // namespace
}  // namespace glimmor
