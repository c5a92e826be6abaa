/*
 * Drives the board editor's colour selector with scripted keys and clicks, then checks both the
 * stored colours and the drawn rows. Each test, and each row of a case table, starts from a new
 * BoardEditorRun with foreground 15, background 1 and the switch on, so an expected 15, 1, true
 * means that nothing changed. expectSelector rebuilds the whole three-row picture from those three
 * values, so a stray mark fails as surely as a missing one. A colour byte is background * 16 +
 * foreground.
 */
#include "editors/boards/colour_selector.h"

#include <gtest/gtest.h>

#include <string>

#include "display/colour_scheme.h"
#include "editors/boards/board_editor_fixture.h"
#include "support/screen_expect.h"
#include "world/builtin_kinds.h"

namespace glimmor::testing_editors {
namespace {

using testing_ui::AttrLegend;
using testing_ui::expectRows;

// The selector's three rows start here on the screen; the swatch of colour c is at
// column 61 + c of the middle row and the keep-colours switch at column 78.
constexpr testing_ui::At kSelector{61, 22};
constexpr int kSwatchRow = 23;
// Selector column 17, as 61 + 17 = 78; column 16 between it and the last swatch is a gap.
constexpr int kSwitchColumn = 78;

// 'p' panel, 'h' panelHeading, and the swatch of colour c as its hex digit (background c).
AttrLegend selectorLegend() {
    AttrLegend legend = {{'p', colourScheme.panel}, {'h', colourScheme.panelHeading}};
    const char* digits = "0123456789abcdef";
    // Foreground 0 on background c: swatch 'a' is 10 * 16 = 0xA0.
    for (int c = 0; c < 16; ++c) legend.emplace_back(digits[c], static_cast<Attr>(c * 16));
    return legend;
}

// Column counts from the selector's left edge and must stay below 18, since the index is not
// checked.
std::string markAt(int column, char glyph) {
    std::string row(18, ' ');
    row[static_cast<std::size_t>(column)] = glyph;
    return row;
}

// The whole selector as it should stand for these colours.
void expectSelector(BoardEditorRun& h, int foreground, int background, bool keep,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    // The foreground mark stands above the swatches and the background mark below them. The switch
    // reads 'D' in the panel colour when on and 'd' in the heading colour when off. File and line
    // default to the caller's, so a failure points at the test and not at this helper.
    expectRows(
        h.drv, kSelector,
        {markAt(foreground, '\x1f'), std::string(17, ' ') + (keep ? 'D' : 'd'), markAt(background, '\x1e')},
        {"pppppppppppppppppp", std::string("0123456789abcdefp") + (keep ? 'p' : 'h'), "pppppppppppppppppp"},
        selectorLegend(), file, line);
}

TEST(ColourSelector, DrawsTheSwatchesWithTheMarksAndTheSwitch) {
    BoardEditorRun h;
    EXPECT_EQ(h.colours().foreground, 15);
    EXPECT_EQ(h.colours().background, 1);
    EXPECT_TRUE(h.colours().keepColours);
    EXPECT_EQ(h.colours().chosen(), 0x1F);
    expectSelector(h, 15, 1, true);
}

TEST(ColourSelector, KeysStepTheColoursAndToggleTheSwitch) {
    struct Case {
        std::string keys;
        int foreground;
        int background;
        bool keep;
    };
    // Both colours wrap at 16: one 'c' takes 15 to 0, and fifteen 'C' take background 1 up through
    // 15 and on to 0.
    const Case cases[] = {
        {"c", 0, 1, true},   {"cc", 1, 1, true},  {"C", 15, 2, true},   {std::string(15, 'C'), 15, 0, true},
        {"d", 15, 1, false}, {"dd", 15, 1, true}, {"cCd", 0, 2, false},
    };
    for (const Case& c : cases) {
        BoardEditorRun h;
        h.drv.type(c.keys);
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(h.colours().foreground, c.foreground);
        EXPECT_EQ(h.colours().background, c.background);
        EXPECT_EQ(h.colours().keepColours, c.keep);
        expectSelector(h, c.foreground, c.background, c.keep);
    }
}

TEST(ColourSelector, TheFixedBrushesTakeANewColourInTheSameFrame) {
    BoardEditorRun h;
    // Just one frame runs, so brushes that took the colour a frame late would fail here.
    h.drv.queue(key::C, 'c').frames(1);
    const Attr chosen = 1 * 16 + 0;
    expectRows(h.drv, {61, 21}, {"\xdb\xb2\xb1\xb0"}, {"nnnn"}, {{'n', chosen}});
    EXPECT_EQ(h.brushes().slot(0).colour, chosen);
    expectSelector(h, 0, 1, true);
}

TEST(ColourSelector, SwatchClicksSetForegroundWithTheLeftButtonAndBackgroundWithTheRight) {
    struct Case {
        int column;  // of the selector
        int button;
        int foreground;
        int background;
    };
    const Case cases[] = {
        {4, 2, 15, 4},   {9, 1, 9, 1},  {0, 1, 0, 1},
        {15, 2, 15, 15}, {0, 2, 15, 0}, {16, 1, 15, 1},  // between the swatches and the switch
        {4, 4, 15, 1},                                   // the middle button
    };
    for (const Case& c : cases) {
        BoardEditorRun h;
        // Button 1 should set the foreground and button 2 the background, while the other colour
        // stays as it started.
        h.drv.click(61 + c.column, kSwatchRow, c.button);
        SCOPED_TRACE("column " + std::to_string(c.column) + ", button " + std::to_string(c.button));
        EXPECT_EQ(h.colours().foreground, c.foreground);
        EXPECT_EQ(h.colours().background, c.background);
        expectSelector(h, c.foreground, c.background, true);
        const auto chosen = static_cast<Attr>(c.background * 16 + c.foreground);
        expectRows(h.drv, {61, 21}, {"\xdb\xb2\xb1\xb0"}, {"nnnn"}, {{'n', chosen}});
    }

    // The marks and mouse rows above and below the swatches take no clicks.
    BoardEditorRun h;
    // Column 60 is one cell left of swatch 0. One check after the three clicks is enough, as a
    // swatch wrongly taken would leave its colour set.
    h.drv.click(61 + 3, 22).click(61 + 3, 24, 2).click(60, kSwatchRow);
    expectSelector(h, 15, 1, true);
}

TEST(ColourSelector, TheSwitchTogglesWhenTheLeftButtonIsReleasedOnIt) {
    BoardEditorRun h;
    // The press and the release are split to show which of them toggles: three frames with the
    // button down must change nothing.
    h.drv.pointAt(kSwitchColumn, kSwatchRow).holdButtons(1).frames(3);
    EXPECT_TRUE(h.colours().keepColours) << "a held button is no click yet";
    h.drv.releaseButtons().untilIdle();
    EXPECT_FALSE(h.colours().keepColours);
    expectSelector(h, 15, 1, false);

    h.drv.click(kSwitchColumn, kSwatchRow, 2).click(kSwitchColumn - 1, kSwatchRow);
    EXPECT_FALSE(h.colours().keepColours) << "the right button and the gap beside the switch do nothing";
    h.drv.click(kSwitchColumn, kSwatchRow);
    EXPECT_TRUE(h.colours().keepColours);
    expectSelector(h, 15, 1, true);
}

TEST(ColourSelector, ShiftEnterTakesBothColoursFromTheTerrainUnderTheCursor) {
    struct Case {
        std::uint8_t colour;
        bool withObject;
        int foreground;
        int background;
    };
    // 0x4E is 4 * 16 + 14, so it splits into foreground 14 and background 4; 0x00 shows that black
    // on black is taken like any other pair.
    const Case cases[] = {{0x4E, false, 14, 4}, {0x62, true, 2, 6}, {0x00, false, 0, 0}};
    for (const Case& c : cases) {
        BoardEditorRun h;
        h.setTile(0, kindByte(BuiltinKind::Solid), 219, c.colour);
        Board& board = h.board();
        // A bear (colour 0x06) on the tile does not lend its colour.
        if (c.withObject)
            board.placeBrush(*builtinObjectKind(kindByte(BuiltinKind::Bear)), *board.tileAt(0, 0), 0, 0,
                             false);
        h.drv.shift(key::Enter, '\r');
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(h.colours().foreground, c.foreground);
        EXPECT_EQ(h.colours().background, c.background);
        EXPECT_EQ(h.colours().chosen(), c.colour);
        expectSelector(h, c.foreground, c.background, true);
        EXPECT_EQ(h.brushes().slot(5).kind, 0) << "Shift+ENTER picks no brush";
    }

    BoardEditorRun h;
    h.session().switchBoard(-1);
    // Called on the session directly, with no board shown. The chosen colour must still be the
    // starting 0x1F.
    h.session().pickColour();
    EXPECT_TRUE(h.drv.idle()) << "no tile, nothing to redraw";
    EXPECT_EQ(h.colours().chosen(), 0x1F);
}

TEST(ColourSelector, KeysWaitWhileTextIsEnteredButTheMouseStillActs) {
    BoardEditorRun h;
    h.session().setMode(DrawMode::EnterText);
    // The same keys give 0, 2 and off in the key test above; here they must leave all three values
    // alone.
    h.drv.type("cCd");
    expectSelector(h, 15, 1, true);
    h.drv.click(61 + 3, kSwatchRow).click(61 + 7, kSwatchRow, 2).click(kSwitchColumn, kSwatchRow);
    expectSelector(h, 3, 7, false);
    // Foreground 3 and background 7 from the two clicks: 7 * 16 + 3 = 0x73.
    EXPECT_EQ(h.colours().chosen(), 0x73);
}

}  // namespace
}  // namespace glimmor::testing_editors
