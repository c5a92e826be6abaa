/*
 * Drives the editor of custom object types inside the world editor, and checks its canvas, its
 * dialogs and the types and members stored in the world. A type is a list of members with offsets
 * from the origin; the first member stands for the whole type, so its name, base kind, push type
 * and params get special checks. The cursor picks a cell, and ENTER opens the member there or
 * makes one. Canvas cell (x, y) is drawn at screen column 20 + x and row 7 + y, which the expected
 * positions below rely on.
 */
#include "editors/objects/object_type_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "editors/objects/object_type_view.h"
#include "editors/objects/objects_editor_fixture.h"
#include "support/screen_expect.h"
#include "ui/code_editor/code_editor.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using testing_objects::ObjectsEditor;
using testing_ui::At;
using testing_ui::expectRows;

TEST_F(ObjectsEditor, ScreenShowsTheSidebarAndAnEmptyCanvasNamedNone) {
    using testing_ui::AttrLegend;
    using testing_ui::mix;
    const ColourScheme& c = colourScheme;
    const AttrLegend legend = testing_ui::panelLegend({{'d', c.boardBackdrop}, {'t', c.boardTitle}});
    expectRows(driver, At{60, 1}, {" EDITOR : OBJECTS   "}, {"pppppppppppppppppppp"}, legend);
    expectRows(driver, At{60, 5},
               {
                   "  ---------------   ",
                   "  B  Switch Object  ",
                   "  I  Object Info    ",
                   "  P  Object Params  ",
                   "  ---------------   ",
               },
               {
                   "pp???????????????ppp",
                   "pkkk?llllllllllllppp",
                   "pKKK?lllllllllllpppp",
                   "pkkk?lllllllllllllpp",
                   "pp???????????????ppp",
               },
               legend);
    // A row is 20 cells wide and the name is centred in it: "(None)" has 6 characters and so 7
    // dots on each side.
    const std::string dots(20, '\x07');
    expectRows(driver, At{20, 7}, {"\x07\x07\x07\x07\x07\x07\x07(None)\x07\x07\x07\x07\x07\x07\x07", dots},
               {"dddddddttttttddddddd", "dddddddddddddddddddd"}, legend);
    // Nothing left of the panel but the canvas.
    testing_ui::expectEmpty(driver, {0, 0, 20, 25});
    testing_ui::expectEmpty(driver, {40, 0, 20, 25});
}

TEST_F(ObjectsEditor, CanvasDrawsMembersTheNameAndTheBlinkingCursor) {
    // The third member at x = 25 lies outside the 20 columns and serves to show that it is skipped
    // without disturbing the row.
    ObjectType* crate = addType("Crate", {{0, 1}, {2, 1}, {25, 1}});
    crate->members.at(1)->glyph = 2;
    crate->members.at(1)->colour = 0x4E;
    show("Crate");
    moveTo(2, 1);
    using testing_ui::AttrLegend;
    const ColourScheme& c = colourScheme;
    // The x stands for the member under the cursor in the other blink phase: its own 0x4E with the
    // bits of 0x88 flipped, which gives 0xC6.
    const AttrLegend legend{{'d', c.boardBackdrop}, {'t', c.boardTitle}, {'a', 0x1F}, {'b', 0x4E},
                            {'c', c.typeCursor},    {'x', 0x4E ^ 0x88}};
    // "Crate" leaves 15 dots, an odd number, so 8 go to the left and 7 to the right.
    const std::string dots(20, '\x07');
    // The blink phase at this point is not fixed, so frames run until the cursor's character 197
    // (0xC5) shows at the cell of (2, 1), with a limit of 60 so that a missing cursor fails the
    // check and does not hang the test.
    for (int i = 0; i < 60 && driver.cell(22, 8).character != 197; ++i) frames(1);
    expectRows(driver, At{20, 7},
               {dots.substr(0, 8) + "Crate" + dots.substr(0, 7), "\x01\x07\xC5" + dots.substr(0, 17)},
               {"ddddddddtttttddddddd", "adcddddddddddddddddd"}, legend);
    frames(25);
    expectRows(driver, At{20, 8}, {"\x01\x07\x02" + dots.substr(0, 17)}, {"adxddddddddddddddddd"}, legend);
    // The name goes with the next key; a member outside the grid is not drawn.
    press(key::Left);
    EXPECT_FALSE(view().showName());
    frames(50);  // the next blink draws the canvas again
    expectRows(driver, At{20, 7}, {dots});
}

