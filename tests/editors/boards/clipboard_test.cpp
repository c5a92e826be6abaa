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
        GameObject* prototype = bear.members.append(std::make_unique<GameObject>("Bear", 30, 153, 0x06));
        prototype->params.set("Sensitivity", 4);
        prototype->code = "#end\n";
    }

    void paint(Board& target, const Picture& rows) {
        target.setSize(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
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
    ObjectType bear{"Bear", 2, 32, 0x00};
    Board board;
    SelectionMask mask;
    Clipboard clipboard;
};

// An L of four tiles in a 2 x 3 rectangle whose other two cells hold a Bear and Empty.
TEST_F(ClipboardTest, CopiesTheBoundingRectangleOfAnLWithTransparentGaps) {
    paint(board, {"........", ".#b.....", ".~......", ".##....."});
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
        EXPECT_EQ(block.cell(column, row).kind, 0);
        EXPECT_EQ(block.cell(column, row).glyph, 0);
        EXPECT_EQ(block.cell(column, row).colour, 0);
        EXPECT_TRUE(block.cell(column, row).members.empty());  // the unmarked Bear is not taken
    }

    Board other;
    paint(other, {"ffffff", "ffffff", "ffffff", "ffffff", "ffffff"});
    clipboard.paste(other, 0, 3, 1);
    EXPECT_EQ(picture(other), (Picture{"ffffff", "fff#ff", "fff~ff", "fff##f", "ffffff"}));
}

TEST_F(ClipboardTest, CopyTakesAnObjectWithItsParamsAndCode) {
    paint(board, {"b.", ".."});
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
        EXPECT_EQ(other.objectById(placed->id), placed);
    }
    EXPECT_NE(other.tileAt(3, 1)->object->id, other.tileAt(1, 0)->object->id);
    EXPECT_EQ(clipboard.count(), 1);  // the block stays
}

TEST_F(ClipboardTest, NothingMarkedOnTheBoardCopiesNothing) {
    paint(board, {"##", "##"});
    EXPECT_FALSE(clipboard.copySelection(board, mask));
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
        board.tileAt(0, 0)->glyph = static_cast<std::uint8_t>('a' + i);
        ASSERT_TRUE(clipboard.copySelection(board, mask));
    }
    ASSERT_EQ(clipboard.count(), Clipboard::kMostBlocks);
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

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name;
}

class PasteAt : public ClipboardTest, public testing::WithParamInterface<PasteCase> {};

// A 3 x 3 block of Solid on a 4 x 3 board of Empty: cells off the board are skipped.
TEST_P(PasteAt, StampsOnlyTheCellsInsideTheBoard) {
    const PasteCase& c = GetParam();
    paint(board, {"###", "###", "###"});
    mask.markRectangle(0, 0, 2, 2);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    Board target;
    paint(target, {"....", "....", "...."});
    clipboard.paste(target, 0, c.x, c.y);
    EXPECT_EQ(picture(target), c.after);
}

const PasteCase kPasteCases[] = {
    {"Inside", 1, 0, {".###", ".###", ".###"}},
    {"OverTheTopLeft", -1, -1, {"##..", "##..", "...."}},
    {"OverTheBottomRight", 3, 2, {"....", "....", "...#"}},
    {"AllBeyondTheRight", 4, 0, {"....", "....", "...."}},
    {"FarAway", INT_MAX - 1, INT_MAX - 1, {"....", "....", "...."}},
    {"FarBefore", INT_MIN, INT_MIN, {"....", "....", "...."}},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteAt, testing::ValuesIn(kPasteCases), testing_support::CaseName());

TEST_F(ClipboardTest, PasteWithoutABlockChangesNothing) {
    paint(board, {"#"});
    mask.mark(0, 0);
    ASSERT_TRUE(clipboard.copySelection(board, mask));
    Board target;
    paint(target, {"..", ".."});
    for (const int index : {-1, 1, 99}) clipboard.paste(target, index, 0, 0);
    EXPECT_EQ(picture(target), (Picture{"..", ".."}));
}

}  // namespace
}  // namespace glimmor
