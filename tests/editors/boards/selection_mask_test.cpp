/*
 * Checks a mask of marked board cells and the operations that use it: marking rectangles, flood
 * selection, selecting look-alikes, filling marked tiles and clearing a board. Most cases are
 * drawn as text. One picture is painted into tiles, another sets the earlier marks, the operation
 * runs, and the mask is turned back into a picture for comparison. That picture covers only the
 * board, so the mask's total count is compared as well to catch marks outside it.
 */
#include "editors/boards/selection_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "world/board.h"
#include "world/object_type.h"

namespace glimmor {
namespace {

using Picture = std::vector<std::string>;

// The board in the pictures below:
//   .  Empty            #  Solid          %  Solid in another colour    ~  Water
//   b  a Bear on Empty  B  a Bear in another colour, on Empty           r  a Bear on Water
struct Brushes {
    // The arguments are name, kind, glyph and colour. The two Solids differ only in colour, which
    // is enough for them not to count as alike.
    ObjectType empty{"Empty", 2, 32, 0x00};
    ObjectType solid{"Solid", 3, 219, 0x1F};
    ObjectType otherSolid{"Solid", 3, 219, 0x4F};
    ObjectType water{"Water", 6, 94, 0x9F};
    // The terrain values of the Bear brushes equal those of Empty; what makes them Bears is the
    // object appended in the constructor.
    ObjectType bear{"Bear", 2, 32, 0x00};
    ObjectType otherBear{"Bear", 2, 32, 0x00};

    Brushes() {
        bear.members.append(std::make_unique<GameObject>("Bear", 30, 153, 0x06));
        otherBear.members.append(std::make_unique<GameObject>("Bear", 30, 153, 0x0E));
    }
};

void paintPicture(Board& board, const Picture& rows) {
    // Built once and shared by all pictures; being const, the brushes stay the same from one case
    // to the next.
    static const Brushes brushes;
    // The first row sets the width, so a picture needs at least one row and rows of equal length.
    board.setSize(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            Tile& tile = *board.tileAt(x, y);
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const bool onWater = c == 'r' || c == '~';
            // Terrain goes down first and the object on top of it: 'r' becomes Water here and gets
            // its Bear below. Characters without a terrain of their own, such as 'b' and 'B',
            // stand on Empty.
            board.placeBrush(c == '#'   ? brushes.solid
                             : c == '%' ? brushes.otherSolid
                             : onWater  ? brushes.water
                                        : brushes.empty,
                             tile, x, y, false);
            if (c == 'b' || c == 'r') board.placeBrush(brushes.bear, tile, x, y, false);
            if (c == 'B') board.placeBrush(brushes.otherBear, tile, x, y, false);
        }
    }
}

void markPicture(SelectionMask& mask, const Picture& rows) {
    // An empty picture marks nothing, which is how a case says that there are no earlier marks.
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '*') mask.mark(static_cast<int>(x), static_cast<int>(y));
}

// The mask over width x height cells: '*' marked.
Picture maskPicture(const SelectionMask& mask, int width, int height) {
    Picture rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask.marked(x, y)) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '*';
    return rows;
}

int stars(const Picture& rows) {
    int n = 0;
    for (const std::string& row : rows) n += static_cast<int>(std::count(row.begin(), row.end(), '*'));
    return n;
}

TEST(SelectionMask, MarksOnlyInsideItsSide) {
    SelectionMask mask;
    EXPECT_FALSE(mask.any());
    // The mask's side is 256, so 0 to 255 are valid. Each pair breaks the range in at least one
    // coordinate and must be ignored both when marking and when asking.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {256, 0}, {0, 256}, {-100000, 100000}};
    for (const auto& [x, y] : outside) {
        mask.mark(x, y);
        EXPECT_FALSE(mask.marked(x, y)) << x << ", " << y;
    }
    EXPECT_FALSE(mask.any());
    mask.mark(255, 255);
    // Marking the same cell again must not raise the count.
    mask.mark(255, 255);
    EXPECT_TRUE(mask.marked(255, 255));
    EXPECT_FALSE(mask.marked(254, 255));
    EXPECT_EQ(mask.count(), 1);
    mask.clear();
    EXPECT_FALSE(mask.any());
    EXPECT_FALSE(mask.marked(255, 255));
}

