/*
 * Drives the board editor with simulated keys, mouse and frames, then checks the tiles of the
 * board, the state of the session (mode, mask, clipboard, undo steps) and the cells drawn on the
 * screen. A test typically shows a board with show or showNew, places the cursor by assigning
 * at(), sends input and reads the results back. Screen expectations rest on a board area of 60 by
 * 25 cells at the top left with the sidebar to its right. A smaller board is centred in that area,
 * so tile (0, 0) of a 20 by 10 board is drawn at cell (20, 7). Undo steps are counted as
 * snapshots, and arriving at a board already makes the first one.
 */
#include "editors/boards/board_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/default_font.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor_fixture.h"
#include "world/builtin_kinds.h"

namespace glimmor::testing_editors {
namespace {

using BoardViewKeys = BoardEditorTest;

constexpr std::uint8_t kSolid = kindByte(BuiltinKind::Solid);
constexpr std::uint8_t kEmpty = kindByte(BuiltinKind::Empty);
constexpr std::uint8_t kWater = kindByte(BuiltinKind::Water);

// A terrain laid straight onto the board, as a test's starting point.
void lay(Board& board, int x, int y, std::uint8_t kind, std::uint8_t glyph, std::uint8_t colour = 0x0f) {
    // Nothing here goes through the session. A test that needs the laid tiles in its undo history
    // must lay them before the board is shown, or call session().edited() afterwards as copyStamp
    // does.
    const ObjectType brush("", kind, glyph, colour);
    board.placeBrush(brush, *board.tileAt(x, y), x, y, false);
}

// Scrolling keeps the cursor in the middle of the 60 columns: at x = 40 the scroll is 40 - 30 =
// 10, and after an Alt jump of ten tiles it is 50 - 30 = 20.
TEST_F(BoardViewKeys, ArrowsMoveScrollAndStopAtTheEdge) {
    showNew(240, 100);
    repeat(40, key::Right);
    EXPECT_EQ(at().x, 40);
    EXPECT_EQ(view().scrollX, 10);
    with(key::Alt, key::Right);
    EXPECT_EQ(at().x, 50);
    EXPECT_EQ(view().scrollX, 20);
    // The mouse moves the cursor along without scrolling.
    driver.pointAt(2, 3).holdButtons(1).frames(2).releaseButtons().untilIdle();
    // Screen column 2 plus the scroll of 20 gives tile 22. The scroll is checked again below
    // because a view that followed the mouse would slide the board away under the pointer.
    EXPECT_EQ(at().x, 22);
    EXPECT_EQ(at().y, 3);
    EXPECT_EQ(view().scrollX, 20);

    // One key press from (x, y) and where it must end. A modifier of 0 means the key is pressed
    // alone.
    struct Case {
        int x, y;
        int modifier;
        int scancode;
        int toX, toY;
    };
    // Alt jumps are cut off at the edge instead of being refused: from row 22 ten down would be
    // 32, and the cursor stops at 24. The AltGr row covers a jump that lands on the edge exactly,
    // 10 - 10 = 0.
    const Case cases[] = {
        {5, 22, key::Alt, key::Down, 5, 24},
        {5, 3, key::Alt, key::Up, 5, 0},
        {4, 0, key::Alt, key::Left, 0, 0},
        {55, 9, key::Alt, key::Right, 59, 9},
        {0, 0, 0, key::Left, 0, 0},
        {59, 24, 0, key::Right, 59, 24},
        {59, 24, 0, key::Down, 59, 24},
        {0, 0, 0, key::Up, 0, 0},
        {10, 10, key::AltGr, key::Left, 0, 10},
    };
    // Board 1 is 60 by 25, so its last tile is (59, 24), the corner that the edge cases use.
    show(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " key " + std::to_string(c.scancode));
        at() = BoardCursor{c.x, c.y};
        if (c.modifier)
            with(c.modifier, c.scancode);
        else
            press(c.scancode);
        EXPECT_EQ(at().x, c.toX);
        EXPECT_EQ(at().y, c.toY);
    }
}

// The origin is half of the space left over: (60 - 12) / 2 = 24 and (25 - 5) / 2 = 10. The far
// corner tile (11, 4) then lands on cell (35, 14).
TEST_F(BoardViewKeys, SmallBoardStandsCentredAndALargeOneFillsTheArea) {
    Board& tiny = showNew(12, 5);
    lay(tiny, 0, 0, kSolid, 'A', 0x2e);
    lay(tiny, 11, 4, kSolid, 'Z', 0x2e);
    // The cursor is parked in the middle because it blinks over its tile and would disturb the two
    // corner cells checked below.
    at() = BoardCursor{5, 2};
    frames(60);
    EXPECT_EQ(view().x, 24);
    EXPECT_EQ(view().y, 10);
    EXPECT_EQ(view().viewWidth, 12);
    EXPECT_EQ(view().viewHeight, 5);
    EXPECT_EQ(driver.cell(24, 10).character, 'A');
    EXPECT_EQ(driver.cell(24, 10).attribute, 0x2e);
    EXPECT_EQ(driver.cell(24, 10).charset, 1) << "tiles are drawn in the world's font";
    EXPECT_EQ(driver.cell(35, 14).character, 'Z');
    // Four of these cells lie directly outside the board, one on each side, and the last is the
    // corner of the screen. Together they catch a frame that is off by one as well as a backdrop
    // left undrawn.
    for (const auto& [cx, cy] :
         std::vector<std::pair<int, int>>{{23, 10}, {36, 14}, {24, 9}, {30, 15}, {0, 0}}) {
        EXPECT_EQ(driver.cell(cx, cy).character, 7) << cx << "," << cy;
        EXPECT_EQ(driver.cell(cx, cy).attribute, colourScheme.boardBackdrop) << cx << "," << cy;
    }
    show(1);
    EXPECT_EQ(view().x, 0);
    EXPECT_EQ(view().y, 0);
    EXPECT_EQ(view().scrollX, 0);
    EXPECT_EQ(view().viewWidth, 60);
    EXPECT_EQ(view().viewHeight, 25);
}

// The cursor of a board is remembered while another board is shown. North is visited first and
// left with its cursor at (7, 3), so that going through the exit later has something to restore.
TEST_F(BoardViewKeys, CtrlArrowsGoThroughExitsToRememberedCursors) {
    Board& north = addBoard(30, 20);
    show(north.id);
    at() = BoardCursor{7, 3};
    show(1);
    at() = BoardCursor{2, 2};
    // With an exit of -1 the key must leave the session on the same board. The same key is sent
    // again once the exit is set, so the exit is all that differs.
    with(key::LControl, key::Up);
    EXPECT_EQ(session().boardId(), 1) << "exitNorth is -1";
    world().boardById(1)->exitNorth = north.id;
    with(key::LControl, key::Up);
    EXPECT_EQ(session().boardId(), north.id);
    EXPECT_EQ(at().x, 7);
    EXPECT_EQ(at().y, 3);
    // Exits are one way: setting exitNorth on board 1 gave the north board no way back, so its
    // exitSouth is set by hand. The right Control key is used here to cover both.
    north.exitSouth = 1;
    with(key::RControl, key::Down);
    EXPECT_EQ(session().boardId(), 1);
    EXPECT_EQ(at().x, 2);
    // An exit to a board that is not there shows none; nothing moves until a board is shown.
    world().boardById(1)->exitEast = 4321;
    with(key::LControl, key::Right);
    EXPECT_EQ(session().boardId(), 4321);
    // The session keeps the missing id, while the view yields a null board. Code that asks for the
    // current board has to cope with null, which the key presses and frames below exercise.
    EXPECT_EQ(view().currentBoard(), nullptr);
    press(key::Right);
    press(key::Space);
    frames(30);
    EXPECT_TRUE(driver.shows("(NONE)"));
    EXPECT_EQ(driver.text(61, 0, 4), "NONE");
}

// SPACE is a toggle on what is already there: the first press paints slot 0 (glyph 219) in the
// chosen colour, and the second finds the tile painted and zeroes kind, glyph and colour.
TEST_F(BoardViewKeys, SpacePaintsTheBrushThenBlanksTheTile) {
    showNew(20, 10, 3, 4);
    press(key::Space);
    EXPECT_EQ(tile(3, 4).kind, kindByte(BuiltinKind::Normal));
    EXPECT_EQ(tile(3, 4).glyph, 219);
    EXPECT_EQ(tile(3, 4).colour, colours().chosen());
    press(key::Space);
    EXPECT_EQ(tile(3, 4).kind, 0);
    EXPECT_EQ(tile(3, 4).glyph, 0);
    EXPECT_EQ(tile(3, 4).colour, 0);
}

TEST_F(BoardViewKeys, TabModesPaintAtOnceAndCycleTheirGroup) {
    showNew(40, 10);
    // Draw2 from slot 4 uses 4, 0, 1, 2, 3, 4.
    type("pppp");
    // The glyph order below depends on starting from slot 4, hence an ASSERT: with another slot
    // the remaining expectations would mean nothing.
    ASSERT_EQ(brushes().current(), 4);
    with(key::LShift, key::Tab);
    EXPECT_EQ(session().mode(), DrawMode::Draw2);
    repeat(5, key::Right);
    // Entering the mode paints tile 0 at once, and the five moves paint five more, which makes six
    // glyphs. Slot 4 gives 32, then the group wraps to slots 0 to 3 (219, 178, 177, 176) and back
    // to slot 4.
    const std::vector<int> glyphs = {32, 219, 178, 177, 176, 32};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(tile(x, 0).glyph, glyphs[static_cast<std::size_t>(x)]) << x;
    press(key::Tab);
    EXPECT_EQ(session().mode(), DrawMode::Idle);

    // Draw3 picks among the fixed slots only.
    at() = BoardCursor{0, 2};
    with(key::LControl, key::Tab);
    EXPECT_EQ(session().mode(), DrawMode::Draw3);
    repeat(30, key::Right);
    // Thirty moves plus the tile painted on entering the mode make 31 tiles, so x = 30 is
    // included. The choice is random, so the test checks membership of the group and not an order.
    for (int x = 0; x <= 30; ++x) {
        const int g = tile(x, 2).glyph;
        EXPECT_TRUE(g == 219 || g == 178 || g == 177 || g == 176 || g == 32) << x << ": " << g;
    }
    press(key::Tab);

    // Draw paints every cell of a move and records one step for it.
    show(addBoard(40, 10).id);
    at() = BoardCursor{0, 5};
    while (brushes().current() != 0) type("p");
    press(key::Tab);
    // Taken after Tab, which has already painted the start. The difference below therefore covers
    // just the jump.
    const int before = steps();
    with(key::Alt, key::Right);
    EXPECT_EQ(steps(), before + 1);
    // The jump goes from x = 0 to x = 10 and must leave no gaps although the cursor never stops in
    // between. Tile 11 proves that the stroke ends with the cursor.
    for (int x = 0; x <= 10; ++x) EXPECT_EQ(tile(x, 5).glyph, 219) << x;
    EXPECT_EQ(tile(11, 5).kind, kEmpty);
}

// A fast mouse moves many tiles in one frame, so the tiles between must be filled in. The line
// takes one tile per step of its longer axis, and the shorter axis is rounded.
TEST_F(BoardViewKeys, DragInDrawPaintsTheDigitalLine) {
    struct Drag {
        int fromX, fromY, toX, toY;
        std::vector<std::pair<int, int>> painted;  // after the start, in order
    };
    // From (0, 0) to (6, 3), y is x / 2 with halves rounded onward: x = 1 gives 0.5 and so 1, x =
    // 3 gives 1.5 and so 2. The second drag is steep and steps along y, and the third runs
    // backwards along a row.
    const Drag drags[] = {
        {0, 0, 6, 3, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
        {6, 3, 7, 9, {{6, 4}, {6, 5}, {7, 6}, {7, 7}, {7, 8}, {7, 9}}},
        {9, 9, 5, 9, {{8, 9}, {7, 9}, {6, 9}, {5, 9}}},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(std::to_string(drag.toX) + "," + std::to_string(drag.toY));
        Board& b = showNew(20, 10, drag.fromX, drag.fromY);  // the view stands at (20, 7)
        press(key::Tab);                                     // paints the start
        driver.pointAt(20 + drag.toX, 7 + drag.toY).holdButtons(1).frames(1).releaseButtons().untilIdle();
        press(key::Tab);
        EXPECT_EQ(at().x, drag.toX);
        EXPECT_EQ(at().y, drag.toY);
        EXPECT_EQ(view().scrollX, 0);
        // Counting the painted tiles of the whole board is what excludes strays. The listed points
        // alone would also pass with a thicker line. The extra one is the start.
        int paintedCount = 0;
        for (const Tile& t : b.tiles()) paintedCount += t.kind == kEmpty ? 0 : 1;
        EXPECT_EQ(paintedCount, static_cast<int>(drag.painted.size()) + 1);
        EXPECT_NE(tile(drag.fromX, drag.fromY).kind, kEmpty);
        for (const auto& [x, y] : drag.painted) EXPECT_NE(tile(x, y).kind, kEmpty) << x << "," << y;
    }
}

// Starting on the last tile of the board makes the first letter wrap at once: H goes to (59, 24),
// the cursor to (0, 0), i goes there and the cursor ends on (1, 0).
TEST_F(BoardViewKeys, TextEntryWrapsAndBackspaceBlanksBehind) {
    showNew(60, 25, 59, 24);
    press(key::F4);
    const int before = steps();
    type("Hi");
    EXPECT_EQ(tile(59, 24).glyph, 'H');
    EXPECT_EQ(tile(0, 0).glyph, 'i');
    for (const Tile* t : {&tile(59, 24), &tile(0, 0)}) {
        EXPECT_EQ(t->kind, kSolid);
        EXPECT_EQ(t->colour, colours().chosen());
    }
    EXPECT_EQ(at().x, 1);
    EXPECT_EQ(at().y, 0);
    // BACKSPACE steps back first and blanks the tile it arrives on. The second press has to wrap
    // from (0, 0) to (59, 24), the reverse of what typing did.
    press(key::Backspace);
    press(key::Backspace);
    EXPECT_EQ(at().x, 59);
    EXPECT_EQ(at().y, 24);
    EXPECT_EQ(tile(0, 0).kind, 0);
    EXPECT_EQ(tile(59, 24).kind, 0);
    EXPECT_EQ(tile(59, 24).glyph, 0);
    // The run of typed text and each BACKSPACE were steps.
    EXPECT_EQ(steps(), before + 3);
    press(key::Esc);
    EXPECT_EQ(session().mode(), DrawMode::Idle);
    // The steps come back newest first. These two undo the two BACKSPACEs, which restores H and
    // then i, and the third one below takes the whole typed run away.
    driver.ctrl('z');
    driver.ctrl('z');
    EXPECT_EQ(tile(0, 0).glyph, 'i');
    EXPECT_EQ(tile(59, 24).glyph, 'H');
    driver.ctrl('z');
    EXPECT_EQ(tile(0, 0).kind, kEmpty);
    EXPECT_EQ(tile(59, 24).kind, kEmpty);
}

// A colour byte holds the background in its high four bits and the foreground in its low four, so
// 0x9f is background 9 with foreground 15.
TEST_F(BoardViewKeys, PickedBrushPaintsInTheChosenColourWhenColoursAreNotKept) {
    Board& b = showNew(20, 10, 2, 0);
    lay(b, 2, 0, kWater, 176, 0x9f);
    press(key::Enter, '\r');  // picked into slot 5
    type("ppppp");
    ASSERT_EQ(brushes().current(), 5);
    // The swatch of colour 4 clicked with the left button, then the colours overridden.
    driver.click(61 + 4, 23);
    ASSERT_EQ(colours().foreground, 4);
    type("d");
    // The d key toggles keepColours. While it is off, a picked brush keeps its kind and glyph but
    // is painted in the chosen colour. With foreground 4 that is 0x14, not the 0x9f it was picked
    // with.
    ASSERT_FALSE(colours().keepColours);
    press(key::Right);
    press(key::Space);
    EXPECT_EQ(tile(3, 0).kind, kWater);
    EXPECT_EQ(tile(3, 0).glyph, 176);
    EXPECT_EQ(tile(3, 0).colour, 0x14);
    // Switching back shows that the brush in slot 5 still holds its own colour: the override
    // applied while painting and did not change the slot.
    type("d");
    press(key::Right);
    press(key::Space);
    EXPECT_EQ(tile(4, 0).colour, 0x9f);
    // Shift+ENTER takes the tile's colours.
    with(key::LShift, key::Enter, '\r');
    EXPECT_EQ(colours().foreground, 15);
    EXPECT_EQ(colours().background, 9);
}

// The block is lettered a b c over d e f, so that a shifted, swapped or clipped stamp shows up as
// a wrong letter.
TEST_F(BoardViewKeys, RectangleCopyAndPasteStampTheBlock) {
    Board& b = showNew(30, 20, 5, 5);
    for (int x = 5; x <= 7; ++x)
        for (int y = 5; y <= 6; ++y)
            lay(b, x, y, kSolid, static_cast<std::uint8_t>('a' + x - 5 + 3 * (y - 5)));
    driver.hold(key::LShift);
    press(key::Right);
    press(key::Right);
    press(key::Down);
    driver.release(key::LShift).untilIdle();
    // The loop covers a rim of one cell around the rectangle, so marks that spill over any side
    // are caught too.
    for (int y = 4; y <= 7; ++y)
        for (int x = 4; x <= 8; ++x)
            EXPECT_EQ(session().mask().marked(x, y), x >= 5 && x <= 7 && y >= 5 && y <= 6) << x << "," << y;
    // Marked cells are drawn with their colour XORed with 0x88 (the view stands at 15, 2).
    frames(1);
    EXPECT_EQ(driver.cell(15 + 5, 2 + 5).attribute, 0x0f ^ 0x88);
    EXPECT_EQ(driver.cell(15 + 4, 2 + 5).attribute, 0x00);

    driver.ctrl('c');
    ASSERT_EQ(session().clipboard().count(), 1);
    EXPECT_EQ(session().clipboard().block(0)->width(), 3);
    EXPECT_EQ(session().clipboard().block(0)->height(), 2);
    // Copying uses up the selection. Marks left behind would limit what a later fill or flood
    // touches.
    EXPECT_FALSE(session().mask().any());
    driver.ctrl('v');
    EXPECT_EQ(session().mode(), DrawMode::Paste);
    EXPECT_EQ(session().pasteIndex(), 0);
    at() = BoardCursor{10, 10};
    press(key::Down);  // the arrows keep moving the cursor: now at (10, 11)
    frames(1);
    // With the cursor on (10, 11) as the block's upper left corner, tile (11, 12) shows the
    // block's cell (1, 1), which is 'a' + 1 + 3 = 'e'.
    EXPECT_EQ(driver.cell(15 + 11, 2 + 12).character, 'e') << "the block follows the cursor";
    press(key::Up);
    // Taken after the cursor moves, so it also shows that moving in Paste leaves the count for the
    // stamp alone.
    const int before = steps();
    enter();
    EXPECT_EQ(session().mode(), DrawMode::Idle);
    EXPECT_EQ(session().pasteIndex(), -1);
    EXPECT_EQ(steps(), before + 1);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(tile(10 + x, 10 + y).glyph, 'a' + x + 3 * y) << x << "," << y;
    EXPECT_EQ(tile(13, 10).kind, kEmpty);
}

// Holding Shift is not enough to start a rectangle, since capitals are commands and need Shift as
// well. The first move with Shift held starts it.
TEST_F(BoardViewKeys, ShiftForAnUpperCaseLetterMarksNothing) {
    showNew(20, 10, 4, 4);
    driver.shift(key::C, 'C');
    driver.shift(key::P, 'P');
    EXPECT_FALSE(session().mask().any());
    EXPECT_FALSE(session().selecting());
    // Copying with nothing marked adds no empty block to the clipboard.
    driver.ctrl('c');
    EXPECT_EQ(session().clipboard().count(), 0);
    // A move with Shift held starts the rectangle where the cursor was.
    driver.hold(key::LShift);
    press(key::Left);
    driver.release(key::LShift).untilIdle();
    EXPECT_TRUE(session().mask().marked(4, 4));
    EXPECT_TRUE(session().mask().marked(3, 4));
    EXPECT_FALSE(session().mask().marked(5, 4));
}

// Marks act as a wall for x. The column x = 5 is marked from row 0 to row 9, which splits an
// otherwise uniform board in two.
TEST_F(BoardViewKeys, FloodStopsAtMarkedCellsAndFillTakesTheMarks) {
    Board& b = showNew(20, 10, 5, 0);
    driver.hold(key::LShift);
    repeat(9, key::Down);
    driver.release(key::LShift).untilIdle();
    at() = BoardCursor{2, 2};
    type("x");
    // The flood from (2, 2) marks columns 0 to 4, and column 5 keeps its own marks, hence x <= 5.
    // Column 6 looks alike but lies behind the wall.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(session().mask().marked(x, 7), x <= 5) << x;
    type("f");
    // With marks present f fills just those, whatever the cursor stands on, and clears them. The
    // next f then finds no marks and falls back to filling around the cursor.
    EXPECT_FALSE(session().mask().any());
    EXPECT_EQ(tile(0, 0).glyph, 219);
    EXPECT_EQ(tile(5, 9).glyph, 219);
    EXPECT_EQ(tile(6, 0).kind, kEmpty);
    // f with nothing marked fills the look-alike region around the cursor.
    lay(b, 10, 0, kSolid, '#');
    at() = BoardCursor{12, 3};
    type("pp");  // slot 2
    type("f");
    // The region right of x = 5 takes slot 2 (glyph 177). The single '#' and the part filled with
    // 219 stay as they are, because they no longer look like the tile under the cursor.
    EXPECT_EQ(tile(19, 9).glyph, 177);
    EXPECT_EQ(tile(10, 0).glyph, '#');
    EXPECT_EQ(tile(0, 0).glyph, 219);
}

// Capital X marks look-alike tiles over the whole board, far beyond the 60 by 25 shown. The one
// odd tile makes the expected count 24000 - 1 = 23999.
TEST_F(BoardViewKeys, SelectAlikeCoversTheWholeLargeBoardAndRandomFillStaysInTheGroup) {
    Board& b = showNew(240, 100, 3, 3);
    lay(b, 100, 50, kSolid, '#');
    driver.shift(key::X, 'X');
    int marked = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 240; ++x) marked += session().mask().marked(x, y) ? 1 : 0;
    EXPECT_EQ(marked, 240 * 100 - 1);
    EXPECT_FALSE(session().mask().marked(100, 50));
    const int before = steps();
    driver.shift(key::F, 'F');
    // Shift+F fills at random from the marks and must not also switch to a drawing mode. It is one
    // step for the 23999 tiles.
    EXPECT_EQ(session().mode(), DrawMode::Idle);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(tile(100, 50).glyph, '#');
    for (const Tile& t : b.tiles()) {
        if (t.glyph == '#') continue;
        ASSERT_TRUE(t.glyph == 219 || t.glyph == 178 || t.glyph == 177 || t.glyph == 176 || t.glyph == 32);
    }
}

// A block is stored as its bounding box, here 2 by 2, along with which cells were marked. Cell (1,
// 0) was not, so the stamp must skip it.
TEST_F(BoardViewKeys, LShapedCopyPastesOnlyItsMarkedCells) {
    Board& b = showNew(20, 10, 2, 2);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 3}})
        lay(b, x, y, kWater, 176, 0x9f);
    // The target is covered with '#' beforehand. On a bare board a corner wrongly stamped as an
    // Empty tile could not be told from one left alone.
    for (int x = 10; x < 12; ++x)
        for (int y = 5; y < 7; ++y) lay(b, x, y, kSolid, '#');
    type("x");
    driver.ctrl('c');
    ASSERT_EQ(session().clipboard().count(), 1);
    EXPECT_EQ(session().clipboard().block(0)->width(), 2);
    EXPECT_EQ(session().clipboard().block(0)->height(), 2);
    driver.ctrl('v');
    at() = BoardCursor{10, 5};
    enter();
    EXPECT_EQ(tile(10, 5).kind, kWater);
    EXPECT_EQ(tile(10, 6).kind, kWater);
    EXPECT_EQ(tile(11, 6).kind, kWater);
    EXPECT_EQ(tile(11, 5).glyph, '#') << "the unmarked corner leaves the board alone";
}

