/*
 * Exercises the editing session without a screen: drawing, typing, selecting, copying, filling and
 * undo on small boards, with each frame's input passed in by hand. A test tells the session which
 * kind of key or button the frame had and then calls the operation, in that order, because the
 * frame input decides whether a run of changes goes on as one undo step or a new one starts.
 * Results are compared as text pictures of the board and as counts of undo steps.
 */
#include "editors/boards/board_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/board.h"
#include "world/builtin_kinds.h"
#include "world/object_type.h"
#include "world/world.h"

namespace glimmor {
namespace {

using Picture = std::vector<std::string>;

// A session on a world of its own, showing a fresh board; the input of each frame is
// told as the view tells it.
class SessionTest : public testing::Test {
public:
    // Each test starts on a blank board 8 wide and 3 high, already switched to, so its history
    // holds the state on arrival.
    SessionTest() {
        buildDefaultWorld(world);
        session.switchBoard(addBoard(8, 3).id);
    }

    Board& addBoard(int width, int height) {
        auto made = std::make_unique<Board>();
        made->setSize(width, height);
        return *world.addBoard(std::move(made), World::kAtEnd);
    }
    // Needs a current board; it must not be called once the session has switched to an id that no
    // board has.
    Board& board() { return *session.board(); }
    // Sets the cursor directly, without `move`, so nothing is drawn or selected on the way.
    void at(int x, int y) { session.cursor() = BoardCursor{x, y}; }
    // One frame's input before the operations of that frame.
    void frame(KeyKind key, bool button = false) { session.frameInput(key, button, false); }
    // One frame for each character, as the session learns from the frame's key that the typing
    // goes on.
    void typeText(const std::string& text) {
        for (const char c : text) {
            frame(KeyKind::Character);
            session.typeCharacter(c);
        }
    }
    // Changes the board directly, past the session, so a test that wants the change in the history
    // calls `edited` afterwards.
    void place(const char* type, int x, int y) {
        board().placeBrush(*world.findType(type), *board().tileAt(x, y), x, y, false);
    }
    // Includes the state on arrival, so a board just switched to counts 1; without a history the
    // count is 0.
    int steps() {
        const UndoHistory* history = session.history(session.boardId());
        return history ? history->count() : 0;
    }
    // Tiles by their look: an object by the first letter of its name, a tile of kind 0 as
    // '_', any other tile by its glyph ('.' for the space of Empty).
    Picture picture() {
        Picture rows;
        for (int y = 0; y < board().height(); ++y) {
            rows.emplace_back();
            for (int x = 0; x < board().width(); ++x) {
                // The object is tested first, so it hides the look of the tile under it.
                const Tile& t = *board().tileAt(x, y);
                rows.back() += t.object         ? t.object->name.at(0)
                               : t.kind == 0    ? '_'
                               : t.glyph == ' ' ? '.'
                                                : char(t.glyph);
            }
        }
        return rows;
    }