TEST_F(ObjectsEditor, TopBarCommandsComeByAltOrByTheLetter) {
    for (bool withAlt : {true, false}) {
        SCOPED_TRACE(withAlt ? "Alt+W" : "w");
        if (withAlt)
            alt('w');
        else
            type("w");
        ASSERT_NE(shell()->worldMenu(), nullptr);
        esc();
        EXPECT_EQ(shell()->worldMenu(), nullptr);
        EXPECT_EQ(shell()->currentEditor(), editor());
    }
    // Without a type there is no Object Info or Edit Params to open.
    type("i");
    type("p");
    EXPECT_EQ(editor()->focus(), nullptr);
    alt('b');
    EXPECT_NE(editor()->switchObjects(), nullptr);
}

TEST_F(ObjectsEditor, EnterOnAnEmptyCellMakesAMemberNamedLikeTheType) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> existing;
        int x, y;
        bool offersNameAndDelete;
    };
    const Case cases[] = {
        {"a type without members, at (0, 0)", {}, 0, 0, false},
        {"beside the first member", {{0, 0}}, 4, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The reference into the array gives the index, so the types are called Crate0 and Crate1
        // and do not clash in the one world both passes share.
        const std::string name = std::string("Crate") + std::to_string(&k - cases);
        ObjectType* crate = addType(name, k.existing);
        show(name);
        moveTo(k.x, k.y);
        enter();
        ASSERT_EQ(crate->members.count(), static_cast<int>(k.existing.size()) + 1);
        const GameObject& made = *crate->members.at(crate->members.count() - 1);
        EXPECT_EQ(made.glyph, 1);
        EXPECT_EQ(made.colour, 0x1F);
        EXPECT_EQ(made.kind, kindByte(BuiltinKind::Custom));
        EXPECT_EQ(made.name, name);
        EXPECT_EQ(made.dx, k.x);
        EXPECT_EQ(made.dy, k.y);
        EXPECT_TRUE(made.hasCode());
        Dialog* dialog = editor()->memberDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), name);
        // The member at (0, 0) can be neither renamed nor deleted from this dialog; the one at (4,
        // 2) can be both.
        EXPECT_EQ(driver.shows("Name"), k.offersNameAndDelete);
        std::vector<std::string> expected{"edit code", "char and color", "move"};
        if (k.offersNameAndDelete) expected.push_back("delete");
        EXPECT_EQ(buttons(dialog), expected);
        esc();
        EXPECT_EQ(editor()->memberDialog(), nullptr);
        // ENTER on the member now opens it again without making another.
        enter();
        EXPECT_EQ(crate->members.count(), static_cast<int>(k.existing.size()) + 1);
        esc();
    }
}

TEST_F(ObjectsEditor, CursorStepsByTenWithAltAndStopsAtTheEdges) {
    struct Case {
        const char* keys;
        TypeCursor from;
        TypeCursor to;
    };
    // Alt steps by 10 and the result is held inside the canvas: 15 + 10 would be 25 and stops at
    // 19, 3 - 10 stops at 0.
    const Case cases[] = {
        {"Alt+Right", {3, 0}, {13, 0}}, {"Alt+Right", {15, 0}, {19, 0}}, {"Right", {19, 4}, {19, 4}},
        {"Alt+Left", {3, 4}, {0, 4}},   {"Alt+Down", {2, 5}, {2, 10}},   {"Up", {2, 0}, {2, 0}},
        {"Down", {2, 5}, {2, 6}},
    };
    addType("Crate");
    show("Crate");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.keys) + " from " + std::to_string(k.from.x) + "," +
                     std::to_string(k.from.y));
        moveTo(k.from.x, k.from.y);
        driver.keys(k.keys);
        EXPECT_EQ(view().cursor().x, k.to.x);
        EXPECT_EQ(view().cursor().y, k.to.y);
    }
}