// Twelve different letters are copied one by one. Neighbours differ, so x marks a single tile each
// time and every block is 1 by 1.
TEST_F(BoardViewKeys, TwelveCopiesKeepTheTenNewest) {
    Board& b = showNew(20, 10);
    for (int i = 0; i < 12; ++i) lay(b, i, 0, kSolid, static_cast<std::uint8_t>('a' + i));
    for (int i = 0; i < 12; ++i) {
        at() = BoardCursor{i, 0};
        type("x");
        driver.ctrl('c');
    }
    ASSERT_EQ(session().clipboard().count(), 10);
    // Index 0 is the oldest block kept. The copies of a and b were pushed out, which leaves c at 0
    // and l at 9.
    EXPECT_EQ(session().clipboard().block(0)->cell(0, 0).glyph, 'c');
    EXPECT_EQ(session().clipboard().block(9)->cell(0, 0).glyph, 'l');
    at() = BoardCursor{5, 5};
    driver.ctrl('v');
    // Pasting begins with the newest block, which is the last index. PgUp goes towards older ones
    // and stops at 0, PgDn towards newer ones and stops at 9. Twelve presses are more than the
    // nine needed, so a wrap around would show.
    EXPECT_EQ(session().pasteIndex(), 9);
    repeat(12, key::PgUp);
    EXPECT_EQ(session().pasteIndex(), 0);
    frames(1);
    EXPECT_EQ(driver.cell(20 + 5, 7 + 5).character, 'c') << "the preview shows the block chosen";
    repeat(12, key::PgDn);
    EXPECT_EQ(session().pasteIndex(), 9);
    esc();
    EXPECT_EQ(session().mode(), DrawMode::Idle);
    EXPECT_EQ(tile(5, 5).kind, kEmpty);
}