    World world;
    // Has to stay below `world`: members are built in order of declaration, and the session is
    // made from the world.
    BoardSession session{world};
};

TEST_F(SessionTest, TypedTextWrapsAndIsOneStepUntilAnotherKey) {
    session.setMode(DrawMode::EnterText);
    at(6, 0);
    const int arrived = steps();
    typeText("Hi!");
    // Typing starts in column 6 of 8, so "Hi" fills the row and "!" goes on at the start of the
    // next.
    EXPECT_EQ(picture(), (Picture{"......Hi", "!.......", "........"}));
    EXPECT_EQ(steps(), arrived + 1);
    EXPECT_EQ(board().tileAt(6, 0)->kind, kindByte(BuiltinKind::Solid));
    EXPECT_EQ(board().tileAt(6, 0)->colour, session.colours().chosen());
    frame(KeyKind::Other);
    session.backspace();
    EXPECT_EQ(picture(), (Picture{"......Hi", "_.......", "........"}));
    EXPECT_EQ(steps(), arrived + 2);
    typeText("ok");
    EXPECT_EQ(steps(), arrived + 3) << "a new run after BACKSPACE";
    // The three steps come off in reverse: "ok", then the BACKSPACE, which brings "!" back, then
    // the whole of "Hi!".
    session.undo();
    EXPECT_EQ(picture(), (Picture{"......Hi", "_.......", "........"}));
    session.undo();
    session.undo();
    EXPECT_EQ(picture(), (Picture{"........", "........", "........"}));
}

// Each stroke is drawn from (0, 1) along the row in Draw mode with the fixed brush 0.
TEST_F(SessionTest, AStrokeIsOneStepAndAnythingElseEndsIt) {
    struct Case {
        const char* what;
        std::function<void(SessionTest&)> strokes;
        Picture afterOneUndo;
        int stepsAdded;
    };
    const Case cases[] = {
        {"a held button over six frames",
         [](SessionTest& t) {
             for (int i = 0; i < 6; ++i) {
                 t.frame(KeyKind::None, true);
                 t.session.move(1, 0);
             }
             t.frame(KeyKind::None, false);
         },
         {"........", "\xdb.......", "........"},
         1},
        {"a row of arrow moves",
         [](SessionTest& t) {
             for (int i = 0; i < 4; ++i) {
                 t.frame(KeyKind::Arrow);
                 t.session.move(1, 0);
             }
         },
         {"........", "\xdb.......", "........"},
         1},
        {"two presses of the button",
         [](SessionTest& t) {
             for (const bool held : {true, true, false, true, true, false}) {
                 t.frame(KeyKind::None, held);
                 if (held) t.session.move(1, 0);
             }
         },
         {"........", "\xdb\xdb\xdb.....", "........"},
         2},
        {"arrows parted by another key",
         [](SessionTest& t) {
             for (const KeyKind key : {KeyKind::Arrow, KeyKind::Arrow, KeyKind::Character, KeyKind::Arrow}) {
                 t.frame(key);
                 if (key == KeyKind::Arrow) t.session.move(1, 0);
             }
         },
         {"........", "\xdb\xdb\xdb.....", "........"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.switchBoard(addBoard(8, 3).id);
        at(0, 1);
        frame(KeyKind::Other);
        session.startDrawing(DrawMode::Draw);
        // Counted after drawing has begun, when (0, 1) is already painted; that cell therefore
        // outlasts the undo of a single stroke. With two presses of two moves, the first paints
        // columns 1 and 2, the second 3 and 4, and one undo leaves columns 0 to 2.
        const int before = steps();
        c.strokes(*this);
        EXPECT_EQ(steps(), before + c.stepsAdded);
        frame(KeyKind::Other);
        session.undo();
        EXPECT_EQ(picture(), c.afterOneUndo);
        // Leaves drawing before the next case switches boards and sets the cursor.
        session.setMode(DrawMode::Idle);
    }
}

TEST_F(SessionTest, TheRightButtonInIdlePaintsOneStepPerPress) {
    at(2, 2);
    const int before = steps();
    for (int x = 2; x < 6; ++x) {
        frame(KeyKind::None, true);
        // The first pass moves by 0 and the others by 1, so columns 2 to 5 are painted while the
        // button stays down.
        session.move(x - session.cursor().x, 0);
        session.paintAtCursor();
    }
    frame(KeyKind::None, false);
    EXPECT_EQ(picture(), (Picture{"........", "........", "..\xdb\xdb\xdb\xdb.."}));
    EXPECT_EQ(steps(), before + 1);
    session.undo();
    EXPECT_EQ(picture(), (Picture{"........", "........", "........"}));
}

TEST_F(SessionTest, AnObjectOnABlankTileIsCopiedAndPastedWithIt) {
    session.clearBoard();
    place("Bear", 1, 0);
    // Puts the placed Bear into the history, so that the undo further down takes back the paste
    // alone.
    session.edited();
    at(1, 0);
    session.floodSelect();
    EXPECT_TRUE(session.mask().marked(1, 0));
    EXPECT_FALSE(session.mask().marked(0, 0)) << "a Bear does not look like a blank tile";
    session.copySelection();
    ASSERT_EQ(session.clipboard().count(), 1);
    EXPECT_FALSE(session.mask().any());
    session.enterPaste();
    EXPECT_EQ(session.mode(), DrawMode::Paste);
    at(5, 2);
    session.pasteBlock();
    EXPECT_EQ(session.mode(), DrawMode::Idle);
    EXPECT_EQ(picture(), (Picture{"_B______", "________", "_____B__"}));
    // The pasted object carries its own coordinates, which have to be those of the new place and
    // not of the tile it was copied from.
    EXPECT_EQ(board().tileAt(5, 2)->object->x, 5);
    session.undo();
    EXPECT_EQ(picture(), (Picture{"_B______", "________", "________"}));
    session.redo();
    EXPECT_EQ(picture(), (Picture{"_B______", "________", "_____B__"}));
}

// A rectangle drawn with the select modifier held, copied, turned a quarter and stamped:
// the clipboard keeps the turn, and one undo takes the stamp back.
TEST_F(SessionTest, ATurnedStampPastesTurnedAndUndoesInOneStep) {
    session.setMode(DrawMode::EnterText);
    typeText("/-\\");
    session.setMode(DrawMode::Idle);
    at(0, 0);
    // Two moves from column 0 span three cells, the whole of the typed text.
    for (int i = 0; i < 2; ++i) {
        session.frameInput(KeyKind::Arrow, false, true);
        session.move(1, 0);
    }
    frame(KeyKind::Other);
    EXPECT_FALSE(session.selecting()) << "the modifier let go ends the rectangle";
    EXPECT_EQ(session.mask().count(), 3);
    session.copySelection();
    session.enterPaste();
    // The 3 by 1 block becomes 1 by 3 and its line glyphs turn too: "/" becomes "\", "-" becomes
    // "|" and "\" becomes "/", read downwards in column 6.
    session.turnBlock(Turn::Clockwise);
    ASSERT_EQ(session.pastedBlock()->width(), 1);
    ASSERT_EQ(session.pastedBlock()->height(), 3);
    at(6, 0);
    const Picture before = picture();
    session.pasteBlock();
    EXPECT_EQ(picture(), (Picture{"/-\\...\\.", "......|.", "....../."}));
    session.enterPaste();
    EXPECT_EQ(session.pastedBlock()->height(), 3) << "the block stays turned";
    session.dropPaste();
    session.undo();
    EXPECT_EQ(picture(), before);
}

TEST_F(SessionTest, FillTakesTheRegionAroundTheCursorAndRandomFillStaysInTheGroup) {
    session.setMode(DrawMode::EnterText);
    at(0, 1);
    // A full row of "#" parts the board into two regions, so a fill that leaked would show up in
    // the other one.
    typeText("########");
    session.setMode(DrawMode::Idle);
    at(3, 0);
    session.fillSelection(false);
    EXPECT_EQ(picture(), (Picture{"\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb", "########", "........"}));
    at(3, 2);
    session.fillSelection(true);
    EXPECT_EQ(session.mode(), DrawMode::Idle);
    for (int x = 0; x < 8; ++x) {
        const int glyph = board().tileAt(x, 2)->glyph;
        // 219 is 0xDB, the glyph the plain fill above put down; the random fill may mix it with
        // the other four.
        EXPECT_TRUE(glyph == 219 || glyph == 178 || glyph == 177 || glyph == 176 || glyph == 32) << glyph;
    }
    EXPECT_EQ(picture()[1], "########");
}

TEST_F(SessionTest, EachBoardKeepsItsCursorAndHistory) {
    const int first = session.boardId();
    at(5, 2);
    session.toggleAtCursor();
    const int second = addBoard(4, 4).id;
    session.switchBoard(second);
    EXPECT_EQ(session.cursor().x, 0);
    EXPECT_EQ(steps(), 1) << "the state on arrival";
    // There is just the arrival state here, so nothing is taken back. The change on the first
    // board is in that board's own history and is undone after switching back.
    session.undo();
    session.switchBoard(first);
    EXPECT_EQ(session.cursor().x, 5);
    EXPECT_EQ(session.cursor().y, 2);
    session.undo();
    EXPECT_EQ(picture(), (Picture{"........", "........", "........"}));

    // A board that is not there: nothing acts and nothing fails.
    session.switchBoard(4321);
    EXPECT_EQ(session.board(), nullptr);
    EXPECT_EQ(session.tileUnderCursor(), nullptr);
    // These calls run with a null board; each has to return without touching anything, and
    // entering paste must leave the mode Idle.
    session.toggleAtCursor();
    session.fillSelection(true);
    session.enterPaste();
    session.undo();
    session.clearBoard();
    EXPECT_EQ(session.mode(), DrawMode::Idle);
    EXPECT_EQ(session.history(4321), nullptr);

    // Drops the histories of all boards and goes back to board id 1.
    session.forgetWorld();
    EXPECT_EQ(session.boardId(), 1);
    EXPECT_EQ(session.history(first), nullptr);
    EXPECT_EQ(session.history(second), nullptr);
}

TEST_F(SessionTest, ChangesOfModeBrushesAndColoursAreTold) {
    std::vector<SessionChange> told;
    session.onChange = [&](SessionChange change) { told.push_back(change); };
    session.setMode(DrawMode::Draw2);
    session.nextBrush();
    EXPECT_EQ(session.brushes().current(), 1);
    session.setMode(DrawMode::Idle);
    // In Idle this tells nothing, so `told` gets no entry between the second Mode and Colours.
    session.nextBrush();
    place("Water", 0, 0);
    at(0, 0);
    session.pickColour();
    EXPECT_EQ(session.colours().chosen(), world.findType("Water")->colour);
    // The fixed brush changes along with the colour, yet that is told as Colours alone; the last
    // Brushes entry comes from `pickBrush`.
    EXPECT_EQ(session.brushes().slot(0).colour, session.colours().chosen()) << "the fixed brushes follow";
    session.pickBrush(false);
    EXPECT_EQ(session.brushes().slot(5).kind, kindByte(BuiltinKind::Water));
    EXPECT_EQ(told,
              (std::vector<SessionChange>{SessionChange::Mode, SessionChange::Brushes, SessionChange::Mode,
                                          SessionChange::Colours, SessionChange::Brushes}));
}

}  // namespace
}  // namespace glimmor
