/*
 * Checks how marked tiles of a board become a block on the clipboard, how a block is flipped and
 * turned, and how it is stamped onto a board. A test usually paints a board from rows of letters,
 * marks cells in the mask, copies, and then turns or pastes the block and compares the result as
 * letters again. Cells of the block's rectangle that were not marked are transparent and leave the
 * target as it was. Objects are followed by id, because copying and pasting make new ones while
 * turning moves the same one.
 */
#include "editors/boards/clipboard.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editors/boards/selection_mask.h"
#include "support/case_names.h"
#include "world/board.h"

namespace glimmor {
namespace {

using Picture = std::vector<std::string>;

// Tiles by their look: '.' Empty, '#' Solid, '~' Water, 'f' Forest, 'b' a tile holding a Bear.
char look(const Tile& tile) {
    // The object is looked at first, since a Bear stands on Empty terrain and would otherwise read
    // as '.'. A kind without a letter gives '?', so an unexpected tile shows up in the comparison.
    if (tile.object) return tile.object->kind == 30 ? 'b' : '?';
    switch (tile.kind) {
        case 2:
            return '.';
        case 3:
            return '#';
        case 6:
            return '~';
        case 7:
            return 'f';
        default:
            return '?';
    }
}

// One string per row, so a failed comparison prints the board in the same form as paint takes it.
Picture picture(const Board& board) {
    Picture rows;
    for (int y = 0; y < board.height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < board.width(); ++x) rows.back() += look(*board.tileAt(x, y));
    }
    return rows;
}

class ClipboardTest : public testing::Test {
protected:
    ClipboardTest() {
        // append hands back the stored object, so the two settings below change the brush's own
        // member. They are the values the tests look for after a copy or a paste.
        GameObject* prototype = bear.members.append(std::make_unique<GameObject>("Bear", 30, 153, 0x06));
        prototype->params.set("Sensitivity", 4);
        prototype->code = "#end\n";
    }

    // Resizes the board to fit the picture. There must be at least one row, and no row may be
    // shorter than the first, whose length sets the width.
    void paint(Board& target, const Picture& rows) {
        target.setSize(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                // A letter that is not listed paints Empty, so '.' needs no case of its own.
                const ObjectType& brush = c == '#'   ? solid
                                          : c == '~' ? water
                                          : c == 'f' ? forest
                                          : c == 'b' ? bear
                                                     : empty;
                target.placeBrush(brush, *target.tileAt(x, y), x, y, false);
            }
        }
    }

    ObjectType empty{"Empty", 2, 32, 0x00};
    ObjectType solid{"Solid", 3, 219, 0x1F};
    ObjectType water{"Water", 6, 94, 0x9F};
    ObjectType forest{"Forest", 7, 19, 0x62};
    // The numbers are those of the terrain under the Bear, the same as for Empty; the Bear itself
    // is the member added in the constructor.
    ObjectType bear{"Bear", 2, 32, 0x00};
    Board board;
    SelectionMask mask;
    Clipboard clipboard;
};

// An L of four tiles in a 2 x 3 rectangle whose other two cells hold a Bear and Empty.
TEST_F(ClipboardTest, CopiesTheBoundingRectangleOfAnLWithTransparentGaps) {
    paint(board, {"........", ".#b.....", ".~......", ".##....."});
    // Both corners are included: this marks column 1 in rows 1 to 3. Together with (2, 3) the
    // marks span columns 1 to 2 and rows 1 to 3, which gives the 2 x 3 block.
    mask.markRectangle(1, 1, 1, 3);
    mask.mark(2, 3);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    EXPECT_EQ(mask.count(), 4);  // the mask is the caller's to clear

    ASSERT_EQ(clipboard.count(), 1);
    const ClipBlock& block = *clipboard.block(0);
    ASSERT_EQ(block.width(), 2);
    ASSERT_EQ(block.height(), 3);
    EXPECT_EQ(block.cell(0, 0).kind, 3);
    EXPECT_EQ(block.cell(0, 0).glyph, 219);
    EXPECT_EQ(block.cell(0, 0).colour, 0x1F);
    EXPECT_EQ(block.cell(0, 1).kind, 6);
    EXPECT_EQ(block.cell(0, 2).kind, 3);
    EXPECT_EQ(block.cell(1, 2).kind, 3);
    for (const auto& [column, row] : {std::pair{1, 0}, std::pair{1, 1}}) {
        // Transparent is kind 0, not Empty, which is kind 2. Cell (1, 1) lies over an unmarked
        // Empty tile and must still come out as 0, or a paste would erase what is there.
        EXPECT_EQ(block.cell(column, row).kind, 0);
        EXPECT_EQ(block.cell(column, row).glyph, 0);
        EXPECT_EQ(block.cell(column, row).colour, 0);
        EXPECT_TRUE(block.cell(column, row).members.empty());  // the unmarked Bear is not taken
    }

    Board other;
    paint(other, {"ffffff", "ffffff", "ffffff", "ffffff", "ffffff"});
    // Block cell (0, 0) lands on (3, 1). The gaps fall on (4, 1) and (4, 2), which stay Forest.
    clipboard.paste(other, 0, 3, 1);
    EXPECT_EQ(picture(other), (Picture{"ffffff", "fff#ff", "fff~ff", "fff##f", "ffffff"}));
}