// Paste mode is entered even without a block, with an index of -1. ENTER must handle that index by
// leaving the mode without recording a step.
TEST_F(BoardViewKeys, PasteWithAnEmptyClipboardChangesNothing) {
    showNew(20, 10, 4, 4);
    driver.ctrl('v');
    EXPECT_EQ(session().mode(), DrawMode::Paste);
    EXPECT_EQ(session().pasteIndex(), -1);
    const int before = steps();
    enter();
    EXPECT_EQ(session().mode(), DrawMode::Idle);
    EXPECT_EQ(steps(), before);
    for (const Tile& t : board().tiles()) ASSERT_EQ(t.kind, kEmpty);
}

// Sixteen snapshots are kept, the current state among them, so at most fifteen undos have an
// effect.
TEST_F(BoardViewKeys, UndoKeepsSixteenStepsAndANewStepDropsRedo) {
    showNew(30, 10);
    for (int i = 0; i < 20; ++i) {
        at() = BoardCursor{i, 0};
        press(key::Space);
    }
    EXPECT_EQ(steps(), 16);
    // A 21st step blanks tile 19 again: the oldest state kept is now the one after the sixth.
    press(key::Space);
    EXPECT_EQ(steps(), 16);
    // The snapshots left are those after the 6th to the 21st step. Twenty undos overrun them, the
    // surplus does nothing, and tiles 0 to 5 are what remains.
    for (int i = 0; i < 20; ++i) driver.ctrl('z');
    for (int x = 0; x < 20; ++x) EXPECT_EQ(tile(x, 0).kind != kEmpty, x < 6) << x;
    // One redo brings back the state after the seventh step, tile 6. Painting at x = 25 then
    // discards the redo states behind it, so tile 7 cannot return.
    driver.ctrl('y');
    EXPECT_NE(tile(6, 0).kind, kEmpty);
    at() = BoardCursor{25, 0};
    press(key::Space);
    driver.ctrl('y');
    EXPECT_EQ(tile(7, 0).kind, kEmpty) << "redo after a new step does nothing";
    EXPECT_NE(tile(25, 0).kind, kEmpty);
}