TEST_F(ObjectsEditor, EachTypeKeepsItsOwnCursorAndAClickMovesItClamped) {
    addType("Crate");
    addType("Barrel");
    show("Crate");
    moveTo(5, 3);
    show("Barrel");
    EXPECT_EQ(view().cursor().x, 0);
    // A click in the sidebar, right of the canvas and below it.
    driver.click(70, 23);
    // Counted from the canvas corner at (20, 7) the click lies at (50, 16), which is clamped to
    // the last cell, (19, 10).
    EXPECT_EQ(view().cursor().x, 19);
    EXPECT_EQ(view().cursor().y, 10);
    show("Crate");
    EXPECT_EQ(view().cursor().x, 5);
    EXPECT_EQ(view().cursor().y, 3);
}

TEST_F(ObjectsEditor, MoveCarriesTheMemberWithItsCodeAndParamsUntilEnter) {
    ObjectType* crate = addType("Crate", {{0, 0}, {1, 1}});
    GameObject* member = crate->members.at(1);
    member->code = "#END";
    member->params.set("Speed", 4);
    // The id tells whether the move kept the same member or put a copy in its place.
    const std::int32_t id = member->id;
    show("Crate");
    moveTo(1, 1);
    enter();
    type("m");
    EXPECT_EQ(editor()->memberDialog(), nullptr);
    // Two steps from x = 1 lead to x = 3, and the member's offset changes along with the cursor,
    // before ENTER puts it down.
    press(key::Right);
    press(key::Right);
    EXPECT_EQ(member->dx, 3) << "the carried member follows the cursor";
    enter();
    EXPECT_EQ(editor()->memberDialog(), nullptr) << "putting it down opens nothing";
    EXPECT_EQ(view().carried(), nullptr);
    press(key::Right);
    ASSERT_EQ(crate->members.count(), 2);
    EXPECT_EQ(member->id, id);
    EXPECT_EQ(member->dx, 3);
    EXPECT_EQ(member->dy, 1);
    EXPECT_EQ(member->code, "#END");
    EXPECT_EQ(member->params.value("Speed"), 4);
    // Drawn at its new cell; the old one shows the backdrop.
    EXPECT_EQ(driver.cell(23, 8).character, 1);
    EXPECT_EQ(driver.cell(21, 8).character, 7);
}

TEST_F(ObjectsEditor, ObjectInfoSetsBaseTypeNameAndPushTypeOfTheFirstMember) {
    ObjectType* crate = addType("Crate", {{0, 0}, {1, 0}});
    show("Crate");
    type("i");
    ASSERT_NE(editor()->objectInfo(), nullptr);
    EXPECT_EQ(editor()->objectInfo()->title(), "Crate");
    // Sixteen steps through the dialog's list lead from Custom to Bear, whose kind byte is checked
    // as 30 below. The count depends on the list's entries: a kind added in between changes it.
    for (int i = 0; i < 16; ++i) press(key::Right);  // Custom .. Bear
    EXPECT_TRUE(driver.shows("Bear"));
    press(key::Down);
    retype("Barrel");
    press(key::Down);
    press(key::Right);
    press(key::Right);  // North
    esc();
    EXPECT_EQ(editor()->objectInfo(), nullptr);
    EXPECT_EQ(crate->members.at(0)->kind, 30);
    EXPECT_EQ(crate->members.at(0)->pushType, 2);
    EXPECT_EQ(crate->members.at(1)->kind, kindByte(BuiltinKind::Custom)) << "only the first member changes";
    EXPECT_EQ(crate->name, "Barrel");
    // The type's name is kept twice, on the type and on its first member, and both must change
    // along with the lookup.
    EXPECT_EQ(crate->members.at(0)->name, "Barrel");
    EXPECT_EQ(world().customTypes.find("Barrel"), crate);
    EXPECT_EQ(world().customTypes.find("Crate"), nullptr);
    EXPECT_TRUE(view().showName());
    frames();
    EXPECT_TRUE(driver.text(20, 7, 20).find("Barrel") != std::string::npos);
}

