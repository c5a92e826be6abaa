/*
 * Checks the undo history of a board by editing a real Board and comparing it after undo and redo.
 * An edit goes straight to the board, record() stores the result as a state if it differs from the
 * current one, and undo() and redo() write stored states back. Many tests use the glyph of tile
 * (0, 0) as the number of a state. A table of edits, run through one parameterised test, settles
 * which differences count as a step, and the last tests cover the object limit and the memory
 * used.
 */
#include "editors/boards/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editors/boards/selection_mask.h"
#include "support/case_names.h"
#include "world/board.h"
#include "world/object_type.h"

namespace glimmor {
namespace {

class UndoTest : public testing::Test {
public:
    UndoTest() {
        // The pointer that append returns still points at the object the brush owns, so the params
        // and code set through it become part of the brush.
        GameObject* t = tiger.members.append(std::make_unique<GameObject>("Tiger", 37, 227, 0x0B));
        t->params.set("Intelligence", 8);
        t->params.set("FiringRate", 3);
        t->code = "@tiger\n/n\n#end\n";
        player.members.append(std::make_unique<GameObject>("Player", 15, 2, 0x1F));
        // Valid tiles are x 0 to 5 and y 0 to 3; the coordinates in the tests depend on this size.
        board.setSize(6, 4);
    }

    void paint(const ObjectType& brush, int x, int y) {
        board.placeBrush(brush, *board.tileAt(x, y), x, y, false);
    }
    std::uint8_t glyphAt(int x, int y) const { return board.tileAt(x, y)->glyph; }
    // The cast keeps the low byte, so state numbers have to stay below 256 to remain distinct.
    void setGlyph(int value) { board.tileAt(0, 0)->glyph = static_cast<std::uint8_t>(value); }