TEST_F(BoardViewKeys, EveryChangeOfTilesIsAStepThatUndoRestores) {
    // An edit given as the input that causes it, with a name for the failure message. The edits
    // start with the cursor on (2, 2), the left one of two 'S' tiles.
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"fill", [this] { type("f"); }},
        {"random fill", [this] { driver.shift(key::F, 'F'); }},
        {"paste",
         [this] {
             type("x");
             driver.ctrl('c');
             at() = BoardCursor{0, 0};
             driver.ctrl('v');
             press(key::Right);
             enter();
         }},
        {"clear board",
         [this] {
             alt('z');
             type("y");
         }},
        {"typed text",
         [this] {
             press(key::F4);
             type("abc");
             press(key::Enter, '\r');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a board of its own, and the tiles are laid before show so that the
        // arrival snapshot includes them. Undo could otherwise go back to a board without them.
        Board& b = addBoard(10, 6);
        lay(b, 2, 2, kSolid, 'S');
        lay(b, 3, 2, kSolid, 'S');
        show(b.id);
        at() = BoardCursor{2, 2};
        press(key::Right);
        press(key::Left);  // moves in Idle record nothing
        // The arrival snapshot holds the tiles laid before.
        ASSERT_EQ(steps(), 1);
        // A copy, because the edit changes the board's tiles in place.
        std::vector<Tile> before(b.tiles().begin(), b.tiles().end());
        c.edit();
        EXPECT_EQ(steps(), 2);
        // Without this check an edit that did nothing would pass the comparison after undo. No
        // drawing slot of the random fill has the glyph 'S', so even a random result differs.
        bool differs = false;
        for (std::size_t i = 0; i < before.size(); ++i)
            differs = differs || b.tiles()[i].kind != before[i].kind || b.tiles()[i].glyph != before[i].glyph;
        EXPECT_TRUE(differs);
        driver.ctrl('z');
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(b.tiles()[i].kind, before[i].kind) << i;
            EXPECT_EQ(b.tiles()[i].glyph, before[i].glyph) << i;
        }
        // The mode belongs to the session and not to the board, so an edit that ends in another
        // mode would change what the next case's keys do.
        session().setMode(DrawMode::Idle);
    }
}