TEST_F(ObjectsEditor, ObjectInfoKeepsAKindItsListDoesNotNameUnlessAnotherIsChosen) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t pushType;
        int rightPresses;
        std::uint8_t kindAfter;
        std::uint8_t pushAfter;
    };
    // Kinds 13 and 200 have no entry of their own in the dialog's list, so closing it untouched
    // must leave the byte alone. One Right counts as a choice and changes the kind to 15, while
    // push type 12 stays because its own field was not touched.
    const Case cases[] = {
        {13, 12, 0, 13, 12},
        {200, 9, 0, 200, 9},
        {13, 12, 1, 15, 12},  // "Custom" shown, then "Player" chosen
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        // Each pass starts from a fresh type, since a second Crate would meet the one left by the
        // pass before.
        world().customTypes.remove("Crate");
        ObjectType* crate = addType("Crate");
        crate->members.at(0)->kind = k.kind;
        crate->members.at(0)->pushType = k.pushType;
        show("Crate");
        type("i");
        for (int i = 0; i < k.rightPresses; ++i) press(key::Right);
        esc();
        EXPECT_EQ(crate->members.at(0)->kind, k.kindAfter);
        EXPECT_EQ(crate->members.at(0)->pushType, k.pushAfter);
    }
}

TEST_F(ObjectsEditor, ARenameToANameAnotherTypeHasIsRefused) {
    ObjectType* crate = addType("Crate");
    ObjectType* other = addType("Barrel");
    ASSERT_NE(world().builtinTypes.find("Bear"), nullptr);
    show("Crate");
    // Barrel is a custom type and Bear a built-in one; both groups count as taken, and a
    // difference in case does not make a name free.
    for (const char* taken : {"Barrel", "BARREL", "Bear", "bear"}) {
        SCOPED_TRACE(taken);
        type("i");
        press(key::Down);
        retype(taken);
        esc();
        EXPECT_EQ(crate->name, "Crate");
        EXPECT_EQ(crate->members.at(0)->name, "Crate");
        EXPECT_EQ(world().customTypes.find("Crate"), crate);
        EXPECT_EQ(world().customTypes.find("Barrel"), other);
        EXPECT_EQ(view().typeName(), "Crate");
    }
}

TEST_F(ObjectsEditor, TheFirstMemberAwayFromTheOriginRenamesTheType) {
    // The first member sits at (2, 0) because only a member away from (0, 0) gets a Name field in
    // its dialog.
    ObjectType* crate = addType("Crate", {{2, 0}, {0, 0}});
    addType("Barrel");
    show("Crate");
    moveTo(2, 0);
    struct Case {
        const char* typed;
        const char* result;
    };
    // The refused name comes first, so the second pass also shows that a refusal does not stop a
    // later valid rename.
    for (const Case& k : {Case{"barrel", "Crate"}, Case{"Chest", "Chest"}}) {
        SCOPED_TRACE(k.typed);
        enter();
        ASSERT_NE(editor()->memberDialog(), nullptr);
        press(key::Down);  // the Name field
        retype(k.typed);
        esc();
        EXPECT_EQ(crate->name, k.result);
        EXPECT_EQ(crate->members.at(0)->name, k.result);
        EXPECT_EQ(world().customTypes.find(k.result), crate);
        EXPECT_EQ(view().typeName(), k.result);
    }
    // Another member's name is its own.
    moveTo(0, 0);
    type("i");
    esc();
    // Closing Object Info must not spread the type's name to other members: this one keeps "Crate"
    // though the type is now "Chest".
    EXPECT_EQ(crate->members.at(1)->name, "Crate");
}

TEST_F(ObjectsEditor, DeletingTheFirstMemberAfterMovingItLeavesTheNextFirst) {
    ObjectType* crate = addType("Crate", {{0, 0}, {1, 0}});
    const std::int32_t second = crate->members.at(1)->id;
    show("Crate");
    enter();
    EXPECT_EQ(buttons(editor()->memberDialog()).size(), 3u) << "no delete at (0, 0)";
    // Moving comes first because a member at (0, 0) offers no delete: m, Down and ENTER put it at
    // (0, 1), where the next ENTER opens a dialog with the button.
    type("m");
    press(key::Down);
    enter();
    enter();  // the moved member's dialog, now away from (0, 0)
    ASSERT_EQ(buttons(editor()->memberDialog()).back(), "delete");
    type("d");
    ASSERT_NE(editor()->deleteConfirm(), nullptr);
    EXPECT_TRUE(driver.shows("Delete Object?"));
    type("y");
    EXPECT_EQ(editor()->deleteConfirm(), nullptr);
    ASSERT_EQ(crate->members.count(), 1);
    EXPECT_EQ(crate->members.at(0)->id, second);
    EXPECT_EQ(view().memberAtCursor(), nullptr);
}