TEST_F(ClipboardTest, CopyTakesAnObjectWithItsParamsAndCode) {
    paint(board, {"b.", ".."});
    // Taken before the copy, to compare with the id of the object in the block.
    const std::int32_t originalId = board.tileAt(0, 0)->object->id;
    mask.mark(0, 0);
    ASSERT_TRUE(clipboard.copySelection(board, mask));

    const ObjectType& cell = clipboard.block(0)->cell(0, 0);
    EXPECT_EQ(cell.kind, 2);  // the terrain beneath the object
    ASSERT_EQ(cell.members.count(), 1);
    const GameObject& copy = *cell.firstMember();
    EXPECT_EQ(copy.kind, 30);
    EXPECT_EQ(copy.params.value("Sensitivity"), 4);  // not halved
    EXPECT_EQ(copy.code, "#end\n");
    EXPECT_NE(copy.id, originalId);
}

TEST_F(ClipboardTest, APastedObjectStandsOnItsTile) {
    paint(board, {"b.", ".."});
    mask.mark(0, 0);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    const std::int32_t blockId = clipboard.block(0)->cell(0, 0).firstMember()->id;

    Board other;
    paint(other, {"....", "...."});
    // One block is pasted twice, so each stamp needs an object of its own with its own position
    // and id. Sharing the block's object would leave both tiles pointing at the same Bear.
    clipboard.paste(other, 0, 3, 1);
    clipboard.paste(other, 0, 1, 0);
    ASSERT_EQ(other.objectCount(), 2);
    for (const auto& [x, y] : {std::pair{3, 1}, std::pair{1, 0}}) {
        const GameObject* placed = other.tileAt(x, y)->object;
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->x, x);
        EXPECT_EQ(placed->y, y);
        EXPECT_EQ(placed->params.value("Sensitivity"), 4);
        EXPECT_EQ(placed->code, "#end\n");
        EXPECT_NE(placed->id, blockId);
        // The board's lookup by id must find the very object on the tile, so a paste has to
        // register it with the board as well as put it there.
        EXPECT_EQ(other.objectById(placed->id), placed);
    }
    EXPECT_NE(other.tileAt(3, 1)->object->id, other.tileAt(1, 0)->object->id);
    EXPECT_EQ(clipboard.count(), 1);  // the block stays
}

TEST_F(ClipboardTest, NothingMarkedOnTheBoardCopiesNothing) {
    paint(board, {"##", "##"});
    EXPECT_FALSE(clipboard.copySelection(board, mask));
    // The board is 2 x 2, so column 2 and row 2 are the first ones outside. The mask accepts such
    // marks, and the copy has to ignore them and report false without adding an empty block.
    mask.mark(2, 0);  // beside the board only
    mask.mark(0, 2);
    EXPECT_FALSE(clipboard.copySelection(board, mask));
    EXPECT_EQ(clipboard.count(), 0);
    EXPECT_EQ(clipboard.block(0), nullptr);
}

TEST_F(ClipboardTest, TwelveCopiesKeepTheTenNewest) {
    paint(board, {"."});
    mask.mark(0, 0);
    for (int i = 0; i < 12; ++i) {
        // The glyph says which copy a block came from: 'a' for the first, 'l' for the twelfth.
        board.tileAt(0, 0)->glyph = static_cast<std::uint8_t>('a' + i);
        ASSERT_TRUE(clipboard.copySelection(board, mask));
    }
    ASSERT_EQ(clipboard.count(), Clipboard::kMostBlocks);
    // Index 0 is the oldest block still held. After twelve copies 'a' and 'b' are gone, so block 0
    // shows 'c' and block 9 shows 'l'.
    for (int i = 0; i < Clipboard::kMostBlocks; ++i)
        EXPECT_EQ(clipboard.block(i)->cell(0, 0).glyph, 'a' + 2 + i) << i;
    EXPECT_EQ(clipboard.block(-1), nullptr);
    EXPECT_EQ(clipboard.block(Clipboard::kMostBlocks), nullptr);
}

struct PasteCase {
    const char* name;
    int x, y;
    Picture after;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of its
// raw bytes.
void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name;
}

class PasteAt : public ClipboardTest, public testing::WithParamInterface<PasteCase> {};