// Forty frames with the button down must not repaint and record the same tile forty times. One
// move gives one step.
TEST_F(BoardViewKeys, StandingStillInADrawingModeRecordsNothing) {
    showNew(20, 10);
    press(key::Tab);
    const int painted = steps();
    // The left button held on (3, 3) moves there once, then stands still every frame.
    driver.pointAt(20 + 3, 7 + 3).holdButtons(1).frames(40).releaseButtons().untilIdle();
    EXPECT_EQ(at().x, 3);
    EXPECT_EQ(steps(), painted + 1);
    press(key::Tab);
    // The right button in Idle paints as it moves, and its release is one step.
    driver.pointAt(20 + 8, 7 + 3).holdButtons(2).frames(5).releaseButtons().untilIdle();
    EXPECT_NE(tile(8, 3).kind, kEmpty);
    EXPECT_EQ(steps(), painted + 2);
}

// A Bear standing on a blank tile (kind 0, as Clear Board leaves them) is copied with the
// tile; the preview shows it, the stamp places it, and undo and redo take it away and back.
TEST_F(BoardViewKeys, AnObjectOnABlankTileIsPastedWithIt) {
    showNew(20, 10, 2, 2);
    alt('z');
    type("y");
    press(key::F2);
    type("b");
    // ASSERT guards the setup: the object must be there, and the tile beneath must still have kind
    // 0, or the case of an object on a blank tile would not be tested.
    ASSERT_NE(tile(2, 2).object, nullptr);
    ASSERT_EQ(tile(2, 2).kind, 0);
    type("x");
    driver.ctrl('c');
    driver.ctrl('v');
    repeat(3, key::Right);
    frames(1);
    // The cursor went from (2, 2) to (5, 2), which is cell (25, 9). The tile itself is blank, so
    // the glyph must come from the object.
    EXPECT_EQ(driver.cell(20 + 5, 7 + 2).character, 153) << "the preview shows the Bear";
    enter();
    ASSERT_NE(tile(5, 2).object, nullptr);
    EXPECT_EQ(tile(5, 2).object->kind, kindByte(BuiltinKind::Bear));
    // The original and the pasted one: the paste makes a second object and does not move the
    // first.
    EXPECT_EQ(board().objectCount(), 2);
    driver.ctrl('z');
    EXPECT_EQ(tile(5, 2).object, nullptr);
    driver.ctrl('y');
    ASSERT_NE(tile(5, 2).object, nullptr);
    EXPECT_EQ(tile(5, 2).object->kind, kindByte(BuiltinKind::Bear));
}

