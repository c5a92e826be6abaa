/*
 * Checks the path from a font table to coloured pixels. The first tests compare glyph bytes and
 * draw straight into a bitmap with drawGlyph. The Charsets tests go through a whole
 * HeadlessScreen: a widget's surface names a charset slot, a frame is run, and the colour of the
 * drawn cell tells which table was used. A full block, glyph 0xdb, serves as the probe, because it
 * shows foreground with the default font and background with a table where it is blank.
 */
#include "display/glyphs.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/default_font.h"
#include "ui/framework/drawing.h"
#include "ui/framework/headless_screen.h"

namespace glimmor {
namespace {

// A glyph is 14 bytes, one for each pixel row, stored one after another: glyph 0x41 takes bytes
// 910 to 923.
std::vector<std::uint8_t> glyphRows(const Charset& c, int glyph) {
    return {c.begin() + glyph * 14, c.begin() + glyph * 14 + 14};
}

TEST(DefaultFont, MatchesTheKnownGlyphs) {
    using Rows = std::vector<std::uint8_t>;
    EXPECT_EQ(glyphRows(kDefaultFont, 0), Rows(14, 0));
    EXPECT_EQ(glyphRows(kDefaultFont, 1),
              (Rows{0x00, 0x00, 0x7e, 0x81, 0xa5, 0x81, 0x81, 0xbd, 0x99, 0x81, 0x7e, 0x00, 0x00, 0x00}));
    EXPECT_EQ(glyphRows(kDefaultFont, 0x41),
              (Rows{0x00, 0x00, 0x10, 0x38, 0x6c, 0xc6, 0xc6, 0xfe, 0xc6, 0xc6, 0xc6, 0x00, 0x00, 0x00}));
    EXPECT_EQ(glyphRows(kDefaultFont, 0xfe),
              (Rows{0x00, 0x00, 0x00, 0x00, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x00, 0x00, 0x00, 0x00}));
    for (int k = 0; k < 14; ++k) EXPECT_EQ(kDefaultFont[0xb0 * 14 + k], k % 2 == 0 ? 0x11 : 0x44) << k;
    EXPECT_EQ(glyphRows(kDefaultFont, 0xdb), Rows(14, 0xff));
}

// Every pixel of one drawn cell, or -1 when the cell is not a single colour.
int solidColour(const IndexedBitmap& b, int column, int row) {
    // The top left pixel is the reference. Cells are 8 x 14 pixels, so column 1 starts at pixel 8.
    const int first = b.at(column * 8, row * 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x)
            if (b.at(column * 8 + x, row * 14 + y) != first) return -1;
    return first;
}

// The low four bits of the attribute are the foreground and the high four the background: 0x4e
// draws set bits in 14 and clear bits in 4.
TEST(DrawGlyph, SetBitsForegroundClearBitsBackground) {
    IndexedBitmap b;
    // Room for two cells side by side, so columns 2 and -1 below lie just outside.
    b.resize(16, 14);
    drawGlyph(b, kDefaultFont, 0, 0, Cell{0xdb, 0x4e, 0});
    drawGlyph(b, kDefaultFont, 1, 0, Cell{0x20, 0x4e, 0});
    EXPECT_EQ(solidColour(b, 0, 0), 0xe);  // yellow
    EXPECT_EQ(solidColour(b, 1, 0), 0x4);  // red
    drawGlyph(b, kDefaultFont, 0, 0, Cell{0x41, 0x1f, 0});
    // Row 2 of 'A' is 0x10: only pixel 3 (bit 4) is set.
    for (int p = 0; p < 8; ++p) EXPECT_EQ(b.at(p, 2), p == 3 ? 15 : 1) << p;
    drawGlyph(b, kDefaultFont, 2, 0, Cell{0xdb, 0x4e, 0});  // outside: ignored
    drawGlyph(b, kDefaultFont, -1, 0, Cell{0xdb, 0x4e, 0});
}

class Charsets : public ::testing::Test {
protected:
    HeadlessScreen display;
    Widget* painter = nullptr;
    void SetUp() override {
        // The root owns the widget; painter is only a pointer to it and lives as long as the
        // display.
        painter = display.root().attach(std::make_unique<Widget>());
        painter->setGeometry(4, 1, 0, 0);
        painter->setViewport(4, 1, 0, 0);
    }
    int drawn(int column) { return solidColour(display.cellBitmap(), column, 0); }
};

TEST_F(Charsets, SlotsAtStartAndTheSpareSlotDrawsBackground) {
    EXPECT_EQ(display.charsetSlot(0), kDefaultFont);
    EXPECT_EQ(display.charsetSlot(1), kDefaultFont);
    EXPECT_EQ(glyphRows(display.charsetSlot(2), 0xdb), std::vector<std::uint8_t>(14, 0));
    // putCell is given no charset, so the slot used for drawing comes from the surface's default.
    painter->surface.defaultCharset = 2;
    putCell(painter->surface, 0, 0, 0xdb, 0x4e);
    display.runFrame();
    EXPECT_EQ(drawn(0), 0x4);
}

TEST_F(Charsets, WorldCharsetReplacesSlotOneAndRedrawsUnchangedCells) {
    painter->surface.defaultCharset = 1;
    putCell(painter->surface, 0, 0, 0xdb, 0x4e);
    display.runFrame();
    EXPECT_EQ(drawn(0), 0xe);

    Charset world{};
    world[5] = 0x01;  // one non-zero byte: the whole table is the world's
    // The byte set above belongs to glyph 0, since 5 is less than 14, so 0xdb is blank in this
    // table.
    installWorldCharset(world, display);
    EXPECT_EQ(display.charsetSlot(1), world);
    display.runFrame();  // the cell did not change, the glyph did
    EXPECT_EQ(drawn(0), 0x4);

    // A table with no byte set counts as no charset of the world's own, and slot 1 gets the
    // default font back.
    installWorldCharset(Charset{}, display);
    EXPECT_EQ(display.charsetSlot(1), kDefaultFont);
    display.runFrame();
    EXPECT_EQ(drawn(0), 0xe);
}

}  // namespace
}  // namespace glimmor