struct RectangleCase {
    const char* name;
    int x0, y0, x1, y1;
    int left, top, right, bottom;  // the cells expected marked
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const RectangleCase& c, std::ostream* os) {
    *os << c.name;
}

class MaskRectangle : public testing::TestWithParam<RectangleCase> {};

TEST_P(MaskRectangle, MarksTheInclusiveClippedRectangle) {
    const RectangleCase& c = GetParam();
    SelectionMask mask;
    mask.markRectangle(c.x0, c.y0, c.x1, c.y1);
    // Both ends are included: columns 3 to 5 and rows 2 to 6 make 3 x 5 = 15 cells.
    EXPECT_EQ(mask.count(), (c.right - c.left + 1) * (c.bottom - c.top + 1));
    EXPECT_TRUE(mask.marked(c.left, c.top));
    EXPECT_TRUE(mask.marked(c.right, c.bottom));
    // For the clipped cases these neighbours lie outside the mask, at column -1 or row 256, where
    // marked() has to answer false.
    EXPECT_FALSE(mask.marked(c.left - 1, c.top));
    EXPECT_FALSE(mask.marked(c.right, c.bottom + 1));
}

// The corners may come in either order and are clipped to 0 to 255. In the last case, 1, -3 and
// -9, 1 span columns -9 to 1 and rows -3 to 1, of which the 2 x 2 cells from 0, 0 to 1, 1 remain.
const RectangleCase kRectangleCases[] = {
    {"CornersInOrder", 3, 2, 5, 6, 3, 2, 5, 6},
    {"CornersSwapped", 5, 6, 3, 2, 3, 2, 5, 6},
    {"OneCell", 7, 7, 7, 7, 7, 7, 7, 7},
    {"ClippedAtTheFarEdges", 250, 254, 400, 300, 250, 254, 255, 255},
    {"ClippedAtTheNearEdges", 1, -3, -9, 1, 0, 0, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(SelectionMask, MaskRectangle, testing::ValuesIn(kRectangleCases),
                         testing_support::CaseName());

TEST(SelectionMask, RectanglesAddToEarlierMarks) {
    SelectionMask mask;
    mask.markRectangle(0, 0, 3, 3);
    mask.markRectangle(0, 0, 1, 1);  // shrinking again leaves the former cells marked
    mask.markRectangle(10, 10, 10, 11);
    EXPECT_EQ(mask.count(), 16 + 2);
    EXPECT_TRUE(mask.marked(3, 3));
}

struct SelectCase {
    const char* name;
    Picture board;
    Picture before;  // '*' marked before the operation; empty for none
    int x, y;
    Picture after;
};

void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.name;
}

class FloodSelect : public testing::TestWithParam<SelectCase> {};

TEST_P(FloodSelect, MarksTheConnectedLookAlikes) {
    const SelectCase& c = GetParam();
    Board board;
    paintPicture(board, c.board);
    SelectionMask mask;
    markPicture(mask, c.before);
    floodSelect(board, c.x, c.y, mask);
    EXPECT_EQ(maskPicture(mask, board.width(), board.height()), c.after);
    EXPECT_EQ(mask.count(), stars(c.after));  // nothing beyond the board
}

// In the first case the open cell 2, 2 touches the region only at the corner of 1, 1 and stays
// unmarked, as the flood moves along rows and columns only. In the third, the Bear on Water
// matches the Bears on Empty, while the Bear of another colour does not. An already marked cell
// stops the flood, except at the start, which spreads even when marked.
const SelectCase kFloodCases[] = {
    {"WallsBoundAndNoDiagonalStep",
     {"..#....", "..#.#..", "##.#...", "......."},
     {},
     0,
     0,
     {"**.....", "**.....", ".......", "......."}},
    {"EarlierMarksBound",
     {".......", ".......", ".......", "......."},
     {"...*...", "...*...", "...*...", "...*..."},
     5,
     1,
     {"...****", "...****", "...****", "...****"}},
    {"ObjectsCountByTheirOwnLookNotTheTerrain",
     {"bbB....", "r.b....", "bbb...."},
     {},
     0,
     0,
     {"**.....", "*.*....", "***...."}},
    {"TerrainOfAnotherColourDiffers", {"##%##"}, {}, 0, 0, {"**..."}},
    {"EmptyTerrainLeavesTilesWithObjects", {".b..", "...."}, {}, 0, 0, {"*.**", "****"}},
    {"AMarkedStartStillSpreads", {"..#.", "..#."}, {"*..."}, 0, 0, {"**..", "**.."}},
    {"AStartRightOfTheBoardMarksNothing", {"...."}, {}, 4, 0, {"...."}},
    {"AStartAboveTheBoardMarksNothing", {"...."}, {}, 0, -1, {"...."}},
};

INSTANTIATE_TEST_SUITE_P(SelectionMask, FloodSelect, testing::ValuesIn(kFloodCases),
                         testing_support::CaseName());

class SelectAlike : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectAlike, MarksEveryLookAlikeOfTheBoard) {
    const SelectCase& c = GetParam();
    Board board;
    paintPicture(board, c.board);
    SelectionMask mask;
    markPicture(mask, c.before);
    selectAlike(board, c.x, c.y, mask);
    EXPECT_EQ(maskPicture(mask, board.width(), board.height()), c.after);
    EXPECT_EQ(mask.count(), stars(c.after));
}