// On a large board the sidebar covers tiles that are not shown: a click there is the
// sidebar's, never a move or a stroke onto the hidden tile beneath it.
TEST_F(BoardViewKeys, ClicksBesideTheShownAreaLeaveTheBoardAlone) {
    showNew(240, 100, 5, 5);
    press(key::Tab);
    ASSERT_EQ(session().mode(), DrawMode::Draw);
    // With a scroll of 0 these cells would map straight to tiles such as (76, 23), which exist on
    // a board 240 wide. Checking the position against the board's size is therefore not enough. It
    // has to be checked against the shown area.
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{76, 23}, {61, 22}, {70, 5}}) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        driver.click(column, row);
        EXPECT_EQ(at().x, 5);
        EXPECT_EQ(at().y, 5);
        EXPECT_EQ(tile(column, row).kind, kEmpty);
    }
    // Swatch n stands at column 61 + n of row 23, so column 76 is colour 15.
    EXPECT_EQ(colours().foreground, 15) << "the swatch at column 76 took the click";
    // Inside the shown area the pointer still moves the cursor.
    driver.click(59, 24);
    EXPECT_EQ(at().x, 59);
    EXPECT_EQ(at().y, 24);
}

// A stroke of the held button is one step however many frames it lasts, and so is a run of
// painted arrow moves; any other key ends the run.
TEST_F(BoardViewKeys, AStrokeIsOneStep) {
    Board& b = showNew(60, 25, 0, 0);
    press(key::Tab);
    ASSERT_NE(tile(0, 0).kind, kEmpty);
    // Taken after Tab, whose painted tile (0, 0) is a step of its own and must survive both undos
    // below.
    const int before = steps();
    driver.holdButtons(1);
    // The pointer advances one tile per frame with the button down throughout. Recording per frame
    // would give forty steps here.
    for (int x = 1; x <= 40; ++x) driver.pointAt(x, 3).frames(1);
    driver.releaseButtons().untilIdle();
    for (int x = 1; x <= 40; ++x) ASSERT_NE(tile(x, 3).kind, kEmpty) << x;
    EXPECT_EQ(steps(), before + 1);
    // From x = 40 the arrows reach 59 after nineteen presses, and the twentieth meets the edge.
    // The run still counts as one step, separate from the mouse stroke.
    repeat(20, key::Right);
    EXPECT_NE(tile(59, 3).kind, kEmpty);
    EXPECT_EQ(steps(), before + 2);
    press(key::Tab);
    driver.ctrl('z');
    EXPECT_EQ(tile(41, 3).kind, kEmpty) << "the arrow run is undone at once";
    EXPECT_NE(tile(40, 3).kind, kEmpty);
    driver.ctrl('z');
    for (int x = 1; x <= 40; ++x) ASSERT_EQ(tile(x, 3).kind, kEmpty) << x;
    EXPECT_NE(tile(0, 0).kind, kEmpty) << "the stroke's start is its own step";
    EXPECT_EQ(b.objectCount(), 0);
}

// The stamp "/┌─┐\" over "└┘▲" (the rest of the second row not copied), turned by keys in
// Paste and stamped at (10, 3) of a board of Empty tiles ('.' where it is left alone).
class StampTurns : public BoardEditorTest {
protected:
    // Leaves a new 20 by 10 board on screen with the stamp drawn in its upper left corner and
    // copied as the newest block. It returns nothing because ASSERT macros need a void function.
    void copyStamp() {
        Board& b = showNew(20, 10);
        const std::string top = "/\xda\xc4\xbf\\";
        const std::string bottom = "\xc0\xd9\x1e";
        for (std::size_t i = 0; i < top.size(); ++i)
            lay(b, static_cast<int>(i), 0, kSolid, static_cast<std::uint8_t>(top[i]));
        for (std::size_t i = 0; i < bottom.size(); ++i)
            lay(b, static_cast<int>(i), 1, kSolid, static_cast<std::uint8_t>(bottom[i]));
        // The tiles were laid after the board was shown, so the session is told about them. An
        // undo of a later paste then returns to a board that still has the stamp.
        session().edited();
        // Two rectangles, the second added to the first: an L-shaped selection.
        driver.hold(key::LShift);
        repeat(4, key::Right);
        driver.release(key::LShift).untilIdle();
        // The cursor is moved by assignment between the two holds, so this move marks nothing. The
        // second rectangle runs from (0, 1) to (2, 1).
        at() = BoardCursor{0, 1};
        driver.hold(key::LShift);
        repeat(2, key::Right);
        driver.release(key::LShift).untilIdle();
        driver.ctrl('c');
        const ClipBlock* newest = session().clipboard().block(session().clipboard().count() - 1);
        ASSERT_NE(newest, nullptr);
        ASSERT_EQ(newest->width(), 5);
        ASSERT_EQ(newest->height(), 2);
    }
    // The glyphs of the board from (10, 3), '.' for an Empty tile.
    std::vector<std::string> stamped(int width, int height) {
        // The rows are plain strings, so a failed comparison prints the whole block. Glyphs above
        // 127 are stored as char and compare equal to the escapes in the expected rows.
        std::vector<std::string> rows;
        for (int y = 3; y < 3 + height; ++y) {
            rows.emplace_back();
            for (int x = 10; x < 10 + width; ++x)
                rows.back() += tile(x, y).kind == kEmpty ? '.' : static_cast<char>(tile(x, y).glyph);
        }
        return rows;
    }
};