    ObjectType solid{"Solid", 3, 219, 0x1F};
    ObjectType tiger{"Tiger", 2, 32, 0x00};
    ObjectType player{"Player", 2, 32, 0x00};
    Board board;
    UndoHistory history;
};

TEST_F(UndoTest, TwentyStepsKeepTheSixteenNewest) {
    setGlyph(0);
    history.reset(board);
    // With state 0 from reset this makes twenty states, 0 to 19. There is room for sixteen, so 0
    // to 3 fall out and the index stops at 15.
    for (int step = 1; step < 20; ++step) {
        setGlyph(step);
        EXPECT_TRUE(history.record(board)) << step;
    }
    EXPECT_EQ(history.count(), UndoHistory::kMostSnapshots);
    EXPECT_EQ(history.index(), 15);

    for (int i = 0; i < 15; ++i) EXPECT_TRUE(history.undo(board)) << i;
    EXPECT_EQ(glyphAt(0, 0), 4);  // states 4..19 are kept
    // Index 0 has no older state: undo must report that and leave both the board and the index
    // alone.
    EXPECT_FALSE(history.undo(board));
    EXPECT_EQ(history.index(), 0);
    EXPECT_EQ(glyphAt(0, 0), 4);

    for (int i = 0; i < 15; ++i) EXPECT_TRUE(history.redo(board)) << i;
    EXPECT_EQ(glyphAt(0, 0), 19);
    EXPECT_FALSE(history.redo(board));
    EXPECT_EQ(history.index(), 15);
}

TEST_F(UndoTest, ANewStepAfterUndosDropsTheRedoStates) {
    // There is no reset here, so the first record fills an empty history with state 1.
    for (int state : {1, 2, 3}) {
        setGlyph(state);
        history.record(board);
    }
    ASSERT_TRUE(history.undo(board));
    ASSERT_TRUE(history.undo(board));
    ASSERT_EQ(glyphAt(0, 0), 1);

    setGlyph(7);
    EXPECT_TRUE(history.record(board));
    // Recording at index 0 drops states 2 and 3 before 7 is added, which leaves 1 and 7.
    EXPECT_EQ(history.count(), 2);
    EXPECT_FALSE(history.redo(board));
    EXPECT_EQ(glyphAt(0, 0), 7);
    EXPECT_TRUE(history.undo(board));
    EXPECT_EQ(glyphAt(0, 0), 1);
}

TEST_F(UndoTest, AnEmptyHistoryMovesNowhere) {
    paint(solid, 1, 1);
    EXPECT_FALSE(history.undo(board));
    EXPECT_FALSE(history.redo(board));
    // Undo on an empty history must not store the unrecorded Solid tile as a first state either.
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(board.tileAt(1, 1)->kind, 3);
}

// One edit made after reset; isStep says whether record has to store a new state for it. The
// fixture is passed along for its brushes.
struct EditCase {
    const char* name;
    std::function<void(UndoTest&, Board&)> edit;
    bool isStep;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case starts from a board with a Solid tile and a Tiger, recorded by reset.
class RecordAfterEdit : public UndoTest, public testing::WithParamInterface<EditCase> {};

TEST_P(RecordAfterEdit, RecordsOnlyWhenTheBoardDiffers) {
    paint(solid, 1, 0);
    paint(tiger, 2, 1);
    history.reset(board);
    GetParam().edit(*this, board);
    // record returns whether it stored a state. The count goes from 1 to 2 for a step and stays 1
    // otherwise, with the index on the newest state both times.
    EXPECT_EQ(history.record(board), GetParam().isStep);
    EXPECT_EQ(history.count(), GetParam().isStep ? 2 : 1);
    EXPECT_EQ(history.index(), history.count() - 1);
}

// Needs an object on tile (2, 1), where RecordAfterEdit paints the Tiger before the edit runs; the
// pointer is not checked.
GameObject& tigerOf(Board& board) {
    return *board.tileAt(2, 1)->object;
}

// The first three cases end with the content that reset stored, so record must compare contents
// and ignore object ids. The others change something that has to come back on undo, down to a
// single byte of an object.
const EditCase kEditCases[] = {
    {"NoChange", [](UndoTest&, Board&) {}, false},
    {"PaintedAndPaintedBack",
     [](UndoTest&, Board& b) {
         // Kind 2 is what the tile has on the freshly sized board, so the second write undoes the
         // first.
         b.tileAt(4, 3)->kind = 3;
         b.tileAt(4, 3)->kind = 2;
     },
     false},
    {"TheSameObjectPlacedAgain",  // a new id, but nothing the user can see
     [](UndoTest& t, Board& b) { b.placeBrush(t.tiger, *b.tileAt(2, 1), 2, 1, false); }, false},
    {"TerrainColour", [](UndoTest&, Board& b) { b.tileAt(1, 0)->colour = 0x4F; }, true},
    {"TerrainUnderAnObject", [](UndoTest&, Board& b) { b.tileAt(2, 1)->glyph = 7; }, true},
    {"ObjectParamValue", [](UndoTest&, Board& b) { tigerOf(b).params.set("FiringRate", 4); }, true},
    {"ObjectParamAdded", [](UndoTest&, Board& b) { tigerOf(b).params.set("Deviance", 0); }, true},
    {"ObjectCodeEmptiedToNone", [](UndoTest&, Board& b) { tigerOf(b).code.reset(); }, true},
    {"ObjectCodeEdited", [](UndoTest&, Board& b) { tigerOf(b).code = "@tiger\n#end\n"; }, true},
    {"ObjectName", [](UndoTest&, Board& b) { tigerOf(b).name = "tiger"; }, true},
    {"ObjectPushType", [](UndoTest&, Board& b) { tigerOf(b).pushType = 1; }, true},
    {"ObjectGroup", [](UndoTest&, Board& b) { tigerOf(b).group = 2; }, true},
    {"ObjectStep", [](UndoTest&, Board& b) { tigerOf(b).dy = -1; }, true},
    {"ObjectReservedByte", [](UndoTest&, Board& b) { tigerOf(b).reservedB = 9; }, true},
    {"ObjectRemoved", [](UndoTest&, Board& b) { b.removeObject(&tigerOf(b)); }, true},
    {"ObjectAdded", [](UndoTest& t, Board& b) { b.placeBrush(t.tiger, *b.tileAt(0, 3), 0, 3, false); }, true},
    {"BoardResized", [](UndoTest&, Board& b) { b.setSize(6, 5); }, true},
};

// GoogleTest accepts only unique test names of letters, digits and underscores, which limits what
// a case may be called.
INSTANTIATE_TEST_SUITE_P(UndoHistory, RecordAfterEdit, testing::ValuesIn(kEditCases),
                         testing_support::CaseName());

TEST_F(UndoTest, RestoresObjectsWithTheirParamsAndCode) {
    paint(tiger, 2, 1);
    GameObject& original = *board.tileAt(2, 1)->object;
    original.name = "Guard";
    original.group = 5;
    original.pushType = 2;
    paint(tiger, 4, 3);
    board.tileAt(4, 3)->object->code = std::string();  // empty code, not none
    paint(solid, 0, 0);
    // Copied now because clearBoard below takes the object off the board, and the reference must
    // not be read after that.
    const std::int32_t originalId = original.id;
    history.reset(board);

    clearBoard(board);
    ASSERT_TRUE(history.record(board));
    ASSERT_TRUE(history.undo(board));

    ASSERT_EQ(board.objectCount(), 2);
    EXPECT_EQ(board.tileAt(0, 0)->kind, 3);
    const GameObject* guard = board.tileAt(2, 1)->object;
    ASSERT_NE(guard, nullptr);
    // A restore makes new objects, so the id changes, and a lookup by the new id must find this
    // very object.
    EXPECT_NE(guard->id, originalId);
    EXPECT_EQ(board.objectById(guard->id), guard);
    EXPECT_EQ(board.objects().at(0), guard);  // the list keeps its order
    EXPECT_EQ(guard->name, "Guard");
    EXPECT_EQ(guard->kind, 37);
    EXPECT_EQ(guard->glyph, 227);
    EXPECT_EQ(guard->colour, 0x0B);
    EXPECT_EQ(guard->group, 5);
    EXPECT_EQ(guard->pushType, 2);
    EXPECT_EQ(guard->x, 2);
    EXPECT_EQ(guard->y, 1);
    EXPECT_EQ(guard->params.value("Intelligence"), 8);
    EXPECT_EQ(guard->params.value("FiringRate"), 3);
    EXPECT_EQ(guard->code, "@tiger\n/n\n#end\n");
    const GameObject* second = board.tileAt(4, 3)->object;
    ASSERT_NE(second, nullptr);
    // Missing code would compare unequal to an empty string, so this line tells the two apart.
    EXPECT_EQ(second->code, std::string());
    EXPECT_EQ(second->x, 4);
    EXPECT_EQ(second->y, 3);

    ASSERT_TRUE(history.redo(board));
    EXPECT_EQ(board.objectCount(), 0);
    EXPECT_EQ(board.tileAt(0, 0)->kind, 0);
}

TEST_F(UndoTest, TwoRestoresGiveTwoSetsOfNewObjects) {
    paint(tiger, 2, 1);
    history.reset(board);
    paint(solid, 2, 1);
    history.record(board);
    ASSERT_TRUE(history.undo(board));
    const std::int32_t first = board.tileAt(2, 1)->object->id;
    ASSERT_TRUE(history.redo(board));
    ASSERT_TRUE(history.undo(board));
    EXPECT_NE(board.tileAt(2, 1)->object->id, first);
    EXPECT_EQ(board.objectCount(), 1);
    // Ids of objects from earlier restores must leave the map as well, or it would grow with each
    // undo.
    EXPECT_EQ(board.objectsById().size(), 1u);
}

TEST_F(UndoTest, UndoPutsAMovedPlayerBack) {
    paint(player, 1, 1);
    history.reset(board);
    paint(player, 5, 3);  // the one player moves
    ASSERT_EQ(board.objectCount(), 1);
    history.record(board);

    ASSERT_TRUE(history.undo(board));
    ASSERT_EQ(board.objectCount(), 1);
    EXPECT_EQ(board.tileAt(5, 3)->object, nullptr);
    const GameObject* back = board.tileAt(1, 1)->object;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind, 15);
    EXPECT_EQ(back->x, 1);
    EXPECT_EQ(back->y, 1);
}

TEST_F(UndoTest, AnUnrecordedEditSurvivesUndoAndComesBackWithRedo) {
    setGlyph(1);
    history.reset(board);
    setGlyph(2);
    history.record(board);
    setGlyph(3);  // nobody recorded this

    // Undo first stores the unrecorded 3 as the newest state and then steps back from it, so the
    // board shows 2 and not 1.
    ASSERT_TRUE(history.undo(board));
    EXPECT_EQ(glyphAt(0, 0), 2);
    ASSERT_TRUE(history.redo(board));
    EXPECT_EQ(glyphAt(0, 0), 3);

    // At the oldest state as well.
    UndoHistory fresh;
    fresh.reset(board);
    setGlyph(9);
    // The history holds just state 3 at index 0. Undo has something to go back to only because it
    // stores the 9 first.
    ASSERT_TRUE(fresh.undo(board));
    EXPECT_EQ(glyphAt(0, 0), 3);
    ASSERT_TRUE(fresh.redo(board));
    EXPECT_EQ(glyphAt(0, 0), 9);
}

TEST_F(UndoTest, RedoAfterAnUnrecordedEditKeepsTheEdit) {
    setGlyph(1);
    history.reset(board);
    setGlyph(2);
    history.record(board);
    ASSERT_TRUE(history.undo(board));
    setGlyph(5);
    // The unrecorded 5 counts as a new step: it is stored after state 1, the 2 ahead of it is
    // dropped, and nothing newer is left to redo.
    EXPECT_FALSE(history.redo(board));
    EXPECT_EQ(glyphAt(0, 0), 5);
    EXPECT_EQ(history.count(), 2);  // 1 and 5; the 2 is gone as after any new step
}

TEST_F(UndoTest, UndoBringsBackTheBoardsSize) {
    paint(solid, 5, 3);
    history.reset(board);
    // The smaller board has no tile (5, 3), so the Solid there can come back only from the stored
    // state.
    board.setSize(3, 2);
    history.record(board);
    ASSERT_TRUE(history.undo(board));
    EXPECT_EQ(board.width(), 6);
    EXPECT_EQ(board.height(), 4);
    EXPECT_EQ(board.tileAt(5, 3)->kind, 3);
}

// A file may carry more objects than a board accepts; restoring keeps to the limit.
TEST_F(UndoTest, RestoringKeepsToTheObjectLimit) {
    // Object i goes to column i % 80 and row i / 80, so all the loaded objects must fit into these
    // 2000 tiles.
    board.setSize(80, 25);
    const int loaded = kMaxBoardObjects + 100;
    for (int i = 0; i < loaded; ++i) {
        auto object = std::make_unique<GameObject>("Object", 13, 1, 0x1F);
        object->x = static_cast<std::uint8_t>(i % 80);
        object->y = static_cast<std::uint8_t>(i / 80);
        board.attachToTile(*board.addObject(std::move(object)));
    }
    history.reset(board);
    clearBoard(board);
    history.record(board);

    ASSERT_TRUE(history.undo(board));
    EXPECT_EQ(board.objectCount(), kMaxBoardObjects);
    const int last = kMaxBoardObjects - 1;
    // Objects are restored in list order up to the limit: the one at index kMaxBoardObjects - 1 is
    // there, while the next is left out and its tile keeps its terrain.
    EXPECT_NE(board.tileAt(last % 80, last / 80)->object, nullptr);
    EXPECT_EQ(board.tileAt(kMaxBoardObjects % 80, kMaxBoardObjects / 80)->object, nullptr);
    EXPECT_EQ(board.tileAt(kMaxBoardObjects % 80, kMaxBoardObjects / 80)->kind, 2);
}

// A largest board full of objects with code: a full history holds sixteen copies, no more.
TEST_F(UndoTest, MemoryIsBoundedBySixteenCopies) {
    board.setSize(240, 100);
    const std::string code(200, 'x');
    for (int i = 0; i < kMaxBoardObjects; ++i) {
        paint(tiger, i % 240, i / 240);
        board.tileAt(i % 240, i / 240)->object->code = code;
    }
    history.reset(board);
    const std::size_t one = history.bytes();
    // A lower bound for one state: three bytes for a tile, plus the 200 characters of code of each
    // object.
    EXPECT_GT(one, board.tiles().size() * 3 + kMaxBoardObjects * code.size());

    for (int step = 0; step < 20; ++step) {
        // Changing one glyph keeps the states about equal in size, so sixteen of them must lie
        // between 15 and 17 times the first.
        board.tileAt(239, 99)->glyph = static_cast<std::uint8_t>(step);
        history.record(board);
    }
    ASSERT_EQ(history.count(), UndoHistory::kMostSnapshots);
    EXPECT_GT(history.bytes(), 15 * one);
    EXPECT_LT(history.bytes(), 17 * one);
}

}  // namespace
}  // namespace glimmor
