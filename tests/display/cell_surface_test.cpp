/*
 * Checks how a CellSurface bounds its size and its cell access. The first test resizes a used
 * surface and compares the clamped size, the cell count and the reset state with a table. The
 * access tests write through cellAt and read back through cells() and get(), so that storage order
 * and bounds are tested against each other. Coordinates outside give a null pointer from cellAt
 * and an empty Cell from get.
 */
#include "display/cell_surface.h"

#include <gtest/gtest.h>

#include <climits>

namespace glimmor {
namespace {

// The width is limited first and the height then gets what the cell limit leaves: 20000 x 5000
// keeps its width, and 1048576 / 20000 rounds down to 52 rows. Negative sides become 0.
TEST(CellSurfaceSize, ResizesBeyondTheLimitsAreClampedAndCleared) {
    struct Case {
        int width, height, wantWidth, wantHeight;
    } cases[] = {
        {80, 25, 80, 25},
        {256, 256, 256, 256},
        {0, 7, 0, 7},
        {-1, -5, 0, 0},
        {INT_MIN, 3, 0, 3},
        {1024, 1024, 1024, 1024},
        {1024, 1025, 1024, 1024},  // one row too many for the cell limit
        {40, 100000, 40, kMaxSurfaceCells / 40},
        {1, INT_MAX, 1, kMaxSurfaceSide},
        {INT_MAX, INT_MAX, kMaxSurfaceSide, kMaxSurfaceCells / kMaxSurfaceSide},
        {131000, 131000, kMaxSurfaceSide, kMaxSurfaceCells / kMaxSurfaceSide},
        {20000, 5000, 20000, kMaxSurfaceCells / 20000},
    };
    for (const Case& c : cases) {
        CellSurface s;
        s.defaultCharset = 2;
        // Leaves a mark in the first cell, which relies on a default surface having at least one,
        // so the checks below can tell a cleared surface from an untouched one.
        s.cells().front() = Cell{'x', 0x1f, 1};
        s.resize(c.width, c.height);
        EXPECT_EQ(s.width(), c.wantWidth) << c.width << " x " << c.height;
        EXPECT_EQ(s.height(), c.wantHeight) << c.width << " x " << c.height;
        const auto cells = static_cast<std::size_t>(c.wantWidth) * static_cast<std::size_t>(c.wantHeight);
        EXPECT_EQ(s.cells().size(), cells) << c.width << " x " << c.height;
        EXPECT_EQ(static_cast<std::size_t>(s.cellCount()), cells);
        EXPECT_LE(s.cells().size(), static_cast<std::size_t>(kMaxSurfaceCells));
        EXPECT_EQ(s.defaultCharset, 0);
        if (cells) EXPECT_EQ(s.get(0, 0), Cell{});
    }
}

TEST(CellSurfaceAccess, EdgesAreInsideAndEverythingPastThemIsNot) {
    CellSurface s(5, 3);
    *s.cellAt(4, 2) = Cell{'z', 0x4e, 1};
    *s.cellAt(0, 1) = Cell{'a', 0x1f, 0};
    EXPECT_EQ(s.cells()[14], (Cell{'z', 0x4e, 1}));  // row-major: x + y * width
    EXPECT_EQ(s.cells()[5], (Cell{'a', 0x1f, 0}));
    EXPECT_EQ(s.get(4, 2), (Cell{'z', 0x4e, 1}));
    const CellSurface& read = s;
    ASSERT_NE(read.cellAt(4, 2), nullptr);
    EXPECT_EQ(read.cellAt(4, 2)->character, 'z');

    s.clear(Cell{'-', 0x07, 0});  // outside cells stay empty, inside ones take the fill
    struct Case {
        int x, y;
    } outside[] = {{5, 0},      {0, 3},       {-1, 0},      {0, -1},
                   {5, 3},      {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, INT_MIN},
                   {1, INT_MAX}};
    // A test on the index alone would let some of these through: (5, 0) gives index 5, which is
    // the cell (0, 1). With y at INT_MAX the index would overflow an int.
    for (const Case& c : outside) {
        EXPECT_EQ(s.cellAt(c.x, c.y), nullptr) << c.x << "," << c.y;
        EXPECT_EQ(read.cellAt(c.x, c.y), nullptr) << c.x << "," << c.y;
        EXPECT_EQ(s.get(c.x, c.y), Cell{}) << c.x << "," << c.y;
    }
    EXPECT_EQ(s.get(4, 2), (Cell{'-', 0x07, 0}));
}

TEST(CellSurfaceAccess, FarCornersOfTheLargestSurfacesAreTheLastCells) {
    struct Case {
        int width, height;
    } cases[] = {{1024, 1024}, {kMaxSurfaceSide, kMaxSurfaceCells / kMaxSurfaceSide}, {16, kMaxSurfaceSide}};
    for (const Case& c : cases) {
        CellSurface s(c.width, c.height);
        Cell* corner = s.cellAt(c.width - 1, c.height - 1);
        ASSERT_NE(corner, nullptr) << c.width << " x " << c.height;
        // Compares addresses, so the corner must be the last stored cell and not merely an equal
        // one.
        EXPECT_EQ(corner, &s.cells().back());
        EXPECT_EQ(s.cellAt(c.width, c.height - 1), nullptr);
        EXPECT_EQ(s.cellAt(c.width - 1, c.height), nullptr);
    }
}

}  // namespace
}  // namespace glimmor