// A 3 x 3 block of Solid on a 4 x 3 board of Empty: cells off the board are skipped.
TEST_P(PasteAt, StampsOnlyTheCellsInsideTheBoard) {
    const PasteCase& c = GetParam();
    paint(board, {"###", "###", "###"});
    // Marks the whole 3 x 3 board, so the block has no gaps and a '.' left in the target means
    // that a cell was skipped.
    mask.markRectangle(0, 0, 2, 2);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    Board target;
    paint(target, {"....", "....", "...."});
    clipboard.paste(target, 0, c.x, c.y);
    EXPECT_EQ(picture(target), c.after);
}

// From (-1, -1) the block's first row and column fall outside, and the other 2 x 2 cells land in
// the top left corner. From (3, 2) a single cell fits. The last two cases are about overflow:
// INT_MAX - 1 plus column 2 does not fit in an int, and neither does INT_MIN negated, so the test
// for being on the board must not rely on such sums.
const PasteCase kPasteCases[] = {
    {"Inside", 1, 0, {".###", ".###", ".###"}},
    {"OverTheTopLeft", -1, -1, {"##..", "##..", "...."}},
    {"OverTheBottomRight", 3, 2, {"....", "....", "...#"}},
    {"AllBeyondTheRight", 4, 0, {"....", "....", "...."}},
    {"FarAway", INT_MAX - 1, INT_MAX - 1, {"....", "....", "...."}},
    {"FarBefore", INT_MIN, INT_MIN, {"....", "....", "...."}},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteAt, testing::ValuesIn(kPasteCases), testing_support::CaseName());

// The look of every cell of a block, row by row: '_' transparent, 'b' a Bear, else the glyph.
Picture cells(const ClipBlock& block) {
    Picture rows;
    for (int r = 0; r < block.height(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < block.width(); ++c) {
            const ObjectType& cell = block.cell(c, r);
            // The order matters: a transparent cell is caught first, and a Bear before the glyph,
            // since the cell's own glyph is that of the terrain under it.
            rows.back() += isTransparent(cell)  ? '_'
                           : cell.firstMember() ? 'b'
                                                : static_cast<char>(cell.glyph);
        }
    }
    return rows;
}

