/*
 * Drives the board editor's dialogs with simulated keys and checks three things: what the screen
 * draws, what the object or tile then holds, and how many undo steps were added. A test shows a
 * new board first, usually places a library kind at the cursor, and then opens a dialog, since the
 * dialogs work on whatever the cursor stands on. Param and direction fields write to the object as
 * keys arrive, while the code dialog stores its text on closing and the glyph dialog changes the
 * board only when applied. ESC therefore keeps the first two kinds of change but drops a pending
 * glyph.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor_fixture.h"
#include "support/screen_expect.h"
#include "ui/code_editor/code_editor.h"
#include "ui/dialogs/dialog.h"
#include "ui/widgets/choice_field.h"
#include "world/game_object.h"
#include "world/object_type.h"
#include "world/tile.h"

namespace glimmor::testing_editors {
namespace {

using testing_ui::At;
using testing_ui::AttrLegend;
using testing_ui::dialogLegend;
using testing_ui::expectRows;
using testing_ui::readable;

class ObjectDialogs : public BoardEditorTest {
protected:
    // A library kind placed at the cursor as the library does it: params halved, one
    // undo step.
    GameObject& place(const char* kind) {
        const ObjectType* type = world().findType(kind);
        EXPECT_NE(type, nullptr) << kind;
        Tile& under = *board().tileAt(at().x, at().y);
        // With true as the last argument, the Bear's prototype Sensitivity of 8 arrives on the
        // board as 4, the starting value the tests below count from.
        board().placeBrush(*type, under, at().x, at().y, true);
        // The edit is recorded and the driver settles before returning, so a test that reads
        // steps() afterwards starts from a count that already includes the placing.
        session().edited();
        driver.untilIdle();
        return *under.object;
    }
    Tile& cursorTile() { return *board().tileAt(at().x, at().y); }
    // The editor's open dialog: its focus target.
    Dialog* dialog() { return dynamic_cast<Dialog*>(editor().focus()); }
    // The fallback text makes a title check fail with a readable message instead of dereferencing
    // null when no dialog is open.
    std::string dialogTitle() { return dialog() ? dialog()->title() : "(none)"; }
    void ctrlEnter() { with(key::LControl, key::Enter); }
};

// B and E: the glyph cells of the object and of the empty tile under it, in their own colours.
AttrLegend objectLegend(const GameObject& object) {
    AttrLegend legend = dialogLegend();
    legend.push_back({'F', colourScheme.fieldActive});
    legend.push_back({'G', colourScheme.fieldSeparatorActive});
    legend.push_back({'B', object.colour});
    // A default-built Tile supplies the expected colour, so the legend fits only an object that
    // stands on empty terrain.
    legend.push_back({'E', Tile{}.colour});
    return legend;
}

TEST_F(ObjectDialogs, BearShowsItsSensitivityBoundedByThePrototype) {
    showNew(20, 10, 4, 4);
    GameObject& bear = place("Bear");
    // Checked first because the key counts further down rely on a start of 4.
    ASSERT_EQ(bear.params.value("Sensitivity"), 4);
    enter();
    EXPECT_EQ(dialogTitle(), "Bear");
    expectRows(driver, At{19, 8},
               {
                   "  Bear                ",
                   "                      ",
                   " Sensitivity 4/8      ",
                   "                      ",
                   " \x99    char and color  ",
                   "                      ",
                   "  tile under object   ",
               },
               {
                   "tttttttttttttttttttttt",
                   "bbbbbbbbbbbbbbbbbbbbbb",
                   "bbbbbbbbbbbbbFGFFFFFFb",
                   "bbbbbbbbbbbbbbbbbbbbbb",
                   "bBbEbIiIIIIIIIIIIIIIIb",
                   "bbbbbbbbbbbbbbbbbbbbbb",
                   "bIiIIIIIIIIIIIIIIIIIIb",
               },
               objectLegend(bear));
    expectRows(
        driver, At{60, 1},
        {"  ESC  Exit         ", "                    ", "  UP/DOWN           ", " Change field       ",
         "                    ", "  ENTER             ", " Modify selected    ", "                    ",
         "  TILDE             ", " Show/Hide Dialog   "});

    // The prototype's 8 is the most the field takes.
    repeat(6, key::Right);
    // Six steps up from 4 would give 10, so the last two must have no effect.
    EXPECT_EQ(bear.params.value("Sensitivity"), 8);
    // The dialog's corner is at column 19, row 8, and the field begins 13 columns and 2 rows in,
    // hence 32 and 10. Reading all eight cells also checks the blanks after the number.
    EXPECT_EQ(driver.text(32, 10, 8), "8/8     ");
    // Ten steps down from 8 are two more than needed, which shows that the value stops at 0 and
    // does not go negative.
    repeat(10, key::Left);
    EXPECT_EQ(bear.params.value("Sensitivity"), 0);
}

TEST_F(ObjectDialogs, ParamsTheTypeDoesNotDefineOrWithLongNamesKeepTheRowWidth) {
    showNew(20, 10, 4, 4);
    GameObject& bear = place("Bear");
    bear.params.set("Leftover", 300);
    // One margin, 16 characters of name, a blank, 3 cells of field and the right margin make 22
    // columns. Three cells hold only the start of "2/255", which is why the row reads "2/2".
    bear.params.set("AVeryLongParameterName", 2);
    enter();
    ASSERT_NE(dialog(), nullptr);
    // Not defined by the type: bounded by 255 (the number starts out of range and is shown as it is).
    EXPECT_TRUE(driver.shows(" Leftover 300/255   ")) << "\n" << readable(driver.row(10));
    // Cut to 16 characters, the field keeps 3 cells; the dialog is no wider than the Bear's own.
    EXPECT_TRUE(driver.shows(" AVeryLongParamet 2/2 "));
    // The two literals join into 17 characters, one more than the cut allows, so this fails if the
    // name is cut even one character late.
    EXPECT_FALSE(
        driver.shows("AVeryLongParame"
                     "te"));
    EXPECT_EQ(dialog()->surface.width(), 22);
    // The rows are 22 columns wide, so an item may end at column 21 at the latest, which leaves
    // the last column as margin.
    for (const auto& item : dialog()->panel().children())
        EXPECT_LE(item->x + item->viewWidth, 21) << "an item reaches past the rows of the glyph cells";
}

TEST_F(ObjectDialogs, AnObjectOfNoKnownTypeShowsNoParamRows) {
    showNew(20, 10, 4, 4);
    GameObject& bear = place("Bear");
    // Only the name changes, yet the param rows disappear: the type is found by the object's name,
    // not by its kind byte.
    bear.name = "Grizzly";
    enter();
    EXPECT_EQ(dialogTitle(), "Grizzly");
    EXPECT_FALSE(driver.shows("Sensitivity"));
    EXPECT_TRUE(driver.shows(" \x99    char and color "));
    // The param is merely not shown; opening the dialog must not drop it from the object.
    EXPECT_EQ(bear.params.value("Sensitivity"), 4);
}

TEST_F(ObjectDialogs, PassageDestinationIsAtLeastTheFirstBoard) {
    Board& cave = addBoard(10, 10);
    cave.name = "Cave";
    struct Case {
        int stored;
        int shown;
        const char* name;
    };
    // Board 1 is the title screen and the lowest destination. The stored 0 and -3 both have to
    // come out as 1, while 1 and the cave's own id stay as they are.
    for (const Case& c : {Case{0, 1, "Title Screen"}, Case{-3, 1, "Title Screen"}, Case{1, 1, "Title Screen"},
                          Case{cave.id, cave.id, "Cave"}}) {
        SCOPED_TRACE(c.stored);
        showNew(20, 10, 4, 4);
        GameObject& passage = place("Passage");
        passage.params.set("Board", c.stored);
        enter();
        // Read from the object, not from the screen: opening the dialog already replaces a stored
        // number that is too low, before any further key.
        EXPECT_EQ(passage.params.value("Board"), c.shown);
        ASSERT_NE(dialog(), nullptr);
        // The label on its own row, the board's name on the next.
        const int row = dialog()->y + 2;
        EXPECT_EQ(driver.text(dialog()->x + 1, row, 12), "Destination ");
        // Padding the name and cutting it to 19 characters compares the whole field, so "Cave"
        // must be followed by 15 blanks.
        EXPECT_EQ(driver.text(dialog()->x + 1, row + 2, 19), (c.name + std::string(19, ' ')).substr(0, 19));
        esc();
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(ObjectDialogs, PassageDestinationIsChosenInSelectBoard) {
    Board& cave = addBoard(10, 10);
    cave.name = "Cave";
    showNew(20, 10, 4, 4);
    GameObject& passage = place("Passage");
    enter();
    enter();  // the destination field opens "Select Board" on the title screen's row
    ASSERT_TRUE(driver.shows("Select Board"));
    press(key::Down);
    enter();
    EXPECT_FALSE(driver.shows("Select Board"));
    // The passage stores the board's id, while the field shows its name.
    EXPECT_EQ(passage.params.value("Board"), cave.id);
    EXPECT_TRUE(driver.shows(" Cave "));
    // ESC closes the passage dialog without taking back the destination, because the choice was
    // written when it was made.
    esc();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(passage.params.value("Board"), cave.id);
}

TEST_F(ObjectDialogs, SelectBoardFromAPassageKeepsTheBoardHoldingIt) {
    Board& shown = showNew(20, 10, 4, 4);
    GameObject& passage = place("Passage");
    enter();
    enter();  // "Select Board" on the title screen's row; the next row is the shown board
    press(key::Down);
    // The dialog underneath is still editing a passage that this board holds, so deleting the
    // board would take that object away from under it.
    press(key::Del);
    EXPECT_FALSE(driver.shows("Delete Board?"));
    EXPECT_TRUE(driver.shows("The board being edited cannot be deleted."));
    // Closes the message, so that the next keys reach the board list again.
    enter();
    press(key::Up);
    press(key::Del);
    EXPECT_TRUE(driver.shows("Delete Board?")) << "another board may go";
    // Three ESCs close three layers in turn: the delete question, "Select Board" and the passage
    // dialog. Nothing has been deleted on the way.
    esc();
    esc();
    esc();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(world().boardById(shown.id), &shown);
    EXPECT_EQ(cursorTile().object, &passage);
}

TEST_F(ObjectDialogs, DirectionChoiceTurnsTheGlyphAtOnce) {
    struct Case {
        const char* kind;
        std::vector<int> keys;
        int direction;
        const char* shown;
        int glyph;
    };
    // A new object faces North, direction 0, so each Right adds one. The Pusher's West case
    // presses Right four times where three would do, which shows that the choice stops at its last
    // entry and does not wrap round to North.
    const std::vector<Case> cases = {
        {"Pusher", {key::Right}, 1, "South", 31},
        {"Pusher", {key::Right, key::Right}, 2, "East", 16},
        {"Pusher", {key::Right, key::Right, key::Right, key::Right}, 3, "West", 17},
        {"Pusher", {key::Right, key::Left}, 0, "North", 30},
        {"Transporter", {key::Right, key::Right, key::Right}, 3, "West", '('},
        {"Transporter", {key::Right}, 1, "South", 'v'},
        {"Transporter", {key::Right, key::Right}, 2, "East", ')'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.shown);
        showNew(20, 10, 4, 4);
        GameObject& object = place(c.kind);
        enter();
        for (int scancode : c.keys) press(scancode);
        EXPECT_EQ(object.params.value("Direction"), c.direction);
        EXPECT_EQ(object.glyph, c.glyph);
        EXPECT_TRUE(driver.shows(std::string(" Direction ") + c.shown));
        // The object's glyph cell follows; the board shows the glyph once the dialog closes.
        ASSERT_NE(dialog(), nullptr);
        // Below the title row and a blank row stands the Direction row at offset 2, then another
        // blank row, then the glyph cell at offset 4.
        const int cellRow = dialog()->y + 4;
        EXPECT_EQ(driver.cell(dialog()->x + 1, cellRow).character, c.glyph) << readable(driver.row(cellRow));
        esc();
        // The cursor tile 4, 4 is drawn at screen cell 24, 11, as the 20 x 10 board is shown with
        // its corner at 20, 7.
        EXPECT_EQ(driver.cell(20 + 4, 7 + 4).character, c.glyph);
    }
}

TEST_F(ObjectDialogs, DirectionOfAKindWithoutDirectionGlyphsKeepsItsGlyph) {
    showNew(20, 10, 4, 4);
    GameObject& duplicator = place("Duplicator");
    const std::uint8_t glyph = duplicator.glyph;
    enter();
    // Steps down until a choice field is selected. The limit of three steps keeps a dialog without
    // such a field from looping for ever.
    for (int i = 0; i < 3 && !dynamic_cast<ChoiceField*>(dialog()->selected()); ++i) press(key::Down);
    press(key::Right);
    EXPECT_TRUE(driver.shows(" Direction South "));
    EXPECT_EQ(duplicator.params.value("Direction"), 1);
    // The param has changed to 1, but this kind has no glyph per direction, so the glyph recorded
    // before the dialog opened must still be there.
    EXPECT_EQ(duplicator.glyph, glyph);
}

TEST_F(ObjectDialogs, FiringTypeIsAChoiceWithoutFollower) {
    showNew(20, 10, 4, 4);
    GameObject& tiger = place("Tiger");
    const std::uint8_t glyph = tiger.glyph;
    enter();
    EXPECT_TRUE(driver.shows(" Firing Type Bullets "));
    // The rows stand in the order of the param table: walk down to the choice.
    for (int i = 0; i < 3 && !dynamic_cast<ChoiceField*>(dialog()->selected()); ++i) press(key::Down);
    press(key::Right);
    // The two blanks after "Stars" cover the end of the longer "Bullets", so letters left behind
    // by the former choice would fail the check.
    EXPECT_TRUE(driver.shows(" Firing Type Stars   "));
    EXPECT_EQ(tiger.params.value("FiringType"), 1);
    EXPECT_EQ(tiger.glyph, glyph);
}

TEST_F(ObjectDialogs, ScriptedObjectNameRefusesSpacesAndEditCodeOpensTheCodeDialog) {
    showNew(20, 10, 4, 4);
    GameObject& object = place("Object");
    ASSERT_EQ(object.kind, kindByte(BuiltinKind::Object));
    enter();
    EXPECT_TRUE(driver.shows(" edit code "));
    EXPECT_TRUE(driver.shows(" Name Object "));
    press(key::Down);
    enter();  // start editing the name
    // One Del for each letter of "Object", which works because editing starts with the cursor in
    // front of the name.
    for (int i = 0; i < 6; ++i) press(key::Del);
    type("my door");
    enter();  // keep it
    EXPECT_EQ(object.name, "mydoor");

    // The letter acts as the shortcut of "edit code" only because ENTER has ended the editing of
    // the name; before that it would be typed into the field.
    type("e");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), "mydoor");
    // Two levels of focus: the editor's focus is the dialog, and the dialog's own focus is the
    // text view inside it.
    auto* code = dynamic_cast<CodeEditor*>(dialog()->focus());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->viewWidth, 42);
    EXPECT_EQ(code->viewHeight, 16);
    EXPECT_TRUE(object.hasCode()) << "an object without code gets an empty text";
    expectRows(
        driver, At{60, 1},
        {"  ESC  Exit         ", "                    ", "  TILDE             ", " Show/Hide Dialog   ",
         "                    ", "  INS               ", " Toggle Insert      ", "                    ",
         "  CTRL+A            ", " Insert Ascii       "});
    type("'hi");
    EXPECT_EQ(object.code, "") << "the text is stored when the dialog closes";
    // ESC is what stores the text here, unlike in the glyph dialog, where it cancels.
    press(key::Esc, 27);
    EXPECT_EQ(object.code, "'hi");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(driver.text(61, 1, 15), "EDITOR : BOARDS");
}

TEST_F(ObjectDialogs, CodeDialogShowsALongTextInItsViewWithAScrollBar) {
    showNew(20, 10, 4, 4);
    GameObject& object = place("Object");
    std::string text;
    // Thirty numbered lines are more than the 16 rows of the view, so the text has to scroll, and
    // each row can be told by its number.
    for (int i = 0; i < 30; ++i) text += "#say line " + std::to_string(i) + "\n";
    object.code = text;
    enter();
    type("e");
    expectRows(driver, At{8, 3},
               {
                   "  Object" + std::string(36, ' '),
                   std::string(44, ' '),
                   " #say line 0\xAA" + std::string(30, ' ') + "\x1E",
                   " #say line 1\xAA" + std::string(30, ' ') + "\xFE",
                   " #say line 2\xAA" + std::string(30, ' ') + "\xB3",
               });
    expectRows(driver, At{8, 20},
               {" #say line 15\xAA" + std::string(29, ' ') + "\x1F", std::string(44, ' ')});
    // The wheel scrolls the text under the bar.
    driver.pointAt(20, 10).wheel(2);
    EXPECT_NE(driver.text(9, 5, 12), "#say line 0\xAA");
}

TEST_F(ObjectDialogs, CodeDialogEditorUndoesOverwritesAndPicksGlyphs) {
    showNew(20, 10, 4, 4);
    GameObject& object = place("Object");
    object.code = "'old";
    enter();
    type("e");
    // This pointer is used only while the code dialog stays open; after the closing ESC the test
    // reads object.code instead.
    auto* code = dynamic_cast<CodeEditor*>(dialog()->focus());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text(), "'old");
    // The cursor starts in front of the text, so the letter lands before the old code.
    type("x");
    EXPECT_EQ(code->text(), "x'old");
    // Undo and redo act on the text in the view here, not on the steps of the board.
    driver.ctrl('z');
    EXPECT_EQ(code->text(), "'old");
    driver.ctrl('y');
    EXPECT_EQ(code->text(), "x'old");
    press(key::Insert);
    EXPECT_TRUE(code->overwriteMode());
    // The cursor stands after the x, so overwriting replaces the quote: "x'old" becomes "xyold"
    // and keeps its length.
    type("y");
    EXPECT_EQ(code->text(), "xyold");

    // While the picker has the keys the board editor's own keys wait.
    driver.ctrl('a');
    ASSERT_TRUE(code->pickerOpen());
    // On the board these keys lead to the clear question, the save dialog, the quit dialog and the
    // world menu, so all four are checked for having stayed closed.
    for (char letter : {'z', 's', 'q', 'w'}) alt(letter);
    EXPECT_EQ(editor().clearConfirm(), nullptr);
    EXPECT_EQ(shell()->saveDialog(), nullptr);
    EXPECT_EQ(shell()->quitDialog(), nullptr);
    EXPECT_EQ(shell()->worldMenu(), nullptr);
    // One ESC closes the picker, the next the code dialog.
    press(key::Esc, 27);
    EXPECT_FALSE(code->pickerOpen());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->focus(), code);
    EXPECT_EQ(code->text(), "xyold");
    // The picked glyph is inserted at the cursor.
    driver.ctrl('a');
    type("065");
    enter();
    EXPECT_FALSE(code->pickerOpen());
    // Insert was pressed only once, so typing still overwrites, but a picked glyph is inserted all
    // the same: the o stays, where overwriting would have given "xyAld".
    EXPECT_EQ(code->text(), "xyAold");
    press(key::Esc, 27);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(object.code, "xyAold");
    alt('z');
    EXPECT_NE(editor().clearConfirm(), nullptr) << "the keys are the editor's again";
}

TEST_F(ObjectDialogs, CtrlEnterOnAnEmptyTileEditsTheTileAndPicksItAsBrush) {
    showNew(20, 10, 4, 4);
    ctrlEnter();
    EXPECT_EQ(dialogTitle(), "Tile");
    EXPECT_EQ(driver.text(60, 1, 20), "  ESC  Cancel       ");
    type("065");
    press(key::Tab);
    // A step right adds 1 to the colour and a step down adds 16, so 14 and 1 steps from colour 0
    // make 0x1E.
    repeat(14, key::Right);
    press(key::Down);
    EXPECT_EQ(editor().editColour, 0x1E);
    EXPECT_EQ(cursorTile().glyph, 32) << "the tile changes only when applied";
    enter();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(cursorTile().glyph, 65);
    EXPECT_EQ(cursorTile().colour, 0x1E);
    EXPECT_EQ(driver.cell(20 + 4, 7 + 4).character, 65);
    // The applied tile becomes a brush in the first slot after the fixed ones.
    const ObjectType& newest = brushes().slot(BrushSlots::kFixedSlots);
    EXPECT_EQ(newest.glyph, 65);
    EXPECT_EQ(newest.colour, 0x1E);

    // ESC leaves the tile as it was.
    ctrlEnter();
    type("066");
    esc();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(cursorTile().glyph, 65);
}

TEST_F(ObjectDialogs, GlyphButtonsEditTheObjectOrTheTerrainUnderIt) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* title;
        bool objectChanges;
    };
    // The comma operator runs the key presses from left to right within one expression. The last
    // case shows that Ctrl+ENTER goes straight to the object's glyph when the tile has one.
    const std::vector<Case> cases = {
        {"char and color", [this] { enter(), type("c"); }, "Bear", true},
        {"tile under object", [this] { enter(), type("t"); }, "Tile", false},
        {"Ctrl+ENTER", [this] { ctrlEnter(); }, "Bear", true},
    };
    const ObjectType& water = *world().findType("Water");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showNew(20, 10, 4, 4);
        // The terrain is set before the Bear is placed, so the Bear stands on Water and the two
        // glyphs can be told apart.
        Tile& under = cursorTile();
        under.kind = water.kind;
        under.glyph = water.glyph;
        under.colour = water.colour;
        GameObject& bear = place("Bear");
        c.open();
        EXPECT_EQ(dialogTitle(), c.title);
        // The dialog starts from the look of the thing it edits, so the editor's glyph and colour
        // show which of the two was picked.
        EXPECT_EQ(editor().editGlyph, c.objectChanges ? bear.glyph : water.glyph);
        EXPECT_EQ(editor().editColour, c.objectChanges ? bear.colour : water.colour);
        type("067");
        enter();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(bear.glyph, c.objectChanges ? 67 : 153);
        EXPECT_EQ(under.glyph, c.objectChanges ? water.glyph : 67);
        // Applying a glyph to the terrain changes its look only; it remains Water by kind.
        EXPECT_EQ(under.kind, water.kind);
        EXPECT_EQ(cursorTile().object, &bear);
    }
}

TEST_F(ObjectDialogs, ADialogThatChangedTheBoardIsOneUndoStep) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        int newSteps;
    };
    // In the last case the param change is recorded when the tile dialog takes over from the
    // Bear's, and the applied glyph is a second step. A dialog that changed nothing must add none.
    const std::vector<Case> cases = {
        {"params changed", [this] { enter(), press(key::Right), esc(); }, 1},
        {"nothing changed", [this] { enter(), esc(); }, 0},
        {"glyph applied", [this] { enter(), type("c"), type("070"), enter(); }, 1},
        {"glyph cancelled", [this] { ctrlEnter(), type("070"), esc(); }, 0},
        {"param then tile glyph", [this] { enter(), press(key::Right), type("t"), type("070"), enter(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showNew(20, 10, 4, 4);
        place("Bear");
        const int before = steps();
        c.edit();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(steps() - before, c.newSteps);
        // With no new step, Ctrl+Z would take back the placing of the Bear itself and leave no
        // object to look at.
        if (c.newSteps == 0) continue;
        for (int i = 0; i < c.newSteps; ++i) driver.ctrl('z');
        // Fetched again through the tile, so the check does not depend on the object placed
        // earlier surviving the undo.
        const GameObject& restored = *cursorTile().object;
        EXPECT_EQ(restored.params.value("Sensitivity"), 4);
        EXPECT_EQ(restored.glyph, 153);
        EXPECT_EQ(cursorTile().glyph, 32);
    }
}

TEST_F(ObjectDialogs, CodeDialogEditIsOneUndoStep) {
    showNew(20, 10, 4, 4);
    GameObject& object = place("Object");
    object.code = "";
    // Giving the object its empty text is recorded as a step of its own, so the count taken next
    // covers only what the dialog does.
    session().edited();
    const int before = steps();
    enter();
    type("e");
    type("'x");
    press(key::Esc, 27);
    EXPECT_EQ(steps() - before, 1);
    // One undo takes back both typed characters, since the dialog's whole edit is a single step.
    driver.ctrl('z');
    EXPECT_EQ(cursorTile().object->code, "");
}

TEST_F(ObjectDialogs, OpenersDoNothingWithoutAnObject) {
    showNew(20, 10, 4, 4);
    // The openers are called directly because ENTER on an empty tile takes another path, as the
    // end of this test shows.
    editor().openObjectProperties();
    editor().openCodeDialog();
    editor().openGlyphDialog(true);
    driver.untilIdle();
    EXPECT_EQ(dialog(), nullptr);
    editor().editGlyph = 90;
    // True selects the object, and there is none, so the 90 must not end up on the terrain
    // instead.
    editor().applyGlyphDialog(true);
    EXPECT_EQ(cursorTile().glyph, 32);
    // ENTER on an empty tile picks it as brush, without a dialog.
    enter();
    EXPECT_EQ(dialog(), nullptr);
}

}  // namespace
}  // namespace glimmor::testing_editors