// The first member stands for the type: deleting it hands the type's name, base type,
// push type and params to the next member, which keeps its own code, look and place;
// deleting another member leaves the first as it was, and the only member goes as any.
TEST_F(ObjectsEditor, DeletingTheFirstMemberHandsTheTypesSettingsToTheNext) {
    struct Case {
        const char* name;
        int deleted;  // the member moved to (0, 1) and deleted there
        int membersAfter;
    };
    // With three members, deleting index 0 or index 2 leaves two; with one member, nothing is
    // left. A membersAfter of 0 therefore also selects the one-member type.
    for (const Case& c : {Case{"the first", 0, 2}, Case{"the last", 2, 2}, Case{"the only", 0, 0}}) {
        SCOPED_TRACE(c.name);
        world().customTypes.remove("Crate");
        ObjectType* crate =
            addType("Crate", c.membersAfter == 0 ? std::vector<std::pair<int, int>>{{0, 0}}
                                                 : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}});
        GameObject* first = crate->members.at(0);
        first->kind = 30;     // Bear
        first->pushType = 2;  // North
        first->params.set("Speed", 4);
        first->params.set("Range", 9);
        first->code = "#first";
        if (GameObject* second = crate->members.at(1)) {
            second->name = "Wing";
            second->glyph = 5;
            second->code = "#second";
        }
        show("Crate");
        moveTo(crate->members.at(c.deleted)->dx, 0);
        enter();
        type("m");
        press(key::Down);
        enter();
        enter();  // the moved member's dialog, now away from (0, 0)
        type("d");
        type("y");
        ASSERT_EQ(editor()->deleteConfirm(), nullptr);
        ASSERT_EQ(crate->members.count(), c.membersAfter);
        // The checks below read the first two members, and a type emptied by the deletion has
        // none.
        if (c.membersAfter == 0) continue;
        const GameObject& now = *crate->members.at(0);
        EXPECT_EQ(now.name, "Crate");
        EXPECT_EQ(now.kind, 30);
        EXPECT_EQ(now.pushType, 2);
        EXPECT_EQ(now.params.value("Speed"), 4);
        EXPECT_EQ(now.params.value("Range"), 9);
        EXPECT_EQ(now.params.count(), 2);
        // Code, glyph and offset tell which member this is: the former second one if the first was
        // deleted, the untouched first one otherwise.
        EXPECT_EQ(now.code, c.deleted == 0 ? "#second" : "#first");
        EXPECT_EQ(now.glyph, c.deleted == 0 ? 5 : 1);
        EXPECT_EQ(now.dx, c.deleted == 0 ? 1 : 0);
        // The base type belongs to the first member alone. This one is the former third after
        // deleting the first, or the second after deleting the last.
        EXPECT_EQ(crate->members.at(1)->kind, kindByte(BuiltinKind::Custom));
        // "Object Info" shows the type as it was; leaving it keeps the type's name.
        type("i");
        ASSERT_NE(editor()->objectInfo(), nullptr);
        EXPECT_EQ(editor()->objectInfo()->title(), "Crate");
        EXPECT_TRUE(driver.shows("Bear"));
        EXPECT_TRUE(driver.shows("North"));
        esc();
        EXPECT_EQ(crate->name, "Crate");
        EXPECT_EQ(world().customTypes.find("Crate"), crate);
    }
}

TEST_F(ObjectsEditor, GlyphDialogAppliesOnEnterAndCodeDialogStoresOnEsc) {
    ObjectType* crate = addType("Crate");
    show("Crate");
    enter();
    type("c");
    ASSERT_NE(editor()->glyphDialog(), nullptr);
    press(key::Right);
    press(key::Right);
    EXPECT_EQ(crate->members.at(0)->glyph, 1) << "nothing changes before ENTER";
    enter();
    EXPECT_EQ(editor()->glyphDialog(), nullptr);
    EXPECT_EQ(crate->members.at(0)->glyph, 3);
    enter();
    type("e");
    ASSERT_NE(editor()->codeEditor(), nullptr);
    type("#END");
    // Undo and overwrite are the code editor's own.
    driver.ctrl('z');
    type("#END");
    // The code editor's keys stay in the dialog: no Alt command reaches the shell.
    alt('w');
    EXPECT_EQ(shell()->worldMenu(), nullptr);
    // Nor while its glyph picker is open on the root.
    driver.ctrl('a');
    ASSERT_TRUE(editor()->codeEditor()->pickerOpen());
    type("b");
    alt('w');
    EXPECT_EQ(editor()->switchObjects(), nullptr);
    EXPECT_EQ(shell()->worldMenu(), nullptr);
    // The first ESC belongs to the picker and the second to the code dialog, which stores the text
    // as it closes.
    esc();
    ASSERT_FALSE(editor()->codeEditor()->pickerOpen());
    esc();
    EXPECT_EQ(editor()->codeDialog(), nullptr);
    EXPECT_EQ(crate->members.at(0)->code, "#END");
}

