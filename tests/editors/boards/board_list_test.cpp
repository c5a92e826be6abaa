/*
 * Runs the "Switch Boards" list and the board info dialog from the keyboard: switching, inserting,
 * moving, deleting, saving and loading boards, and editing a board's fields and exits. A test sets
 * up boards in the fixture's world, opens the list on a chosen row, presses keys, then checks the
 * world, the screen cells or the files in a temporary folder. Row 0 is "(None)", so the board at
 * index i stands on row i + 1, and much of the arithmetic below rests on that. Prompts opened from
 * the list take its focus and hand it back when they close.
 */
#include "editors/boards/board_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor_fixture.h"
#include "support/file_bytes.h"
#include "support/screen_expect.h"
#include "support/temp_dir.h"
#include "world/ids.h"
#include "world/resource_files.h"
#include "world/resource_stream.h"

namespace glimmor::testing_editors {
namespace {

using testing_ui::At;
using testing_ui::AttrLegend;
using testing_ui::expectRows;
using testing_world::FileBytes;

// Where "Switch Boards" shows its list on the screen.
constexpr At kListAt{9, 4};
// Expected rows and their attribute strings are both made this long, so the comparison covers the
// blank cells after a name too.
constexpr int kListWidth = 42;
constexpr const char* kRefusalText = "The board being edited cannot be deleted.";

class BoardListTest : public BoardEditorTest {
protected:
    // The list of the open "Switch Boards", or null.
    BoardList* list() {
        // Walks from the editor's focus to the dialog and from there to the list. A prompt of the
        // list is held as the list's own focus, so the list is still found while a prompt is open.
        Widget* dialog = editor().focus();
        return dialog ? dynamic_cast<BoardList*>(dialog->focus()) : nullptr;
    }
    // "Switch Boards" with the row selected (0 is "(None)").
    BoardList& openOnRow(int row) {
        alt('b');
        EXPECT_NE(list(), nullptr);
        // The list opens on the row of the board in view, so the selection is first taken up to
        // row 0 and then down by `row` steps. The row has to exist, or the check below fails.
        repeat(list()->selected(), key::Up);
        repeat(row, key::Down);
        EXPECT_EQ(list()->selected(), row);
        return *list();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        // In list order without "(None)": entry 0 is the name on row 1.
        for (int i = 0; i < world().boards.count(); ++i) out.push_back(world().boards.at(i)->name);
        return out;
    }
    // Ids are copied out, so the result can still be compared after boards have been moved, added
    // or deleted.
    std::vector<int> ids() {
        std::vector<int> out;
        for (int i = 0; i < world().boards.count(); ++i) out.push_back(world().boards.at(i)->id);
        return out;
    }
    // Boards "B" and "C" after the title board, renamed "A".
    void threeBoards() {
        world().boards.at(0)->name = "A";
        addBoard(10, 10).name = "B";
        addBoard(10, 10).name = "C";
    }
    // In an open name prompt: the name field edited, its old text deleted when asked,
    // `text` typed in front, and the prompt's button pressed.
    void editNameAndPress(const std::string& text, int deleteCount) {
        // The first ENTER starts editing with the cursor before the old text, so Del eats the old
        // name from its front and the typed text lands ahead of what is left. The second ENTER
        // ends the edit, and Down then goes to the button. With "../" and no deletion, "Title
        // Screen" becomes "../Title Screen".
        enter();
        repeat(deleteCount, key::Del);
        type(text);
        enter();
        press(key::Down);
        enter();
    }
    std::filesystem::path resources() { return dir.path() / "resources"; }
    // Writes the bytes as given, without the board encoder, so that a test can put down files the
    // encoder would not produce.
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(resources());
        std::ofstream out(resources() / (name + ".gboard"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // "Load Board" on the only file of the folder.
    void loadOnlyFile() {
        // Needs the list open and a single file in the folder, since ENTER takes the entry that is
        // selected at the start. A failed ASSERT leaves this helper but not the test that called
        // it.
        type("l");
        ASSERT_NE(list()->loadDialog(), nullptr);
        enter();
        frames(3);
        EXPECT_EQ(list()->loadDialog(), nullptr);
    }
};

std::string row(const std::string& name) {
    // The name must not be longer than the row: the subtraction is unsigned and would wrap round
    // to a huge count.
    return name + std::string(kListWidth - name.size(), ' ');
}

AttrLegend listLegend() {
    // The scheme is read at each call, so the letters stand for the colours in use when the rows
    // are compared.
    return {{'e', colourScheme.listEntry}, {'s', colourScheme.listSelected}};
}

TEST_F(BoardListTest, FreshWorldShowsNoneAndTheTitleBoardSelectedAndKeepsItsLastBoard) {
    alt('b');
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(driver.shows("Switch Boards"));
    expectRows(driver, kListAt, {row("(None)"), row("Title Screen")},
               {std::string(kListWidth, 'e'), std::string(kListWidth, 's')}, listLegend());
    // With one board in the world neither key brings up the confirmation; the "(None)" row does
    // not count as a board.
    for (int scancode : {key::Del, key::Backspace}) {
        press(scancode);
        EXPECT_EQ(list()->deleteDialog(), nullptr);
    }
    EXPECT_EQ(world().boards.count(), 1);
    // Two boards: the confirmation comes, and "&yes" deletes the selected one.
    const int added = addBoard(10, 10).id;
    esc();
    openOnRow(2);
    press(key::Del);
    ASSERT_NE(list()->deleteDialog(), nullptr);
    type("y");
    EXPECT_EQ(world().boardById(added), nullptr);
    EXPECT_EQ(list()->selected(), 1) << "the selection is clamped to the remaining rows";
    expectRows(driver, kListAt, {row("(None)"), row("Title Screen")},
               {std::string(kListWidth, 'e'), std::string(kListWidth, 's')}, listLegend());
}

// Names need not be unique. ENTER on row 2 has to open the second "Twin" by its id, where a search
// by name would find the first.
TEST_F(BoardListTest, BoardsOfOneNameAreToldApartByTheirRows) {
    world().boards.at(0)->name = "Twin";
    const int second = addBoard(10, 10).id;
    world().boardById(second)->name = "Twin";
    openOnRow(2);
    const std::string e(kListWidth, 'e');
    const std::string s(kListWidth, 's');
    expectRows(driver, kListAt, {row("(None)"), row("Twin"), row("Twin")}, {e, e, s}, listLegend());
    enter();
    EXPECT_EQ(session().boardId(), second);
}

TEST_F(BoardListTest, InsertAddsEveryShapeAfterTheSelectedBoard) {
    // Each pass inserts below row 1, so the newest board is at index 1 and the earlier ones move
    // down. After pass `shape` the world holds the title board and shape + 1 new ones, which makes
    // shape + 2.
    for (int shape = 0; shape < 8; ++shape) {
        const BoardShape& expected = kBoardShapes[shape];
        SCOPED_TRACE(expected.name);
        openOnRow(1);
        // Read before the insert, because the prompt offers "Board" and this number as the name
        // and the new board then takes it as its id.
        const int nextId = peekBoardId();
        press(key::Insert);
        ASSERT_NE(list()->shapeDialog(), nullptr);
        EXPECT_EQ(list()->itemName(), "Board" + std::to_string(nextId));
        // Down goes from the name to the shape field, where each Right steps one shape further
        // from the first.
        press(key::Down);
        repeat(shape, key::Right);
        // The choice is cut to its field's 10 cells.
        EXPECT_TRUE(driver.shows("Shape " + std::string(expected.name).substr(0, 10)));
        type("i");  // "&insert board"
        EXPECT_EQ(list()->shapeDialog(), nullptr);
        ASSERT_EQ(world().boards.count(), shape + 2);
        const Board& made = *world().boards.at(1);
        EXPECT_EQ(made.id, nextId);
        EXPECT_EQ(made.name, "Board" + std::to_string(nextId));
        EXPECT_EQ(made.width(), expected.width);
        EXPECT_EQ(made.height(), expected.height);
        EXPECT_EQ(list()->selected(), 2) << "the new board is the selected one";
        esc();
    }
    // Under "(None)" the new board comes first, named as typed.
    openOnRow(0);
    press(key::Insert);
    // The text is typed in front of the offered name, which stays behind it; that is why just the
    // first five letters are compared below.
    enter();
    type("Lobby");
    enter();
    type("i");
    EXPECT_EQ(list()->shapeDialog(), nullptr);
    EXPECT_EQ(world().boards.at(0)->name.substr(0, 5), "Lobby");
    EXPECT_EQ(list()->selected(), 1);
    // ESC in "Insert Board" adds nothing and gives the keys back to the list.
    press(key::Insert);
    esc();
    EXPECT_EQ(list()->shapeDialog(), nullptr);
    // One title board, eight from the loop and "Lobby" make ten, so the cancelled prompt added
    // none.
    EXPECT_EQ(world().boards.count(), 10);
    EXPECT_EQ(list()->selected(), 1);
    press(key::Down);
    EXPECT_EQ(list()->selected(), 2);
    // ENTER on the new board opens it.
    press(key::Up);
    enter();
    EXPECT_EQ(session().boardId(), world().boards.at(0)->id);
}

// Four steps right choose a shape 20 columns wide. It covers screen columns 20 to 39, so columns
// 19 and 40 are the nearest backdrop cells on its two sides.
TEST_F(BoardListTest, TallBoardChosenIsShownAtColumnTwentyOfTheView) {
    openOnRow(1);
    press(key::Insert);
    press(key::Down);
    repeat(4, key::Right);
    type("i");
    // The new board is already on the last row, so this Down leaves it selected.
    press(key::Down);
    const int id = list()->selectedId();
    ASSERT_EQ(world().boardById(id)->width(), 20);
    enter();
    EXPECT_EQ(editor().focus(), nullptr);
    EXPECT_EQ(session().boardId(), id);
    EXPECT_EQ(driver.cell(19, 10).attribute, colourScheme.boardBackdrop);
    EXPECT_NE(driver.cell(20, 10).attribute, colourScheme.boardBackdrop);
    EXPECT_NE(driver.cell(39, 10).attribute, colourScheme.boardBackdrop);
    EXPECT_EQ(driver.cell(40, 10).attribute, colourScheme.boardBackdrop);
}

TEST_F(BoardListTest, LeftAndRightMoveTheSelectedBoard) {
    threeBoards();
    // The ids in their first order, from which each case restores the list.
    const std::vector<int> start = ids();
    struct Case {
        int row;
        int scancode;
        std::vector<std::string> order;
        int selected;
    };
    // Covers both ends, where a board has no further to go, and the "(None)" row, which does not
    // move. In {3, Left} board "C" changes places with "B" and the selection goes from row 3 to
    // row 2 with it.
    const std::vector<Case> cases = {
        {1, key::Left, {"A", "B", "C"}, 1},  {3, key::Right, {"A", "B", "C"}, 3},
        {1, key::Right, {"B", "A", "C"}, 2}, {3, key::Left, {"A", "C", "B"}, 2},
        {2, key::Left, {"B", "A", "C"}, 1},  {0, key::Right, {"A", "B", "C"}, 0},
        {0, key::Left, {"A", "B", "C"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.scancode == key::Left ? " left" : " right"));
        // Putting the boards at 0, 1 and 2 in rising order restores the start from whatever order
        // the last case left: from B, A, C the first move already gives A, B, C.
        for (int i = 0; i < 3; ++i) world().moveBoard(world().boardById(start[i]), i);
        BoardList& shown = openOnRow(c.row);
        // Taken before the key press, so that the last check can tell whether the selection
        // followed the same board and not just the same row.
        const std::string moved = c.row > 0 ? world().boards.at(c.row - 1)->name : "(None)";
        press(c.scancode);
        EXPECT_EQ(names(), c.order);
        EXPECT_EQ(shown.selected(), c.selected);
        // The moved board stays selected, on its new row.
        std::vector<std::string> letters(4, std::string(kListWidth, 'e'));
        letters[c.selected] = std::string(kListWidth, 's');
        std::vector<std::string> text{row("(None)")};
        for (const std::string& name : c.order) text.push_back(row(name));
        expectRows(driver, kListAt, text, letters, listLegend());
        EXPECT_EQ(c.selected > 0 ? world().boards.at(c.selected - 1)->name : "(None)", moved);
        esc();
    }
}

// Choosing row 0 is a switch of its own: the view then has a null current board, and the backdrop
// shows where a board would be drawn.
TEST_F(BoardListTest, NoneLeavesTheViewWithoutABoard) {
    openOnRow(0);
    EXPECT_EQ(list()->selectedId(), -1);
    enter();
    EXPECT_EQ(view().currentBoard(), nullptr);
    EXPECT_EQ(driver.text(61, 0, 5), "NONE ");
    EXPECT_TRUE(driver.shows("(NONE)"));
    EXPECT_EQ(driver.cell(0, 10).attribute, colourScheme.boardBackdrop);
    // Opened again without a board, the list selects "(None)"; the board info needs one.
    alt('b');
    EXPECT_EQ(list()->selected(), 0);
    esc();
    alt('i');
    EXPECT_EQ(editor().focus(), nullptr);
}

// The board being edited is refused in "Switch Boards" as in "Select Board", and the user
// is told why; the other boards can still be deleted.
TEST_F(BoardListTest, TheShownBoardIsNotDeletedAndTheUserIsTold) {
    // Makes a second board, on row 2 below the title board. With two boards present, the refusals
    // that follow come from this one being in view and not from the rule that keeps the last
    // board.
    Board& shown = showNew(20, 10, 3, 3);
    const int id = shown.id;
    press(key::Right);
    alt('b');
    ASSERT_EQ(list()->selectedId(), id);
    for (const int scancode : {key::Del, key::Backspace}) {
        press(scancode);
        EXPECT_EQ(list()->deleteDialog(), nullptr);
        EXPECT_TRUE(driver.shows(kRefusalText));
        // The notice takes the next key, so a "y" meant for "Delete Board?" deletes nothing.
        type("y");
        EXPECT_FALSE(driver.shows(kRefusalText));
        EXPECT_NE(world().boardById(id), nullptr);
        ASSERT_NE(list(), nullptr);
    }
    // The list has the keys again: the title board above can go.
    press(key::Up);
    press(key::Del);
    ASSERT_NE(list()->deleteDialog(), nullptr);
    type("y");
    // The title board has id 1.
    EXPECT_EQ(world().boardById(1), nullptr);
    esc();
    // Compares addresses: deleting the board above must leave the view on the very same object.
    EXPECT_EQ(view().currentBoard(), &shown);
    EXPECT_EQ(world().boards.count(), 1);
}

// Values are checked while the dialog is still open, so the fields have to write to the board at
// once and not on closing. The selection starts on "Name" and goes down one field at a time, which
// is why four Ups lead back to it from "Maximum Shots".
TEST_F(BoardListTest, BoardInfoFieldsWriteIntoTheBoard) {
    Board& board = *view().currentBoard();
    alt('i');
    ASSERT_NE(editor().focus(), nullptr);
    EXPECT_TRUE(driver.shows("Title Screen"));
    EXPECT_TRUE(driver.shows("Board is Light"));
    press(key::Down);  // "Board is"
    press(key::Right);
    EXPECT_EQ(board.lighting, 1);
    press(key::Down);  // "Re-Enter when zapped"
    press(key::Right);
    EXPECT_EQ(board.reenterWhenZapped, 1);
    press(key::Down);  // "Time Limit"
    press(key::PgUp);
    EXPECT_EQ(board.timeLimit, 10);
    press(key::Down);  // "Maximum Shots"
    press(key::Left);
    EXPECT_EQ(board.maxShots, 254);
    repeat(4, key::Up);  // "Name"
    enter();
    // Typed in front of the old name, hence the space at the end.
    type("Big ");
    enter();
    EXPECT_EQ(board.name, "Big Title Screen");
    esc();
    EXPECT_EQ(editor().focus(), nullptr);
    EXPECT_EQ(board.lighting, 1) << "closing keeps the edits";
}

TEST_F(BoardListTest, AdjacentBoardsShowTheBackLinkMark) {
    Board& a = *view().currentBoard();
    Board& b = addBoard(10, 10);
    b.name = "Cave";
    alt('i');
    EXPECT_TRUE(driver.shows("Adjacent Boards : * = Links back to board"));
    for (const char* label : {"North (None)", "South (None)", "East  (None)", "West  (None)"})
        EXPECT_TRUE(driver.shows(label)) << label;
    // Name, lighting, re-entry, time limit and shots come before "North", which makes it the sixth
    // field.
    repeat(5, key::Down);  // "North"
    enter();
    EXPECT_TRUE(driver.shows("Select Board"));
    // No north exit is set, so the list opens on "(None)"; two Downs pass this board and reach
    // "Cave".
    press(key::Down);
    press(key::Down);
    enter();
    EXPECT_EQ(a.exitNorth, b.id);
    // The second space is the blank mark cell: "Cave" has no exit back yet.
    EXPECT_TRUE(driver.shows("North  Cave"));
    EXPECT_FALSE(driver.shows("*Cave"));
    esc();
    // Going north from `a` leads to `b`, so the way back is b's south exit. It is set while the
    // dialog is closed, and opening the dialog again shows the mark.
    b.exitSouth = a.id;
    alt('i');
    EXPECT_TRUE(driver.shows("North *Cave"));
    // West's mark reads the chosen board's east exit.
    b.exitSouth = -1;
    // Now `b` leads back through its east exit alone, so of the two fields that name "Cave" just
    // the west one is marked.
    b.exitEast = a.id;
    a.exitWest = b.id;
    esc();
    alt('i');
    EXPECT_TRUE(driver.shows("North  Cave"));
    EXPECT_TRUE(driver.shows("West  *Cave"));
}

// The list is opened from the north field, yet the deletion has to show in the east field of the
// same info dialog as well.
TEST_F(BoardListTest, SelectBoardFromTheInfoKeepsTheEditedBoardAndForgetsDeletedOnes) {
    Board& a = *view().currentBoard();
    const int aId = a.id;
    const int cave = addBoard(10, 10).id;
    world().boardById(cave)->name = "Cave";
    a.exitEast = cave;
    alt('i');
    EXPECT_TRUE(driver.shows("East   Cave"));
    repeat(5, key::Down);  // "North"
    enter();
    press(key::Down);  // the edited board itself
    BoardList* select = nullptr;
    // The field that opened the list is not at hand here, so the dialog is looked up by its title
    // among the children of the display's root.
    for (const auto& child : display.root().children())
        if (auto* dialog = dynamic_cast<Dialog*>(child.get()); dialog && dialog->title() == "Select Board")
            select = dynamic_cast<BoardList*>(dialog->focus());
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->selectedId(), aId);
    EXPECT_EQ(select->keptBoardId(), aId);
    press(key::Del);
    EXPECT_EQ(select->deleteDialog(), nullptr);
    EXPECT_TRUE(driver.shows(kRefusalText));
    // Dismisses the notice and gives the keys back to the list, still on the edited board's row.
    enter();
    press(key::Down);
    press(key::Del);
    ASSERT_NE(select->deleteDialog(), nullptr);
    type("y");
    EXPECT_EQ(world().boardById(cave), nullptr);
    esc();
    // The east field is bound to an id no board has any more.
    EXPECT_EQ(a.exitEast, cave);
    EXPECT_TRUE(driver.shows("East  (None)"));
}

TEST_F(BoardListTest, SaveWritesTheSelectedBoardAndLoadAppendsItWithTheNextId) {
    Board& saved = addBoard(12, 5);
    saved.name = "Cave";
    saved.tileAt(3, 2)->glyph = 'Q';
    saved.lighting = 2;
    // Encoded before the save, so that later changes to the board cannot alter what the file is
    // compared with.
    const std::vector<std::uint8_t> expected = encodeBoard(saved);
    openOnRow(2);
    type("s");
    ASSERT_NE(list()->boardSaveDialog(), nullptr);
    EXPECT_EQ(list()->itemName(), "Cave");
    // The name and the button share a row.
    bool oneRow = false;
    // Searches the whole screen for a single row with both texts, so the dialog's position is left
    // open.
    for (const std::string& shown : driver.rows(0, 24))
        oneRow = oneRow || (shown.find("Name Cave") != std::string::npos &&
                            shown.find("save board") != std::string::npos);
    EXPECT_TRUE(oneRow);
    // The first "s" opened the prompt from the list; this one presses the button inside it.
    type("s");  // "&save board"
    EXPECT_EQ(list()->boardSaveDialog(), nullptr);
    EXPECT_EQ(testing_world::fileContent(resources() / "Cave.gboard"), expected);

    // A board of that name (letter case ignored) keeps the file out.
    saved.name = "cAVE";
    loadOnlyFile();
    EXPECT_EQ(names(), (std::vector<std::string>{"Title Screen", "cAVE"}));

    saved.name = "Old cave";
    // The refused load above must not have taken an id, and this is the one the next load has to
    // give out.
    const int nextId = peekBoardId();
    openOnRow(0);
    esc();
    openOnRow(1);
    loadOnlyFile();
    // A loaded board goes to the end, whereas an inserted one goes below the selected row: row 1
    // was selected here, yet "Cave" comes after "Old cave".
    ASSERT_EQ(names(), (std::vector<std::string>{"Title Screen", "Old cave", "Cave"}));
    const Board& loaded = *world().boards.at(2);
    EXPECT_EQ(loaded.id, nextId);
    EXPECT_EQ(loaded.width(), 12);
    EXPECT_EQ(loaded.height(), 5);
    EXPECT_EQ(loaded.tileAt(3, 2)->glyph, 'Q');
    EXPECT_EQ(loaded.lighting, 2);
    // The bytes agree although the two boards have different ids, so the id is not part of the
    // file.
    EXPECT_EQ(encodeBoard(loaded), expected);

    // "(None)" has nothing to save.
    openOnRow(0);
    type("s");
    EXPECT_EQ(list()->boardSaveDialog(), nullptr);
}

TEST_F(BoardListTest, EscInTheLoadAndSaveDialogsGivesTheKeysBackToTheList) {
    // Gives the list a row 2, so that the Down after ESC can be seen to move the selection.
    addBoard(10, 10).name = "Second";
    struct Case {
        const char* letter;
        // Asks the list again at each call, so that the same function shows the prompt while open
        // and null once it is closed.
        Widget* (*open)(BoardList&);
    };
    const std::vector<Case> cases = {
        {"l", [](BoardList& l) -> Widget* { return l.loadDialog(); }},
        {"s", [](BoardList& l) -> Widget* { return l.boardSaveDialog(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        BoardList& shown = openOnRow(1);
        type(c.letter);
        ASSERT_NE(c.open(shown), nullptr);
        EXPECT_EQ(shown.focus(), c.open(shown));
        esc();
        EXPECT_EQ(c.open(shown), nullptr);
        EXPECT_EQ(shown.focus(), nullptr);
        // Compares addresses: ESC has to close the prompt alone and leave the same list in place.
        EXPECT_EQ(list(), &shown) << "the switch dialog stays open";
        press(key::Down);
        EXPECT_EQ(shown.selected(), 2);
        esc();
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Title Screen", "Second"}));
}

TEST_F(BoardListTest, DamagedTruncatedAndOversizedFilesAddNothing) {
    Board source;
    source.setSize(4, 3);
    const std::vector<std::uint8_t> good = encodeBoard(source);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    // The first three differ from a good file by length alone. The two width cases vary the ninth
    // number and keep the tenth at 1. In the last one the file claims 0x7FFFFFFF objects and then
    // ends, so the count has to be refused without the objects to back it.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", truncated},
        {"a byte too many", longer},
        {"width 0", FileBytes{}.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).b},
        {"width 257", FileBytes{}.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(257).i32(1).b},
        {"a huge object count", FileBytes{}
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(1)
                                    .i32(1)
                                    .u8(0)
                                    .u8(0)
                                    .u8(0)
                                    .i32(0x7FFFFFFF)
                                    .b},
    };
    const std::vector<int> before = ids();
    // Both counters are noted because a load that fails halfway must not use up a board id or an
    // object id.
    const int nextBoard = peekBoardId();
    const int nextObject = peekObjectId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder, so that the new file is again the one the load dialog starts on.
        std::filesystem::remove_all(resources());
        writeFile("Broken", c.bytes);
        openOnRow(1);
        loadOnlyFile();
        testing_ui::expectNotice(driver,
                                 "Could not load resources/Broken.gboard: it is not a complete board file.");
        EXPECT_EQ(ids(), before);
        EXPECT_EQ(names(), (std::vector<std::string>{"Title Screen"}));
        // The next insert is offered the same name as before.
        EXPECT_EQ(peekBoardId(), nextBoard);
        EXPECT_EQ(peekObjectId(), nextObject);
        esc();
    }
    // Far larger than any board: refused without being read (the file is sparse). And
    // what is no regular file is refused without waiting on it.
    const std::pair<std::function<void(const std::filesystem::path&)>, std::string> shapes[] = {
        {[&](const std::filesystem::path& p) {
             // Starts as a complete board and is then stretched to 1 GiB, so it is the size that
             // gets it refused.
             writeFile("Broken", good);
             std::filesystem::resize_file(p, std::uintmax_t{1} << 30);
         },
         "the file is larger than 64 MB"},
        {[](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is not a regular file"},
        {[](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "it is not a regular file"},
    };
    for (const auto& [make, why] : shapes) {
        SCOPED_TRACE(why);
        std::filesystem::remove_all(resources());
        std::filesystem::create_directories(resources());
        // Opening a FIFO for plain reading waits for a writer, and /dev/zero, reached here through
        // a link, has no end. A loader therefore has to look at the kind of file before it reads.
        make(resources() / "Broken.gboard");
        openOnRow(1);
        loadOnlyFile();
        testing_ui::expectNotice(driver, "Could not load resources/Broken.gboard: " + why + ".");
        EXPECT_EQ(ids(), before);
        esc();
    }
}

TEST_F(BoardListTest, SaveNamesLeavingTheResourcesFolderAreRefused) {
    const std::string name = world().boards.at(0)->name;
    struct Case {
        std::string typed;
        int deleted;
    };
    // "..", unlike the others, needs the old name deleted: typed in front of it, it would give
    // "..Title Screen", which is not the parent folder. The rest keep the old name behind them, as
    // in "sub/Title Screen".
    const std::vector<Case> cases = {
        {"../", 0}, {"sub/", 0}, {"..\\", 0}, {"..", static_cast<int>(name.size())}, {"/tmp/x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        openOnRow(1);
        type("s");
        ASSERT_NE(list()->boardSaveDialog(), nullptr);
        editNameAndPress(c.typed, c.deleted);
        testing_ui::expectNotice(
            driver,
            saveFailure(c.typed + name.substr(static_cast<std::size_t>(c.deleted)), kRefusedNameReason));
        EXPECT_EQ(list()->boardSaveDialog(), nullptr);
        // The prompt closes on a refusal, but the list still holds the name as it was edited.
        EXPECT_EQ(list()->itemName(), c.typed + name.substr(static_cast<std::size_t>(c.deleted)));
        esc();
    }
    EXPECT_TRUE(!std::filesystem::exists(resources()) || std::filesystem::is_empty(resources()));
    std::vector<std::string> outside;
    // Looks through the whole temporary folder, since a name such as "../Title Screen" would put
    // its file beside the resources folder and not in it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        if (entry.is_regular_file()) outside.push_back(entry.path().string());
    EXPECT_EQ(outside, std::vector<std::string>{});
}

}  // namespace
}  // namespace glimmor::testing_editors