// x flips left to right, y top to bottom, z turns clockwise and Z the other way. Cells move and
// their glyphs change with them, so that joined lines stay joined.
TEST_F(StampTurns, EachKeyMirrorsOrTurnsTheBlockWithItsGlyphs) {
    struct Case {
        const char* keys;
        std::vector<std::string> rows;  // 5 x 5 from (10, 3)
    };
    // For z the new first row is the old left column read upwards: the lower corner \xc0 becomes
    // \xda and '/' becomes '\\'. The arrow \x1e turns to \x10. The last three cases return to the
    // start and show that turns add up without loss.
    const Case cases[] = {
        {"", {"/\xda\xc4\xbf\\", "\xc0\xd9\x1e..", ".....", ".....", "....."}},
        {"x", {"/\xda\xc4\xbf\\", "..\x1e\xc0\xd9", ".....", ".....", "....."}},
        {"y", {"\xda\xbf\x1f..", "\\\xc0\xc4\xd9/", ".....", ".....", "....."}},
        {"z", {"\xda\\...", "\xc0\xbf...", "\x10\xb3...", ".\xd9...", "./..."}},
        {"Z", {"/....", "\xda....", "\xb3\x11...", "\xc0\xbf...", "\\\xd9..."}},
        {"zzzz", {"/\xda\xc4\xbf\\", "\xc0\xd9\x1e..", ".....", ".....", "....."}},
        {"xx", {"/\xda\xc4\xbf\\", "\xc0\xd9\x1e..", ".....", ".....", "....."}},
        {"zZ", {"/\xda\xc4\xbf\\", "\xc0\xd9\x1e..", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys ") + c.keys);
        // Copied afresh for each case, because turning changes the block in the clipboard and the
        // next case would start from the turned one.
        copyStamp();
        driver.ctrl('v');
        type(c.keys);
        at() = BoardCursor{10, 3};
        press(key::Down);
        press(key::Up);
        // The preview shows the turned block at once.
        frames(1);
        // Cells expected as '.' are skipped in the preview, since there the board shows through.
        // The comparison of the stamped rows covers them.
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col)
                if (const char g = c.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
                    g != '.')
                    EXPECT_EQ(driver.cell(20 + 10 + col, 7 + 3 + r).character, static_cast<std::uint8_t>(g))
                        << "preview " << col << "," << r;
        enter();
        EXPECT_EQ(stamped(5, 5), c.rows);
        EXPECT_EQ(session().mode(), DrawMode::Idle);
    }
}

TEST_F(StampTurns, TheClipboardKeepsTheTurnAndOneUndoTakesThePasteBack) {
    copyStamp();
    std::vector<Tile> before(board().tiles().begin(), board().tiles().end());
    driver.ctrl('v');
    type("z");
    at() = BoardCursor{10, 3};
    enter();
    driver.ctrl('v');
    // The 5 by 2 block was turned by a quarter, so width and height are swapped when it is pasted
    // again.
    EXPECT_EQ(session().pastedBlock()->width(), 2) << "the block stays turned";
    EXPECT_EQ(session().pastedBlock()->height(), 5);
    esc();
    driver.ctrl('z');
    // One undo removes the paste. Turning the block is a change to the clipboard and not to the
    // tiles, so it adds no step to go through.
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(board().tiles()[i].kind, before[i].kind) << i;
        ASSERT_EQ(board().tiles()[i].glyph, before[i].glyph) << i;
    }
}

// Glyph 65 drawn as the mirror of glyph 66: a world's own charset mirrors by its bitmaps.
TEST_F(StampTurns, AnOwnCharsetMirrorsSixtyFiveAndSixtySix) {
    Charset font = kDefaultFont;
    for (int row = 0; row < kGlyphRows; ++row) {
        std::uint8_t b = font[static_cast<std::size_t>(66 * kGlyphRows + row)];
        std::uint8_t m = 0;
        // Reverses the row of pixels: bit 0 becomes 0x80 and bit 7 becomes 0x01. A row of 0x06,
        // for example, becomes 0x60.
        for (int bit = 0; bit < 8; ++bit)
            if (b & (1 << bit)) m = static_cast<std::uint8_t>(m | (0x80 >> bit));
        font[static_cast<std::size_t>(65 * kGlyphRows + row)] = m;
    }
    world().charset = font;
    Board& b = showNew(20, 10);
    lay(b, 0, 0, kSolid, 65);
    lay(b, 1, 0, kSolid, 66);
    lay(b, 2, 0, kSolid, '/');
    driver.hold(key::LShift);
    repeat(2, key::Right);
    driver.release(key::LShift).untilIdle();
    driver.ctrl('c');
    driver.ctrl('v');
    type("x");
    at() = BoardCursor{10, 3};
    enter();
    // The row A B / is reversed to / B A, and then the glyphs are mirrored: '/' becomes '\\', 66
    // becomes 65 and 65 becomes 66. The result is \AB, where letters left unmirrored would give
    // \BA.
    EXPECT_EQ(stamped(3, 1), (std::vector<std::string>{"\\AB"}));
}

TEST_F(StampTurns, APusherFacingEastFacesWestAfterAFlip) {
    Board& b = showNew(20, 10, 2, 2);
    press(key::F2);
    type("p");  // the Pusher
    GameObject* pusher = tile(2, 2).object;
    ASSERT_NE(pusher, nullptr);
    ASSERT_EQ(pusher->kind, kindByte(BuiltinKind::Pusher));
    // Direction and glyph are set together by hand because both describe where the Pusher points:
    // 2 and glyph 16 for east. A flip has to change the two in step, to 3 and glyph 17.
    pusher->params.set("Direction", 2);
    pusher->glyph = 16;  // ►
    type("x");
    driver.ctrl('c');
    driver.ctrl('v');
    // The same key as above with another meaning: in Idle x marks look-alike tiles, in Paste it
    // flips the block.
    type("x");
    at() = BoardCursor{10, 3};
    enter();
    const GameObject* pasted = tile(10, 3).object;
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->params.value("Direction"), 3);
    EXPECT_EQ(pasted->glyph, 17);  // ◄
    frames(1);
    EXPECT_EQ(driver.cell(20 + 10, 7 + 3).character, 17);
    EXPECT_EQ(b.objectCount(), 2);
}