// What the board editor's library does with a custom type: each member at the point
// plus its offset, a copy of kind 12 without code, params halved, one group.
void placeAsTheLibraryWill(Board& board, const ObjectType& type, int x, int y, std::uint8_t group) {
    for (const GameObject& member : type.members) {
        // One brush with a single member for each cell, so each member is placed on its own and
        // the shared group number is what ties them together.
        ObjectType brush;
        std::unique_ptr<GameObject> copy = GameObject::copy(member, false);
        copy->kind = kindByte(BuiltinKind::PlacedCustom);
        copy->code.reset();
        copy->group = group;
        brush.members.append(std::move(copy));
        Tile* tile = board.tileAt(x + member.dx, y + member.dy);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_NE(tile, nullptr);
        board.placeBrush(brush, *tile, x + member.dx, y + member.dy, true);
    }
}

TEST_F(ObjectsEditor, APlacedTypeGetsHalfTheRangeAndBoardsKeepItAfterTheTypeGoes) {
    ObjectType* crate = addType("Crate", {{0, 0}, {1, 0}});
    crate->members.at(0)->params.set("Speed", 12);
    show("Crate");
    Board& board = *world().boards.at(0);
    placeAsTheLibraryWill(board, *crate, 5, 5, 77);
    ASSERT_EQ(board.tileAt(5, 5)->object != nullptr, true);
    // Placing halves the param, 12 becoming 6, while the member in the type keeps 12.
    EXPECT_EQ(board.tileAt(5, 5)->object->params.value("Speed"), 6);
    EXPECT_EQ(board.tileAt(6, 5)->object->group, 77);
    EXPECT_EQ(crate->members.at(0)->params.value("Speed"), 12) << "the range the property field offers";

    // Deleting the shown type: the view shows its name over an empty canvas.
    type("b");
    press(key::Down);
    press(key::Del);
    type("y");
    esc();
    EXPECT_EQ(world().customTypes.count(), 0);
    EXPECT_EQ(view().currentType(), nullptr);
    EXPECT_EQ(view().memberAtCursor(), nullptr);
    // ENTER would make a member on an empty cell, but here no type exists to receive it.
    enter();
    type("i");
    type("p");
    EXPECT_EQ(editor()->focus(), nullptr) << "no dialog opens without a type";
    frames();
    EXPECT_EQ(driver.text(20, 8, 20), std::string(20, '\x07'));

    ASSERT_TRUE(saveWorldFile("kept", world()));
    World loaded;
    ASSERT_TRUE(loadWorldFile("kept", loaded));
    int grouped = 0;
    for (const GameObject& o : loaded.boards.at(0)->objects()) grouped += o.group == 77;
    EXPECT_EQ(grouped, 2);
}

TEST_F(ObjectsEditor, LoadWorldLeavesNothingCarriedAndFindsTheTypeByName) {
    addType("Crate", {{0, 0}, {1, 1}});
    // The file holds a type of the same name and shape.
    ASSERT_TRUE(saveWorldFile("Other", world()));
    show("Crate");
    moveTo(1, 1);
    enter();
    type("m");
    ASSERT_NE(view().carried(), nullptr);
    alt('l');
    enter();  // "Other", the only world in games/
    ASSERT_EQ(app->worldName, "Other");
    // The type must be looked up after the load, because the world's types have been replaced by
    // those of the file.
    ObjectType* loaded = world().customTypes.find("Crate");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(view().currentType(), loaded);
    EXPECT_EQ(view().carried(), nullptr);
    // A member still carried would follow this step and end at 2.
    press(key::Right);
    EXPECT_EQ(loaded->members.at(1)->dx, 1) << "the loaded member is not carried";
    EXPECT_EQ(driver.cell(21, 8).character, 1);
}

}  // namespace
}  // namespace glimmor