// Cells need not be connected here, and earlier marks are kept. Starting from a Bear also finds
// the one on Water at 3, 2, but not the one in another colour at 2, 2.
const SelectCase kAlikeCases[] = {
    {"ObjectsWhereverTheyStand", {"b.#b", ".#..", "#bBr"}, {}, 0, 0, {"*..*", "....", ".*.*"}},
    {"TerrainWithoutObjects", {"b.#b", ".#..", "#bBr"}, {}, 2, 0, {"..*.", ".*..", "*..."}},
    {"NothingIsUnmarked", {"b.#b", ".#..", "#bBr"}, {"*...", "....", "..*."}, 1, 0, {"**..", "*.**", "..*."}},
    {"AStartOutsideMarksNothing", {"b.#b"}, {}, -1, 0, {"...."}},
};

INSTANTIATE_TEST_SUITE_P(SelectionMask, SelectAlike, testing::ValuesIn(kAlikeCases),
                         testing_support::CaseName());

TEST(SelectionMask, FloodCoversAWholeLargestBoard) {
    Board board;
    board.setSize(240, 100);
    SelectionMask mask;
    // Starts in the last corner, so the flood has to reach 0, 0 at the other end. The mask is
    // larger than the board, so it must also stop by itself at column 240 and row 100.
    floodSelect(board, 239, 99, mask);
    EXPECT_EQ(mask.count(), 240 * 100);
    EXPECT_TRUE(mask.marked(0, 0));
    EXPECT_FALSE(mask.marked(240, 0));
    EXPECT_FALSE(mask.marked(0, 100));
}

// One corridor winding through every row of a 240 x 100 board of Solid: the longest path a
// region of that board can have.
TEST(SelectionMask, FloodFollowsAWindingCorridorOfTheLargestBoard) {
    Board board;
    board.setSize(240, 100);
    const Brushes brushes;
    int corridor = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 240; ++x) {
            // Even rows are open; each odd row opens at the right and the left end in turn.
            const bool open = y % 2 == 0 || x == ((y / 2) % 2 == 0 ? 239 : 0);
            board.placeBrush(open ? brushes.empty : brushes.solid, *board.tileAt(x, y), x, y, false);
            corridor += open ? 1 : 0;
        }
    }
    SelectionMask mask;
    floodSelect(board, 0, 0, mask);
    // Fifty open rows of 240 cells and one opening in each of the 50 odd rows make 12050.
    EXPECT_EQ(mask.count(), corridor);
    EXPECT_TRUE(mask.marked(239, 1));
    EXPECT_FALSE(mask.marked(0, 1));
    EXPECT_TRUE(mask.marked(0, 3));
    EXPECT_TRUE(mask.marked(0, 98));

    SelectionMask walls;
    // The start is a Solid tile, so this collects the other 11950 cells, although open rows
    // separate the walls from each other.
    selectAlike(board, 5, 1, walls);
    EXPECT_EQ(walls.count(), 240 * 100 - corridor);
    EXPECT_FALSE(walls.marked(0, 0));
}