// A board reached by a switch is shown around its own cursor, also when it has the size of
// the board left.
TEST_F(BoardViewKeys, ASwitchScrollsToTheBoardsCursor) {
    Board& first = showNew(240, 100, 200, 80);
    press(key::Down);
    // After the move the cursor is at (200, 81), in the middle of the area: 200 - 30 = 170 and 81
    // - 12 = 69.
    ASSERT_EQ(view().scrollX, 170);
    ASSERT_EQ(view().scrollY, 69);
    // Both boards are 240 by 100, so a view that recomputed its scroll only on a change of size
    // would keep 170 and 69 here.
    Board& second = addBoard(240, 100);
    first.exitEast = second.id;
    second.exitWest = first.id;
    with(key::LControl, key::Right);
    ASSERT_EQ(session().boardId(), second.id);
    EXPECT_EQ(view().scrollX, 0);
    EXPECT_EQ(view().scrollY, 0);
    with(key::LControl, key::Left);
    EXPECT_EQ(view().scrollX, 170);
    EXPECT_EQ(view().scrollY, 69);
}

TEST_F(BoardViewKeys, CursorBlinksAndTheNameBannerGoesWithTheFirstKey) {
    // The title board's name stands centred on the top row until a key comes.
    EXPECT_EQ(driver.text(24, 0, 12), "Title Screen");
    EXPECT_EQ(driver.cell(24, 0).attribute, colourScheme.boardTitle);
    at() = BoardCursor{10, 10};
    press(key::Right);
    frames(60);
    EXPECT_FALSE(driver.shows("Title Screen"));
    // One phase shows the tile in its inverted colour, the other the cross in the cursor colour.
    bool sawTile = false;
    bool sawCross = false;
    // Fifty frames in a row are sampled. Each must show one of the two phases, and both must turn
    // up, so a cursor that has stopped blinking fails as well.
    for (int i = 0; i < 50; ++i) {
        frames(1);
        const Cell c = driver.cell(11, 10);
        if (c.character == 32 && c.attribute == (0x00 ^ 0x88)) sawTile = true;
        if (c.character == 197 && c.attribute == colourScheme.boardCursor) sawCross = true;
        ASSERT_TRUE((c.character == 32 && c.attribute == 0x88) ||
                    (c.character == 197 && c.attribute == colourScheme.boardCursor))
            << int(c.character) << " " << int(c.attribute);
    }
    EXPECT_TRUE(sawTile);
    EXPECT_TRUE(sawCross);
}

// Keys and clicks in any order keep the cursor on the board and never fail, on boards
// without objects, full of objects, of one tile or none, and with no board at all.
TEST_F(BoardViewKeys, AnyInputKeepsTheCursorOnTheBoard) {
    struct Shape {
        int width, height;
        bool full;
    };
    // -1: no board of the id shown; 0 x 0: a board without tiles, as a damaged file may hold.
    const Shape shapes[] = {{60, 25, false}, {1, 1, false}, {240, 100, true}, {-1, -1, false}, {0, 0, false}};
    // Keys with and without a meaning in the current mode are mixed on purpose. The modes change
    // along the way, so a key meets several of them.
    const int keys[] = {key::Left,  key::Right, key::Up,   key::Down, key::Space,     key::Tab,     key::F4,
                        key::Enter, key::Esc,   key::PgUp, key::PgDn, key::Backspace, key::EnterPad};
    // Half of the entries are 0, so about half of the steps have no modifier.
    const int modifiers[] = {0, 0, 0, key::LShift, key::LControl, key::Alt};
    const char letters[] = "xXfFcCdpP<>0123456789aA ";
    // The control characters of Ctrl+C, Ctrl+V, Ctrl+Y and Ctrl+Z: copy, paste, redo and undo.
    const int controls[] = {3, 22, 25, 26};
    // A fixed seed gives the same numbers on each run, so a failure can be reproduced with the
    // same build.
    std::mt19937 random(11);
    const ObjectType* bear = world().findType("Bear");
    ASSERT_NE(bear, nullptr);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        if (shape.width < 0) {
            show(777);
        } else if (shape.width == 0) {
            show(addBoard(0, 0).id);
        } else {
            Board& b = showNew(shape.width, shape.height);
            // Objects are placed row by row, 240 to a row, until the board holds as many as it
            // may.
            if (shape.full)
                for (int i = 0; i < kMaxBoardObjects; ++i)
                    b.placeBrush(*bear, *b.tileAt(i % 240, i / 240), i % 240, i / 240, false);
            // The next brush is the Bear: placements past the limit are refused.
            brushes().pick(b.tileAt(0, 0), true);
        }
        for (int step = 0; step < 400; ++step) {
            const int modifier = modifiers[random() % std::size(modifiers)];
            if (modifier) driver.hold(modifier);
            switch (random() % 4) {
                case 0:
                    display.pressKey(keys[random() % std::size(keys)]);
                    break;
                case 1: {
                    // The size of the array includes the terminating zero of the string, which
                    // must not be chosen as a key.
                    const char c = letters[random() % (std::size(letters) - 1)];
                    display.pressKey(scancodeForChar(c), c);
                    break;
                }
                case 2:
                    display.pressKey(key::C, controls[random() % std::size(controls)]);
                    break;
                default:
                    driver.pointAt(static_cast<int>(random() % 60), static_cast<int>(random() % 25))
                        .holdButtons(static_cast<int>(random() % 3));
                    break;
            }
            // Input is handled while a frame runs, so the frame comes before buttons and modifier
            // are released. Releasing both keeps one step's input out of the next.
            frames(1);
            driver.releaseButtons();
            if (modifier) driver.release(modifier);
            // With no board shown there is nothing to compare, and the test is that nothing fails.
            // A board that does come back must have at least one tile, since no cursor could
            // satisfy these bounds on a board of width 0.
            if (Board* b = view().currentBoard()) {
                ASSERT_GE(at().x, 0);
                ASSERT_GE(at().y, 0);
                ASSERT_LT(at().x, b->width());
                ASSERT_LT(at().y, b->height());
                ASSERT_LE(b->objectCount(), kMaxBoardObjects);
            }
        }
        session().setMode(DrawMode::Idle);
        driver.untilIdle();
    }
}

}  // namespace
}  // namespace glimmor::testing_editors
