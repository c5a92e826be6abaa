#include "editors/boards/glyph_turns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/default_font.h"

namespace glimmor {
namespace {

constexpr Charset kNoCharset{};

struct TurnCase {
    std::uint8_t glyph;
    Turn turn;
    std::uint8_t turned;
};

// The default font (the world's charset of all zeros) turns its shapes by the table.
TEST(GlyphTurns, TheDefaultFontTurnsLinesArrowsSlashesAndBracketsByTheTable) {
    const TurnCase cases[] = {
        {'/', Turn::FlipAcross, '\\'}, {'\\', Turn::FlipUpDown, '/'},      {'/', Turn::Clockwise, '\\'},
        {218, Turn::FlipAcross, 191},  {192, Turn::FlipAcross, 217},       {218, Turn::FlipUpDown, 192},
        {191, Turn::FlipUpDown, 217},  {30, Turn::FlipUpDown, 31},         {30, Turn::FlipAcross, 30},
        {196, Turn::Clockwise, 179},   {218, Turn::Clockwise, 191},        {218, Turn::CounterClockwise, 192},
        {201, Turn::Clockwise, 187},   {198, Turn::Clockwise, 210},        {181, Turn::Clockwise, 208},
        {197, Turn::Clockwise, 197},   {205, Turn::CounterClockwise, 186}, {16, Turn::FlipAcross, 17},
        {24, Turn::Clockwise, 26},     {18, Turn::Clockwise, 29},          {223, Turn::FlipUpDown, 220},
        {221, Turn::Clockwise, 223},   {'(', Turn::FlipAcross, ')'},       {'[', Turn::FlipUpDown, '['},
        {'{', Turn::FlipAcross, '}'},  {'<', Turn::FlipAcross, '>'},       {'(', Turn::Clockwise, '('},
        {'A', Turn::Clockwise, 'A'},   {'-', Turn::Clockwise, '|'},        {243, Turn::FlipAcross, 242},
        {244, Turn::FlipUpDown, 245},
    };
    const GlyphTurns turns(kNoCharset);
    for (const TurnCase& c : cases)
        EXPECT_EQ(turns.turned(c.glyph, c.turn), c.turned)
            << int(c.glyph) << " turn " << int(static_cast<std::uint8_t>(c.turn));
}

// Every turn undoes itself, or its opposite undoes it, for every glyph.
TEST(GlyphTurns, FlipsTwiceAndOppositeQuarterTurnsGiveTheGlyphBack) {
    const GlyphTurns turns(kNoCharset);
    for (int g = 0; g < kGlyphCount; ++g) {
        const auto glyph = static_cast<std::uint8_t>(g);
        SCOPED_TRACE(g);
        EXPECT_EQ(turns.turned(turns.turned(glyph, Turn::FlipAcross), Turn::FlipAcross), glyph);
        EXPECT_EQ(turns.turned(turns.turned(glyph, Turn::FlipUpDown), Turn::FlipUpDown), glyph);
        EXPECT_EQ(turns.turned(turns.turned(glyph, Turn::Clockwise), Turn::CounterClockwise), glyph);
    }
}

Charset ownCopyOfTheDefaultFont() {
    Charset font = kDefaultFont;
    return font;
}

std::array<std::uint8_t, kGlyphRows> rowsOf(const Charset& font, int glyph) {
    std::array<std::uint8_t, kGlyphRows> rows;
    std::copy_n(font.begin() + glyph * kGlyphRows, kGlyphRows, rows.begin());
    return rows;
}

void draw(Charset& font, int glyph, const std::array<std::uint8_t, kGlyphRows>& rows) {
    std::copy(rows.begin(), rows.end(), font.begin() + glyph * kGlyphRows);
}

std::uint8_t mirrored(std::uint8_t row) {
    std::uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (row & (1 << bit)) out = static_cast<std::uint8_t>(out | (0x80 >> bit));
    return out;
}

// A charset of one's own mirrors by its own bitmaps: 65 drawn as 66 mirrored trades places
// with it; top to bottom a glyph whose exact mirror no glyph draws may be one row off it,
// as the 8 x 14 cell has no middle row.
TEST(GlyphTurns, AnOwnCharsetMirrorsByItsBitmaps) {
    Charset font = ownCopyOfTheDefaultFont();
    auto b = rowsOf(font, 'B');
    auto mirror = b;
    for (std::uint8_t& row : mirror) row = mirrored(row);
    draw(font, 65, mirror);
    draw(font, 66, b);
    // A bar on row 7 and one on row 6 are each other's exact mirrors.
    std::array<std::uint8_t, kGlyphRows> low{};
    low[7] = 0xff;
    std::array<std::uint8_t, kGlyphRows> high{};
    high[6] = 0xff;
    draw(font, 150, low);
    draw(font, 151, high);
    // A line on rows 2..12 mirrors onto rows 1..11, which is itself one row up.
    std::array<std::uint8_t, kGlyphRows> line{};
    for (int row = 2; row <= 12; ++row) line[static_cast<std::size_t>(row)] = 0x01;
    draw(font, 152, line);
    // A bar on row 8 mirrors onto row 5, which no glyph draws; one row lower is glyph 151.
    std::array<std::uint8_t, kGlyphRows> lower{};
    lower[8] = 0xff;
    draw(font, 154, lower);
    const GlyphTurns turns(font);
    const TurnCase cases[] = {
        {65, Turn::FlipAcross, 66},
        {66, Turn::FlipAcross, 65},
        {65, Turn::Clockwise, 65},
        {150, Turn::FlipUpDown, 151},
        {151, Turn::FlipUpDown, 150},
        {152, Turn::FlipUpDown, 152},
        {152, Turn::FlipAcross, 152},
        {154, Turn::FlipUpDown, 151},
        // Drawn as the default font draws them, the table's shapes still turn by the table.
        {'/', Turn::FlipAcross, '\\'},
        {218, Turn::Clockwise, 191},
        {218, Turn::FlipUpDown, 192},
    };
    for (const TurnCase& c : cases)
        EXPECT_EQ(turns.turned(c.glyph, c.turn), c.turned)
            << int(c.glyph) << " turn " << int(static_cast<std::uint8_t>(c.turn));
}

// A shape drawn otherwise, or whose counterpart is, leaves the table for its bitmap.
TEST(GlyphTurns, AShapeDrawnOtherwiseTurnsByItsBitmapOrStays) {
    Charset font = ownCopyOfTheDefaultFont();
    std::array<std::uint8_t, kGlyphRows> blank{};
    draw(font, '\\', blank);  // the counterpart of '/' drawn as nothing
    std::array<std::uint8_t, kGlyphRows> hook{};
    hook[2] = 0xf0;
    hook[3] = 0x10;
    auto hookMirror = hook;
    for (std::uint8_t& row : hookMirror) row = mirrored(row);
    draw(font, 218, hook);        // ┌ drawn as a hook
    draw(font, 191, hookMirror);  // ┐ drawn as that hook mirrored
    const GlyphTurns turns(font);
    EXPECT_EQ(turns.turned('/', Turn::FlipAcross), '/') << "no glyph draws the mirror of this slash";
    EXPECT_EQ(turns.turned('/', Turn::Clockwise), '/');
    EXPECT_EQ(turns.turned(218, Turn::FlipAcross), 191) << "by the bitmaps";
    EXPECT_EQ(turns.turned(218, Turn::Clockwise), 218) << "bitmaps have no quarter turn";
    EXPECT_EQ(turns.turned(192, Turn::FlipUpDown), 192) << "its counterpart is drawn otherwise";
}

TEST(GlyphTurns, DirectionsTurnWithTheBlock) {
    struct Case {
        int direction;
        Turn turn;
        int turned;
    };
    // 0 North, 1 South, 2 East, 3 West.
    const Case cases[] = {
        {2, Turn::FlipAcross, 3},       {0, Turn::FlipAcross, 0}, {0, Turn::FlipUpDown, 1},
        {3, Turn::FlipUpDown, 3},       {0, Turn::Clockwise, 2},  {2, Turn::Clockwise, 1},
        {1, Turn::Clockwise, 3},        {3, Turn::Clockwise, 0},  {0, Turn::CounterClockwise, 3},
        {3, Turn::CounterClockwise, 1}, {7, Turn::Clockwise, 7},  {-1, Turn::FlipAcross, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(turnedDirection(c.direction, c.turn), c.turned) << c.direction;
}

}  // namespace
}  // namespace glimmor