// An L of 'o' tiles (a glyph every turn leaves as it is) with a Bear in its corner.
TEST_F(ClipboardTest, TurnsMoveEveryCellAndKeepTheGapsOfAnL) {
    // Each case applies its letters from left to right: x flips across, y flips up and down, z
    // turns clockwise and Z the other way. In a clockwise turn of the 2 x 3 block, cell (column,
    // row) goes to (2 - row, column), so the Bear at (0, 0) comes to (2, 0) and the block becomes
    // 3 x 2. Four turns, or two equal flips, must give back the start.
    struct Case {
        const char* turns;
        Picture after;
    };
    const Case cases[] = {
        {"x", {"ob", "_o", "_o"}}, {"y", {"o_", "o_", "bo"}},    {"z", {"oob", "__o"}},
        {"Z", {"o__", "boo"}},     {"zzzz", {"bo", "o_", "o_"}}, {"xx", {"bo", "o_", "o_"}},
        {"zx", {"boo", "o__"}},
    };
    const GlyphTurns glyphs(Charset{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        Board source;
        paint(source, {"b#", "#.", "#."});
        // Solid's glyph is swapped for 'o' before the copy, so that cells() shows a plain letter
        // for these tiles. The Bear and the Empty tiles keep theirs.
        for (Tile& t : source.tiles()) t.glyph = t.kind == 3 ? 'o' : t.glyph;
        mask.clear();
        mask.mark(0, 0);
        mask.mark(1, 0);
        mask.mark(0, 1);
        mask.mark(0, 2);
        // A clipboard for each case. In a shared one, block 0 would be the oldest block, already
        // turned by the first case.
        Clipboard clips;
        ASSERT_TRUE(clips.copySelection(source, mask));
        ClipBlock& block = *clips.block(0);
        // Read after the copy, which gives the Bear a new id; from here on the turns must leave it
        // alone.
        const std::int32_t bearId = block.cell(0, 0).firstMember()->id;
        const std::string turns = c.turns;
        for (const char t : turns)
            block.turn(t == 'x'   ? Turn::FlipAcross
                       : t == 'y' ? Turn::FlipUpDown
                       : t == 'z' ? Turn::Clockwise
                                  : Turn::CounterClockwise,
                       glyphs);
        EXPECT_EQ(cells(block), c.after);
        // Counted over the whole block, so a turn that left a second Bear behind or lost it fails
        // even where the picture looks right.
        int bears = 0;
        for (int r = 0; r < block.height(); ++r)
            for (int col = 0; col < block.width(); ++col)
                if (const GameObject* bear = block.cell(col, r).firstMember()) {
                    ++bears;
                    EXPECT_EQ(bear->id, bearId) << "the object moves, it is not copied";
                    EXPECT_EQ(bear->params.value("Sensitivity"), 4);
                }
        EXPECT_EQ(bears, 1);
    }
}

TEST_F(ClipboardTest, ADirectionTurnsAndAPusherShowsItsNewDirection) {
    ObjectType pusher{"Pusher", 2, 32, 0};
    GameObject* prototype = pusher.members.append(std::make_unique<GameObject>("Pusher", 35, 16, 0x1F));
    prototype->params.set("Direction", 2);  // East
    ObjectType duplicator{"Duplicator", 2, 32, 0};
    // The name is set in lower case here and read back as "Direction" below, so both the turn and
    // the lookup must ignore case.
    duplicator.members.append(std::make_unique<GameObject>("Duplicator", 26, 250, 0x0F))
        ->params.set("direction", 0);  // North, its name in any case
    paint(board, {".."});
    board.placeBrush(pusher, *board.tileAt(0, 0), 0, 0, false);
    board.placeBrush(duplicator, *board.tileAt(1, 0), 1, 0, false);
    mask.markRectangle(0, 0, 1, 0);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    ClipBlock& block = *clipboard.block(0);
    // The flip swaps the two cells: the Pusher goes to column 1 and from East to West. The
    // Duplicator goes to column 0, and its North is not changed by a flip across.
    block.turn(Turn::FlipAcross, GlyphTurns(Charset{}));
    const GameObject& turnedPusher = *block.cell(1, 0).firstMember();
    EXPECT_EQ(turnedPusher.params.value("Direction"), 3);  // West
    EXPECT_EQ(turnedPusher.glyph, 17);                     // ◄
    // The 2 x 1 row becomes a 1 x 2 column, with the left cell on top. The Pusher, now at (0, 1),
    // turns from West to North, and the Duplicator at (0, 0) from North to East.
    block.turn(Turn::Clockwise, GlyphTurns(Charset{}));
    ASSERT_EQ(block.width(), 1);
    EXPECT_EQ(block.cell(0, 1).firstMember()->params.value("Direction"), 0);  // North
    EXPECT_EQ(block.cell(0, 1).firstMember()->glyph, 30);                     // ▲
    const GameObject& turnedDuplicator = *block.cell(0, 0).firstMember();
    EXPECT_EQ(turnedDuplicator.params.value("Direction"), 2) << "North turns East";
    EXPECT_EQ(turnedDuplicator.glyph, 250) << "a kind without direction glyphs keeps its look";
}

// A whole 240 x 100 board turned stands 100 x 240; pasted, only what fits is stamped.
TEST_F(ClipboardTest, ATurnedLargeBlockPastesWhatFits) {
    // Width and height differ, so a turn that mixed up the two sizes would show. Row 0 is Solid
    // and the rest Water, which marks the edge to follow.
    board.setSize(240, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 240; ++x)
            board.placeBrush(y == 0 ? solid : water, *board.tileAt(x, y), x, y, false);
    mask.markRectangle(0, 0, 239, 99);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    clipboard.block(0)->turn(Turn::Clockwise, GlyphTurns(Charset{}));
    ASSERT_EQ(clipboard.block(0)->width(), 100);
    ASSERT_EQ(clipboard.block(0)->height(), 240);
    // The top row (Solid) is now the right-hand column.
    EXPECT_EQ(clipboard.block(0)->cell(99, 0).kind, 3);
    // In this turn cell (column, row) goes to (99 - row, column), so the last cell of row 1, at
    // (239, 1), ends up here.
    EXPECT_EQ(clipboard.block(0)->cell(98, 239).kind, 6);
    Board target;
    paint(target, {"ffffffffff", "ffffffffff", "ffffffffff"});
    // From (5, 1) on a 10 x 3 board, columns 0 to 4 and rows 0 to 1 of the block fit. They are all
    // Water, as the Solid column is far to the right at 99.
    clipboard.paste(target, 0, 5, 1);
    EXPECT_EQ(picture(target), (Picture{"ffffffffff", "fffff~~~~~", "fffff~~~~~"}));
}

TEST_F(ClipboardTest, PasteWithoutABlockChangesNothing) {
    paint(board, {"#"});
    mask.mark(0, 0);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    Board target;
    paint(target, {"..", ".."});
    // One block is held, so 0 is the one valid index. The others are one before it, one past it
    // and one far beyond the end.
    for (const int index : {-1, 1, 99}) clipboard.paste(target, index, 0, 0);
    EXPECT_EQ(picture(target), (Picture{"..", ".."}));
}

}  // namespace
}  // namespace glimmor
