/*
 * Runs the board editor inside the world editor and checks it as a user would see it. Keys go in
 * through the fixture, and the results are read from the session (mode, cursor, mask, history),
 * from the board's tiles and from the text and colours on screen. Together the tests cover the
 * sidebar, the drawing modes and their labels, which letters act in which mode, clearing a board
 * as an undoable step, and replacing the world. Several tests walk through modes one after
 * another, so each key press depends on the mode the previous ones left.
 */
#include "editors/boards/board_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor_fixture.h"
#include "support/screen_expect.h"
#include "ui/dialogs/confirm_dialog.h"

namespace glimmor::testing_editors {
namespace {

using testing_ui::At;
using testing_ui::AttrLegend;
using testing_ui::expectRows;
using testing_ui::panelLegend;

using BoardScreen = BoardEditorTest;

TEST_F(BoardScreen, SidebarShowsTitleMenuAndStatusLine) {
    // Each pair is one sidebar row of 20 columns: its text, and a letter for each column that
    // names the colour expected there in panelLegend().
    const std::vector<std::pair<std::string, std::string>> rows = {
        {" ( 0, 0 ) 1         ", "pppppppppppppppppppp"}, {" EDITOR : BOARDS    ", "pppppppppppppppppppp"},
        {"  N  New   H  Help  ", "pkkkplllppKKKpLLLLpp"}, {"  L  Load  Q  Quit  ", "pKKKpllllpkkkpllllpp"},
        {"  S  Save  W  World ", "pkkkpllllpKKKplllllp"}, {"  ---------------   ", "pp111222333222111ppp"},
        {"  B  Switch Boards  ", "pkkkplllllllllllllpp"}, {"  I  Info  Z  Clear ", "pKKKpllllpkkkplllllp"},
        {"  ---------------   ", "pp111222333222111ppp"}, {"  F1  Item          ", "pkkkkpllllpppppppppp"},
        {"  F2  Creature      ", "pKKKKpllllllllpppppp"}, {"  F3  Terrain       ", "pkkkkplllllllppppppp"},
        {"  F4  Enter Text    ", "pKKKKpllllllllllpppp"}, {"  F5  Library       ", "pkkkkpLLLLLLLppppppp"},
        {"  F6  Debug         ", "pKKKKplllllppppppppp"}, {"  ---------------   ", "pp111222333222111ppp"},
        {"    TAB    Draw     ", "pkkkkkkkkkpllllppppp"}, {"     P     Pattern  ", "pKKKKKKKKKplllllllpp"},
        {"     C     Color    ", "pkkkkkkkkkplllllpppp"}, {"  Shift+C  BG Color ", "pKKKKKKKKKpllllllllp"},
    };
    // expectRows takes texts and letters as separate lists, so the pairs are split here.
    std::vector<std::string> text;
    std::vector<std::string> letters;
    for (const auto& [t, l] : rows) {
        text.push_back(t);
        letters.push_back(l);
    }
    // The status line is written by the view's first redraw.
    frames(30);
    expectRows(driver, At{60, 0}, text, letters, panelLegend());
    // The board area around the view is the backdrop's dots, the palette and the
    // selector below the menu.
    EXPECT_EQ(driver.cell(60, 20).attribute, colourScheme.panel);
    EXPECT_EQ(driver.cell(61, 23).attribute, 0x00) << "the first colour swatch";
}

// Each case enters a mode by its key and checks both label rows, so that lighting one is seen to
// leave the other plain: F4 changes the letters of row 12 from l to L, the TAB modes those of row
// 16.
TEST_F(BoardScreen, ModeLabelsFollowSetMode) {
    struct Row {
        const char* what;
        int modifier;
        int scancode;
        DrawMode mode;
        const char* drawRow;
        const char* drawLetters;
        const char* textLetters;
    };
    const Row table[] = {
        {"TAB", 0, key::Tab, DrawMode::Draw, "    TAB    Draw     ", "pkkkkkkkkkpLLLLLLppp",
         "pKKKKpllllllllllpppp"},
        {"Shift+TAB", key::LShift, key::Tab, DrawMode::Draw2, "    TAB    Draw 2   ", "pkkkkkkkkkpLLLLLLppp",
         "pKKKKpllllllllllpppp"},
        {"Ctrl+TAB", key::LControl, key::Tab, DrawMode::Draw3, "    TAB    Draw 3   ", "pkkkkkkkkkpLLLLLLppp",
         "pKKKKpllllllllllpppp"},
        {"F4", 0, key::F4, DrawMode::EnterText, "    TAB    Draw     ", "pkkkkkkkkkpllllllppp",
         "pKKKKpLLLLLLLLLLpppp"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        // A modifier of 0 means a plain key press.
        if (row.modifier)
            with(row.modifier, row.scancode);
        else
            press(row.scancode);
        EXPECT_EQ(session().mode(), row.mode);
        expectRows(driver, At{60, 12}, {"  F4  Enter Text    "}, {row.textLetters}, panelLegend());
        expectRows(driver, At{60, 16}, {row.drawRow}, {row.drawLetters}, panelLegend());
        // TAB leaves the drawing modes, F4 the text entry.
        press(row.scancode == key::F4 ? key::F4 : key::Tab);
        // Every case has to end in Idle, because the next one starts from there.
        EXPECT_EQ(session().mode(), DrawMode::Idle);
        expectRows(driver, At{60, 16}, {"    TAB    Draw     "}, {"pkkkkkkkkkpllllllppp"}, panelLegend());
    }
}

// The labels name the mode the keys act in, also after a dialog has closed; Paste has
// its own label and shows its keys in place of the library rows while it lasts.
TEST_F(BoardScreen, ModeLabelsSurviveDialogsAndPasteShowsItsKeys) {
    // Draw 2 is chosen because its label differs from the idle one in text as well as colour, so a
    // label reset by closing a dialog would show.
    with(key::LShift, key::Tab);
    ASSERT_EQ(session().mode(), DrawMode::Draw2);
    alt('b');
    esc();
    alt('i');
    esc();
    EXPECT_EQ(session().mode(), DrawMode::Draw2);
    expectRows(driver, At{60, 16}, {"    TAB    Draw 2   "}, {"pkkkkkkkkkpLLLLLLppp"}, panelLegend());
    // Leaves Draw 2 first, and F4 then enters text entry from Idle.
    press(key::Tab);
    press(key::F4);
    alt('i');
    esc();
    expectRows(driver, At{60, 12}, {"  F4  Enter Text    "}, {"pKKKKpLLLLLLLLLLpppp"}, panelLegend());
    // Leaves text entry, so that Ctrl+V is read in Idle.
    press(key::Esc);

    // Paste starts here although the test has copied nothing before.
    driver.ctrl('v');
    ASSERT_EQ(session().mode(), DrawMode::Paste);
    const std::vector<std::string> pasteRows = {
        "  PGUP/PGDN  Block  ", "  x  Flip across    ", "  y  Flip up/down   ",
        "  z/Z  Turn         ", "  ENTER  Stamp      ", "  ESC  Drop         ",
    };
    alt('i');
    esc();
    // The six key rows take screen rows 9 to 14, where F1 to F6 are listed otherwise. The check
    // comes after a dialog has opened and closed over them.
    expectRows(driver, At{60, 9}, pasteRows, {}, panelLegend());
    expectRows(driver, At{60, 16}, {"    TAB    Paste    "}, {"pkkkkkkkkkpLLLLLLppp"}, panelLegend());
    // Dropping the paste has to bring the F key rows and the plain TAB label back.
    esc();
    ASSERT_EQ(session().mode(), DrawMode::Idle);
    expectRows(driver, At{60, 9}, {"  F1  Item          ", "  F2  Creature      "}, {}, panelLegend());
    expectRows(driver, At{60, 16}, {"    TAB    Draw     "}, {"pkkkkkkkkkpllllllppp"}, panelLegend());
}

TEST_F(BoardScreen, StatusLineShowsCursorAndBoardOrNone) {
    Board& second = addBoard(60, 25);
    show(second.id);
    // The cursor is set directly, one row short, and the key press then moves it to 18 by the
    // normal way, which also brings the status line up to date.
    at() = BoardCursor{3, 17};
    press(key::Down);
    const std::string status = "( 3, 18 ) " + std::to_string(second.id);
    // A leading space and padding fill the 20 columns: a status of 11 characters gets 8 spaces
    // after it.
    EXPECT_EQ(driver.text(60, 0, 20), " " + status + std::string(19 - status.size(), ' '));
    // No board has this id. The view accepts the switch and shows that there is none.
    show(40000);
    frames(30);
    EXPECT_EQ(driver.text(60, 0, 20), " NONE               ");
    EXPECT_TRUE(driver.shows("(NONE)"));
}

TEST_F(BoardScreen, LettersActOnlyInIdleAltInEveryMode) {
    // q in Draw does nothing, Alt+Q asks to save; Q never acts.
    press(key::Tab);
    type("q");
    EXPECT_EQ(shell()->quitDialog(), nullptr);
    alt('q');
    ASSERT_NE(shell()->quitDialog(), nullptr);
    // Opening the save question must not end the drawing mode; the same is checked for the clear
    // question below.
    EXPECT_EQ(session().mode(), DrawMode::Draw);
    esc();
    type("z");
    EXPECT_EQ(editor().clearConfirm(), nullptr);
    alt('z');
    ASSERT_NE(editor().clearConfirm(), nullptr);
    EXPECT_EQ(session().mode(), DrawMode::Draw);
    esc();
    EXPECT_EQ(editor().clearConfirm(), nullptr);
    // Back to Idle, where the small letter acts and the capital still does not.
    press(key::Tab);
    type("Q");
    EXPECT_EQ(shell()->quitDialog(), nullptr);
    type("q");
    EXPECT_NE(shell()->quitDialog(), nullptr);
    esc();
    // w and s in Idle, not in EnterText (where they are written onto the board).
    type("w");
    EXPECT_NE(shell()->worldMenu(), nullptr);
    esc();
    press(key::F4);
    // In text entry both letters go to the board, the w at (0, 0) where the cursor stands, and
    // neither the world menu nor the save dialog opens.
    type("ws");
    EXPECT_EQ(shell()->worldMenu(), nullptr);
    EXPECT_EQ(shell()->saveDialog(), nullptr);
    EXPECT_EQ(tile(0, 0).glyph, 'w');
    // With Alt the same letter is a command again, even during text entry.
    alt('s');
    EXPECT_NE(shell()->saveDialog(), nullptr);
}

TEST_F(BoardScreen, ClearBoardAsksAndYesClearsAsOneStep) {
    // The cursor starts at (4, 4), so the painted tile can be told from its untouched neighbour
    // (5, 4) after undo.
    Board& b = showNew(20, 10, 4, 4);
    press(key::Space);  // the first fixed brush
    ASSERT_EQ(tile(4, 4).glyph, 219);
    alt('z');
    ASSERT_NE(editor().clearConfirm(), nullptr);
    EXPECT_EQ(editor().clearConfirm()->title(), "Clear Board?");
    // This code is what the dialog reports on yes, and the editor clears the board in answer to
    // it.
    EXPECT_EQ(editor().clearConfirm()->yesCode(), ClearBoardConfirmed);
    // While the dialog has the keys the view does not move.
    press(key::Right);
    EXPECT_EQ(at().x, 4);
    ASSERT_NE(editor().clearConfirm(), nullptr);
    // Answering no closes the dialog and leaves the painted tile as it was.
    type("n");
    EXPECT_EQ(editor().clearConfirm(), nullptr);
    EXPECT_EQ(tile(4, 4).glyph, 219);
    // z in Idle asks as well; yes blanks every tile.
    type("z");
    ASSERT_NE(editor().clearConfirm(), nullptr);
    type("y");
    EXPECT_EQ(editor().clearConfirm(), nullptr);
    // The whole board is checked, 200 tiles, not only the painted one.
    for (const Tile& t : b.tiles()) {
        ASSERT_EQ(t.kind, 0);
        ASSERT_EQ(t.glyph, 0);
        ASSERT_EQ(t.colour, 0);
        ASSERT_EQ(t.object, nullptr);
    }
    EXPECT_EQ(b.objectCount(), 0);
    // Clearing was a step of its own: undo brings the painted tile back, redo clears again.
    driver.ctrl('z');
    // One undo restores the board as it was before clearing. Had painting and clearing shared a
    // step, the glyph 219 would be gone too.
    EXPECT_EQ(tile(4, 4).glyph, 219);
    // This tile was not painted, so undo gives it back the kind it had on the new board.
    EXPECT_EQ(tile(5, 4).kind, kindByte(BuiltinKind::Empty));
    driver.ctrl('y');
    EXPECT_EQ(tile(4, 4).kind, 0);
    EXPECT_EQ(tile(5, 4).kind, 0);
}

// Neither key may open a dialog, move the focus or change the mode. The child count of 3 shows
// that nothing was attached to the editor.
TEST_F(BoardScreen, HelpAndDebugAreLabelsOnly) {
    press(key::F6);
    alt('h');
    EXPECT_EQ(editor().focus(), nullptr);
    EXPECT_EQ(shell()->focus(), &editor());
    EXPECT_EQ(session().mode(), DrawMode::Idle);
    EXPECT_EQ(editor().children().size(), 3u);
    // A result of a slot that holds no dialog changes nothing.
    editor().post(Message(BoardChosen).pushInt(99));
    // The posted message is handled in a frame, so one has to run before the board id is checked.
    frames();
    EXPECT_EQ(session().boardId(), 1);
}

TEST_F(BoardScreen, LoadingAnotherWorldLetsGoOfTheOldBoards) {
    // Cursor, painted tile and mask all belong to a board that is about to go, and each would be a
    // leftover if it survived.
    showNew(240, 100, 100, 50);
    press(key::Space);
    type("x");
    ASSERT_TRUE(session().mask().any());
    World fresh;
    buildDefaultWorld(fresh);
    world().takeContentFrom(fresh);
    // Called after the content has been exchanged, so that the editor picks its board, number 1,
    // from the new world.
    editor().worldReplaced();
    EXPECT_EQ(session().boardId(), 1);
    EXPECT_FALSE(session().mask().any());
    EXPECT_EQ(steps(), 1) << "a fresh history for the board shown";
    EXPECT_EQ(at().x, 0);
    press(key::Right);
    // The new history holds only its first entry, so undo has nothing to take back: the cursor
    // stays at 1 and no step of the old board returns.
    driver.ctrl('z');
    EXPECT_EQ(at().x, 1);
    EXPECT_EQ(driver.text(60, 0, 12), " ( 1, 0 ) 1 ");
}

}  // namespace
}  // namespace glimmor::testing_editors