TEST(SelectionMask, FillPlacesOneBrushPerMarkedTileInReadingOrder) {
    Board board;
    paintPicture(board, {"....", "....", "...."});
    SelectionMask mask;
    markPicture(mask, {"...*", "*.*.", ".*.."});
    // These marks are valid in the mask but have no tile on the 4 x 3 board; the fill must skip
    // them without asking for a brush.
    mask.mark(4, 0);  // beyond the board
    mask.mark(0, 3);
    mask.mark(255, 255);
    std::vector<std::unique_ptr<ObjectType>> brushes;
    for (int i = 0; i < 8; ++i)
        brushes.push_back(
            std::make_unique<ObjectType>("Letter", 3, static_cast<std::uint8_t>('A' + i), 0x1F));
    std::size_t calls = 0;
    // The callback hands out a new letter at each call, so the letters on the board show the order
    // of the calls. There are more brushes than marks, and at() would throw if the fill asked for
    // more than eight.
    fillMarked(board, mask, [&]() -> const ObjectType& { return *brushes.at(calls++); });

    EXPECT_EQ(calls, 4u);
    Picture glyphs;
    for (int y = 0; y < board.height(); ++y) {
        glyphs.emplace_back();
        for (int x = 0; x < board.width(); ++x) glyphs.back() += static_cast<char>(board.tileAt(x, y)->glyph);
    }
    // Rows run from top to bottom and cells from left to right, so A lands at 3, 0, then B and C
    // on the second row and D on the third. Unmarked tiles keep the blank glyph 32 of Empty.
    EXPECT_EQ(glyphs, (Picture{"   A", "B C ", " D  "}));
    EXPECT_EQ(board.tileAt(1, 2)->kind, 3);
    EXPECT_EQ(board.tileAt(0, 0)->kind, 2);
}

TEST(SelectionMask, FillWithAnObjectPutsEachCopyOnItsTile) {
    Board board;
    paintPicture(board, {"....", "...."});
    ObjectType bear("Bear", 2, 32, 0);
    // append returns access to the object it has just taken over, so the param can be set in the
    // same statement.
    bear.members.append(std::make_unique<GameObject>("Bear", 30, 153, 0x06))->params.set("Sensitivity", 8);
    SelectionMask mask;
    mask.markRectangle(1, 0, 2, 1);
    fillMarked(board, mask, [&]() -> const ObjectType& { return bear; });

    // One brush is returned for all four marked tiles, so each needs an object of its own, with
    // its own position.
    EXPECT_EQ(board.objectCount(), 4);
    for (int y = 0; y < 2; ++y) {
        for (int x = 1; x <= 2; ++x) {
            const GameObject* placed = board.tileAt(x, y)->object;
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->x, x);
            EXPECT_EQ(placed->y, y);
            EXPECT_EQ(placed->params.value("Sensitivity"), 8);  // not halved
        }
    }
    EXPECT_EQ(board.tileAt(0, 0)->object, nullptr);
}

TEST(SelectionMask, ClearBoardLeavesBlankTilesAndNoObject) {
    Board board;
    paintPicture(board, {"#b~", "rB."});
    // An object that no tile refers to, as a damaged file can leave one.
    auto stray = std::make_unique<GameObject>("Stray", 13, 1, 0x1F);
    // Column 200 is far outside the three columns of this board, so going through the tiles alone
    // would not find this object.
    stray->x = 200;
    board.addObject(std::move(stray));
    // The picture brings three Bears, b, r and B, and the stray is the fourth.
    ASSERT_EQ(board.objectCount(), 4);

    clearBoard(board);
    EXPECT_EQ(board.objectCount(), 0);
    // The lookup by id has to be emptied together with the objects, or it would still list some
    // that are gone.
    EXPECT_EQ(board.objectsById().size(), 0u);
    for (const Tile& tile : board.tiles()) {
        // A cleared tile is all zeros, which differs from painted Empty with its kind 2 and glyph
        // 32.
        EXPECT_EQ(tile.kind, 0);
        EXPECT_EQ(tile.glyph, 0);
        EXPECT_EQ(tile.colour, 0);
        EXPECT_EQ(tile.object, nullptr);
    }
}

}  // namespace
}  // namespace glimmor
