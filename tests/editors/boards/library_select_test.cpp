/*
 * Opens the editor's library dialog with F1 (items), F2 (creatures), F3 (terrains) or F5 (own
 * types), chooses entries by their keys, and checks the drawn list, the board's tiles and the undo
 * steps. showNew makes the board and sets the cursor, which is where a chosen entry lands. Own
 * types come from addType, which puts them into the world before the dialog opens. Expected list
 * rows are written with '_' for empty cells and pass through cells() before they are compared with
 * the screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor_fixture.h"
#include "support/screen_expect.h"
#include "world/object_type.h"

namespace glimmor::testing_editors {
namespace {

using testing_ui::At;
using testing_ui::AttrLegend;
using testing_ui::expectRows;
using testing_ui::mix;

// The list's first cell on the screen and the column of each entry's look.
constexpr At kList{20, 2};
// A list row's text is 18 cells wide, columns 20 to 37, so the look comes right after it.
constexpr int kLookColumn = 38;

// Letters of the list: k/K a key on an even/odd row, l/L its label, h a heading,
// _ an empty cell (glyph 0 in attribute 0, written '_' in the text rows too).
AttrLegend listLegend() {
    const ColourScheme& c = colourScheme;
    return {{'k', mix(c.libraryKeyBg, c.libraryKeyFg)},
            {'K', mix(c.libraryKeyBgAlt, c.libraryKeyFg)},
            {'l', mix(c.libraryLabelFg, c.libraryLabelBg)},
            {'L', mix(c.libraryLabelFgAlt, c.libraryLabelBg)},
            {'h', c.libraryHeading},
            {'_', 0}};
}

// Zero bytes written straight into the literals would end them early when they become strings, so
// '_' stands in and is swapped here, keeping each row's length. A label with a real underscore
// can't be expected this way.
std::vector<std::string> cells(std::vector<std::string> rows) {
    for (std::string& row : rows)
        for (char& c : row)
            if (c == '_') c = '\0';
    return rows;
}

// Adds to the board editor fixture what the dialog tests share: reading its title, telling whether
// it is open, and making own types.
class LibrarySelect : public BoardEditorTest {
protected:
    std::string title() { return driver.text(21, 0, 14); }
    // Tells only that something holds the editor's focus, so ask it where nothing but the dialog
    // could.
    bool open() { return editor().focus() != nullptr; }

    // An own type whose members stand at the given offsets, each with (empty) code.
    ObjectType& addType(const std::string& name, std::vector<std::pair<int, int>> offsets = {{0, 0}}) {
        // The type is given 1 and 0x1F but its members 65 and 0x4E, so a look of 65 in 0x4E on the
        // list must come from a member.
        auto type = std::make_unique<ObjectType>(name, kindByte(BuiltinKind::Custom), 1, 0x1F);
        for (const auto& [dx, dy] : offsets) {
            auto member = std::make_unique<GameObject>(name, kindByte(BuiltinKind::Custom), 65, 0x4E);
            // Offsets are stored in one signed byte, so they must lie within -128..127.
            member->dx = static_cast<std::int8_t>(dx);
            member->dy = static_cast<std::int8_t>(dy);
            member->code = "";
            // An even value, so that the halving on placement is exact: 6 becomes 3.
            member->params.set("Speed", 6);
            type->members.append(std::move(member));
        }
        // The world takes ownership, so the returned reference is to the world's type and a test
        // can still change it, as the Guard test does.
        ObjectType* added = world().addCustomType(std::move(type), World::kAtEnd);
        EXPECT_NE(added, nullptr) << name;
        return *added;
    }
};

TEST_F(LibrarySelect, ItemsPageShowsKeysLabelsHeadingsAndLooks) {
    showNew(60, 25, 5, 5);
    colours().foreground = 14;
    colours().background = 4;
    press(key::F1);
    ASSERT_TRUE(open());
    EXPECT_EQ(title(), "Items: 1/1    ");
    // Key colours alternate by row from the list's first row on, headings counted.
    expectRows(driver, kList,
               cells({"_____Items:_______", "_ Z _Player_______", "_ A _Ammo_________", "_ T _Torch________",
                      "_ G _Gem__________", "_ K _Key__________", "_ D _Door_________", "_ S _Scroll_______",
                      "_ P _Passage______", "_ U _Duplicator___", "_ B _Bomb_________", "_____Conveyors:___",
                      "_ 1 _Clockwise____", "_ 2 _Counter______", "__________________"}),
               {"_____hhhhhh_______", "_KKK_LLLLLL_______", "_kkk_llll_________", "_KKK_LLLLL________",
                "_kkk_lll__________", "_KKK_LLL__________", "_kkk_llll_________", "_KKK_LLLLLL_______",
                "_kkk_lllllll______", "_KKK_LLLLLLLLLL___", "_kkk_llll_________", "_____hhhhhhhhhh___",
                "_kkk_lllllllll____", "_KKK_LLLLLLL______", "__________________"},
               listLegend());
    // The dialog's keys in the hint panel, a label too long beside its key below it.
    expectRows(
        driver, At{60, 1},
        {"  ESC  Cancel       ", "                    ", "  a..z/0..9         ", " Select Item        ",
         "                    ", "  UP/DOWN           ", " Next/Prev Page     ", "                    ",
         "  LEFT/RIGHT        ", " Next/Prev Library  ", "                    ", "  TILDE             ",
         " Show/Hide Dialog   "});
    // Player's own white on blue is shown in the chosen colour, Ammo keeps its own.
    EXPECT_EQ(driver.cell(kLookColumn, 3).character, 2);
    // Background 4 and foreground 14 set above: 4 * 16 + 14 = 0x4E.
    EXPECT_EQ(driver.cell(kLookColumn, 3).attribute, 0x4E);
    EXPECT_EQ(driver.cell(kLookColumn, 4).character, world().findType("Ammo")->firstMember()->glyph);
    EXPECT_EQ(driver.cell(kLookColumn, 4).attribute, world().findType("Ammo")->firstMember()->colour);
}

TEST_F(LibrarySelect, LeftAndRightWalkTheLibrariesAndStopAtTheEnds) {
    showNew(60, 25);
    press(key::F1);
    struct Step {
        int scancode;
        const char* title;
        const char* firstRow;
    };
    // Left on the first library and the fourth Right in a row must both stay put, with no wrapping
    // round. The last step goes back to the terrains because the rows checked after the loop
    // belong to that page. With no own types the library page is blank but still counts as 1/1.
    const Step steps[] = {
        {key::Left, "Items: 1/1    ", "_____Items:_______"},
        {key::Right, "Creature: 1/1 ", "_____Creatures:___"},
        {key::Right, "Terrain: 1/1  ", "_____Terrains:____"},
        {key::Right, "Library: 1/1  ", "__________________"},
        {key::Right, "Library: 1/1  ", "__________________"},
        {key::Left, "Terrain: 1/1  ", "_____Terrains:____"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        press(step.scancode);
        ASSERT_TRUE(open());
        EXPECT_EQ(title(), step.title);
        expectRows(driver, kList, cells({step.firstRow}));
    }
    // The terrains as listed, with the names the kinds table spells differently.
    expectRows(driver, At{20, 13}, cells({"_ 1 _Slider (NS)__", "_ 2 _Slider (EW)__", "_____Active:______"}));
    esc();
    EXPECT_FALSE(open());
}

TEST_F(LibrarySelect, PlayerIsPlacedThenMovedAndOnlyTheListedCaseChooses) {
    Board& shown = showNew(60, 25, 5, 5);
    press(key::F1);
    type("Z");
    EXPECT_TRUE(open()) << "the keys are the lower-case letters as listed";
    EXPECT_EQ(tile(5, 5).object, nullptr);
    type("z");
    EXPECT_FALSE(open());
    ASSERT_NE(tile(5, 5).object, nullptr);
    // Kept to compare by address later: the second choice must bring this very object to the new
    // tile, not a fresh one.
    const GameObject* player = tile(5, 5).object;
    EXPECT_EQ(player->kind, kindByte(BuiltinKind::Player));

    // Moves the cursor directly, so that the next choice lands on another tile.
    at() = BoardCursor{12, 7};
    press(key::F1);
    type("z");
    EXPECT_EQ(tile(12, 7).object, player) << "the board's one player moves";
    EXPECT_EQ(tile(5, 5).object, nullptr);
    EXPECT_EQ(shown.objectCount(), 1);
    EXPECT_EQ(player->x, 12);
    EXPECT_EQ(player->y, 7);
}

// Solid takes the chosen colour whatever the switch says. Water keeps its own 0x9F while the
// switch is on and takes 0x4E when it is off.
TEST_F(LibrarySelect, TerrainsTakeTheChosenColourByTheirOwnAndTheSwitch) {
    struct Case {
        char key;
        bool keepColours;
        BuiltinKind kind;
        std::uint8_t colour;
    };
    // The chosen colour below is yellow on red, 0x4E.
    const Case table[] = {
        {'s', true, BuiltinKind::Solid, 0x4E},
        {'s', false, BuiltinKind::Solid, 0x4E},
        {'w', true, BuiltinKind::Water, 0x9F},
        {'w', false, BuiltinKind::Water, 0x4E},
    };
    showNew(60, 25);
    colours().foreground = 14;
    colours().background = 4;
    int x = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(1, c.key) + (c.keepColours ? " keeping colours" : " not keeping colours"));
        colours().keepColours = c.keepColours;
        // Each case paints its own column of row 3, so all the results remain side by side for the
        // check on the screen.
        at() = BoardCursor{x, 3};
        press(key::F3);
        type(std::string(1, c.key));
        EXPECT_EQ(tile(x, 3).kind, kindByte(c.kind));
        EXPECT_EQ(tile(x, 3).colour, c.colour);
        ++x;
    }
    // The view shows the painted tiles once the cursor has left them.
    press(key::Down);
    // By now x equals the number of cases, so it bounds both the painted columns and the table.
    for (int i = 0; i < x; ++i) EXPECT_EQ(driver.cell(i, 3).attribute, table[i].colour) << i;
}

TEST_F(LibrarySelect, CreatureTakesItsPrototypeWithHalvedParams) {
    showNew(60, 25, 30, 10);
    press(key::F2);
    type("b");
    const GameObject* bear = tile(30, 10).object;
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->kind, kindByte(BuiltinKind::Bear));
    EXPECT_EQ(bear->params.value("Sensitivity"), 4);
    EXPECT_EQ(bear->colour, world().findType("Bear")->firstMember()->colour) << "its own colour is kept";
    EXPECT_FALSE(bear->hasCode());
}

TEST_F(LibrarySelect, OwnTypesComeTwentyTwoToAPage) {
    // Three-digit names from T100 to T122 give one type more than a page holds.
    for (int i = 0; i < 23; ++i) addType("T" + std::to_string(100 + i));
    showNew(60, 25, 2, 2);
    press(key::F5);
    EXPECT_EQ(title(), "Library: 1/2  ");
    // The first 22 in list order: T121 on the list's last row.
    EXPECT_EQ(driver.text(25, 2, 4), "T100");
    // The 22nd entry stands on screen row 2 + 21 = 23, and labels start five cells into the list,
    // at column 25.
    EXPECT_EQ(driver.text(25, 23, 4), "T121");
    press(key::Up);
    EXPECT_EQ(title(), "Library: 1/2  ") << "no page before the first";
    press(key::Down);
    EXPECT_EQ(title(), "Library: 2/2  ");
    expectRows(driver, kList, cells({"_ T _T122_________", "__________________"}),
               {"_kkk_llll_________", "__________________"}, listLegend());
    press(key::Down);
    EXPECT_EQ(title(), "Library: 2/2  ") << "no page after the last";
    // T122 has the key T on its page although the first page is full of names with the same
    // letter, so keys are given out page by page.
    type("t");
    EXPECT_EQ(tile(2, 2).object != nullptr, true) << "the key of the page shown";
    EXPECT_EQ(tile(2, 2).object->name, "T122");
}

// The page counts in these tests fit count / 22 + 1 in whole numbers: 0 types give 1 page, 22 give
// 2 and 23 give 2.
TEST_F(LibrarySelect, ExactlyTwentyTwoOwnTypesLeaveASecondEmptyPage) {
    for (int i = 0; i < 22; ++i) addType("U" + std::to_string(i));
    showNew(60, 25);
    press(key::F5);
    EXPECT_EQ(title(), "Library: 1/2  ");
    press(key::Down);
    EXPECT_EQ(title(), "Library: 2/2  ");
    testing_ui::expectEmpty(driver, testing_ui::Area{20, 2, 20, 22});
}

TEST_F(LibrarySelect, HotkeysTakeTheFirstFreeLetterOfTheNameThenADigit) {
    // Letters are compared without case, in list order. Alpha takes A; apple finds A gone and
    // takes P; Ant takes N; aaa has nothing left and gets 0; Pan finds P, A and N gone and gets 1.
    // A.N.P takes its full stop, so a key need not be a letter, and the long name takes B.
    const char* names[] = {"Alpha", "apple", "Ant", "aaa", "Pan", "A.N.P", "Abcdefghijklmnopq"};
    for (const char* name : names) addType(name);
    showNew(60, 25, 4, 4);
    press(key::F5);
    // A name too long for the room beside its key is cut there; the look keeps its column.
    expectRows(driver, kList,
               cells({"_ A _Alpha_______", "_ P _apple_______", "_ N _Ant_________", "_ 0 _aaa_________",
                      "_ 1 _Pan_________", "_ . _A.N.P_______", "_ B _Abcdefghijklm", "__________________"}));
    // Row 8 is the seventh entry, 2 + 6. Its 17-letter name is cut to the 13 cells left after the
    // key, so the look is not pushed aside.
    EXPECT_EQ(driver.cell(kLookColumn, 8).character, 65);
    EXPECT_EQ(driver.cell(kLookColumn, 8).attribute, 0x4E);
    type("0");
    ASSERT_NE(tile(4, 4).object, nullptr);
    EXPECT_EQ(tile(4, 4).object->name, "aaa");
}

TEST_F(LibrarySelect, OwnTypeCutByTheEdgePlacesTheRestInOneGroup) {
    // With the cursor at x = 28 the members fall on 28, 29 and 30, and a board 30 wide ends at
    // column 29.
    ObjectType& train = addType("Train", {{0, 0}, {1, 0}, {2, 0}});
    Board& shown = showNew(30, 10, 28, 6);
    press(key::F5);
    type("t");
    ASSERT_EQ(shown.objectCount(), 2) << "the third member would stand beyond the right edge";
    const GameObject* head = tile(28, 6).object;
    const GameObject* next = tile(29, 6).object;
    ASSERT_NE(head, nullptr);
    ASSERT_NE(next, nullptr);
    for (const GameObject* placed : {head, next}) {
        EXPECT_EQ(placed->kind, kindByte(BuiltinKind::PlacedCustom));
        EXPECT_FALSE(placed->hasCode());
        EXPECT_EQ(placed->params.value("Speed"), 3);
        EXPECT_EQ(placed->name, "Train");
        // A placed copy must have an id of its own and not share the one of the type's member.
        EXPECT_NE(placed->id, train.firstMember()->id);
    }
    EXPECT_EQ(head->group, next->group);
    // The group comes from the first copy made, the one just before the placed head.
    EXPECT_EQ(head->group, static_cast<std::uint8_t>((head->id - 1) % 256));
}

TEST_F(LibrarySelect, PlacedOwnTypeOffersItsHalvedParamUpToTheTypesRange) {
    ObjectType& guard = addType("Guard");
    // Overrides the 6 from addType before anything is placed, so the copy should get 12 / 2 = 6.
    guard.firstMember()->params.set("Speed", 12);
    showNew(20, 10, 3, 3);
    press(key::F5);
    type("g");
    const GameObject* placed = tile(3, 3).object;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->params.value("Speed"), 6);
    EXPECT_EQ(guard.firstMember()->params.value("Speed"), 12) << "the type keeps the range";
    enter();
    // The 6 is the placed object's value and the 12 is the type's, so the panel must look up the
    // type for the upper end.
    EXPECT_TRUE(driver.shows(" Speed 6/12"));
}

TEST_F(LibrarySelect, LoneMemberAndWholeTypeBeyondTheEdge) {
    addType("Lone");
    addType("Off", {{5, 0}, {6, 0}});
    // The board is 10 wide and the cursor at x = 8, so the members of Off would stand at 13 and
    // 14, both outside.
    Board& shown = showNew(10, 5, 8, 1);
    press(key::F5);
    type("l");
    ASSERT_NE(tile(8, 1).object, nullptr);
    EXPECT_EQ(tile(8, 1).object->group, 0) << "a type of one member has no group";
    // Counted after Lone is placed, so that its step does not hide one wrongly recorded for Off.
    const int before = steps();
    press(key::F5);
    type("o");
    EXPECT_EQ(shown.objectCount(), 1) << "every member beyond the edge: nothing placed";
    EXPECT_EQ(steps(), before) << "an unchanged board records no step";
}

TEST_F(LibrarySelect, FullBoardTakesNoNewObjectAndKeepsTheTileColour) {
    Board& shown = showNew(60, 25, 0, 0);
    // Fills the board up to its limit without touching (0, 0): i = 1 goes to (1, 1) and i = 60 to
    // (0, 2), with no tile used twice. The loop ends on the object count and not on i, so it
    // relies on addObject adding each filler.
    for (int i = 1; shown.objectCount() < kMaxBoardObjects; ++i) {
        auto filler = std::make_unique<GameObject>("Filler", kindByte(BuiltinKind::Gem), 4, 0x0A);
        filler->x = static_cast<std::uint8_t>(i % 60);
        filler->y = static_cast<std::uint8_t>(1 + i / 60);
        shown.addObject(std::move(filler));
    }
    Tile& target = *shown.tileAt(0, 0);
    // Unlike the chosen 0x4E, so a tile recoloured by the refused object would show.
    target.colour = 0x1F;
    colours().foreground = 14;
    colours().background = 4;
    colours().keepColours = false;
    press(key::F1);
    type("a");
    EXPECT_EQ(target.object, nullptr);
    EXPECT_EQ(target.colour, 0x1F);
    EXPECT_EQ(shown.objectCount(), kMaxBoardObjects);
    // Terrain still paints.
    press(key::F3);
    type("w");
    EXPECT_EQ(target.kind, kindByte(BuiltinKind::Water));
    // With the switch off, water takes the chosen colour instead of its own 0x9F.
    EXPECT_EQ(target.colour, 0x4E);
}

TEST_F(LibrarySelect, PlacementIsOneUndoStepAndCancelNone) {
    showNew(60, 25, 9, 9);
    const int before = steps();
    press(key::F2);
    esc();
    // Opening the dialog and leaving it with escape must not count as a change.
    EXPECT_EQ(steps(), before);
    press(key::F2);
    type("l");
    ASSERT_NE(tile(9, 9).object, nullptr);
    EXPECT_EQ(steps(), before + 1);
    // A single undo must take back the whole placement.
    session().undo();
    EXPECT_EQ(tile(9, 9).object, nullptr);
}

TEST_F(LibrarySelect, ChoosingAfterTheBoardWentAwayDoesNothing) {
    // The reference is kept because the board must be checked after the view has left it.
    Board& first = showNew(60, 25, 1, 1);
    press(key::F1);
    ASSERT_TRUE(open());
    // The view stops showing a board while the dialog is open.
    view().switchBoard(40000);
    // The dialog is still open but there is no current board to place on. The key must close the
    // dialog all the same and leave the earlier board without a player.
    type("z");
    EXPECT_FALSE(open());
    EXPECT_EQ(first.objectCount(), 0);
    EXPECT_EQ(view().currentBoard(), nullptr);
}

}  // namespace
}  // namespace glimmor::testing_editors
