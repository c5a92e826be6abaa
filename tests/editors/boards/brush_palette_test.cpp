/*
 * Checks the board editor's row of sixteen brush slots by typing keys and clicking in a
 * BoardEditorRun, then reading back both the slots and the cells drawn on the screen. The slots
 * form three groups: fixed ones 0 to 4, picked ones from 5 to patternCount + 4, and numbered ones
 * from there to 15. Changing patternCount between 1 and 10 moves the border between the last two
 * groups, so most tests set it first, step to a start slot and then act. Picking, cycling and
 * random choice each depend on which group holds the current slot.
 */
#include "editors/boards/brush_palette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "editors/boards/board_editor_fixture.h"
#include "support/screen_expect.h"
#include "world/builtin_kinds.h"
#include "world/game_object.h"

namespace glimmor::testing_editors {
namespace {

using namespace std::string_literals;
using testing_ui::AttrLegend;
using testing_ui::expectRows;

// The palette's two rows start here on the screen.
constexpr testing_ui::At kPalette{61, 20};
// The row below the marks. Slots 0 to 4 are drawn at palette columns 0 to 4, picked slots one
// column further right than their number and numbered slots two, because a '/' stands before each
// of those groups. Slot 15 is therefore at column 17, screen column 78.
constexpr int kBrushRow = 21;
// The look of a slot that has never held a brush, and of an Empty brush.
constexpr Attr kBlank = 0x00;
// The selector's colours at start: background 1, foreground 15.
constexpr Attr kStartColour = 1 * 16 + 15;

// Letters for the attribute rows that go with the glyph rows: one letter stands for the colour of
// one cell.
AttrLegend paletteLegend() {
    return {{'p', colourScheme.panel}, {'w', kStartColour}, {'k', kBlank}};
}

// Row 0 of the palette: the current-slot mark alone in that column.
std::string markRow(int column) {
    // Sixteen slots and two separators make 18 cells. The column is a place in the row, not a slot
    // number, so slot 8 with patternCount 3 needs markRow(10).
    std::string row(18, ' ');
    row[static_cast<std::size_t>(column)] = '\x1f';
    return row;
}

TEST(BrushPalette, DrawsTheFixedBrushesInTheChosenColourAndTheEmptySlots) {
    BoardEditorRun h;
    // The s suffix keeps the zero bytes in the string; a plain literal would end at the first one.
    // A slot that never held a brush shows glyph 0, which is how the test tells it from an Empty
    // brush, whose glyph is 32.
    expectRows(h.drv, kPalette, {markRow(0), "\xdb\xb2\xb1\xb0 /\0\0\0\0\0\0\0\0\0\0/\0"s},
               {"pppppppppppppppppp", "wwwwkpkkkkkkkkkkpk"}, paletteLegend());
    EXPECT_EQ(h.drv.cell(61, kBrushRow).charset, 1) << "brushes use the world font";
    EXPECT_EQ(h.drv.cell(66, kBrushRow).charset, 0) << "the separator uses the interface font";
    // Slot 4 is the one fixed brush that ignores the chosen colour: its cell is drawn with kBlank,
    // while slots 0 to 3 take kStartColour.
    const ObjectType& empty = h.brushes().slot(4);
    EXPECT_EQ(empty.kind, kindByte(BuiltinKind::Empty));
    EXPECT_EQ(empty.glyph, 32);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h.brushes().slot(i).kind, kindByte(BuiltinKind::Normal)) << i;
        EXPECT_EQ(h.brushes().slot(i).colour, kStartColour) << i;
    }
    EXPECT_EQ(h.brushes().current(), 0);
    EXPECT_EQ(h.brushes().patternCount(), 10);
}

// Digit d selects slot patternCount + 4 + d, with '0' counting as ten, and anything past the end
// stops at 15. With patternCount 3, '1' gives 3 + 4 + 1 = 8 and '9' would give 16, so it lands on
// 15. With patternCount 1, '0' gives 15 exactly.
TEST(BrushPalette, DigitsChooseNumberedSlotsUpToTheLast) {
    struct Case {
        int patternCount;
        char digit;
        int slot;
        int column;
    };
    const Case cases[] = {
        {10, '1', 15, 17}, {10, '5', 15, 17}, {10, '9', 15, 17}, {10, '0', 15, 17}, {3, '1', 8, 10},
        {3, '2', 9, 11},   {3, '7', 14, 16},  {3, '8', 15, 17},  {3, '9', 15, 17},  {3, '0', 15, 17},
        {1, '1', 6, 8},    {1, '9', 14, 16},  {1, '0', 15, 17},
    };
    for (const Case& c : cases) {
        // A new run for each case, so that neither the slot nor the patternCount of the last case
        // carries over.
        BoardEditorRun h;
        h.setPatternCount(c.patternCount);
        h.drv.type(std::string(1, c.digit));
        const std::string where = "patternCount "s + std::to_string(c.patternCount) + ", key " + c.digit;
        EXPECT_EQ(h.brushes().current(), c.slot) << where;
        expectRows(h.drv, kPalette, {markRow(c.column)});
    }
}

TEST(BrushPalette, NextAndPreviousWrapAround) {
    struct Case {
        const char* keys;
        int slot;
    };
    // Sixteen presses of p go once round all the slots and end at 0 again; four of P from slot 0
    // pass 15, 14 and 13 and end at 12.
    const Case cases[] = {{"ppp", 3}, {"P", 15}, {"Pp", 0}, {"pppppppppppppppp", 0}, {"PPPP", 12}};
    for (const Case& c : cases) {
        BoardEditorRun h;
        h.drv.type(c.keys);
        EXPECT_EQ(h.brushes().current(), c.slot) << c.keys;
    }
}

// Picks look-alike terrains with glyphs first, first + 1, ... at column 0 of the board.
void pickGlyphs(BoardEditorRun& h, char first, int count) {
    // The glyph is what tells one pick from the next, since kind and colour stay the same. The
    // tile is overwritten before each pick, so the brushes must hold their own look and not follow
    // the board.
    for (int i = 0; i < count; ++i) {
        h.setTile(0, kindByte(BuiltinKind::Solid), static_cast<std::uint8_t>(first + i), 0x0C);
        h.pickAt(0);
    }
}

// Both ends are included. This reads the slots themselves, so a failure here points at the stored
// order and not at the drawing.
std::string slotGlyphs(const BrushSlots& palette, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += static_cast<char>(palette.slot(i).glyph);
    return out;
}

TEST(BrushPalette, PickingPushesTheNewestIntoSlotFiveAndDropsTheOldest) {
    BoardEditorRun h;
    h.drv.type("pp");  // slot 2, a fixed brush
    // Eleven picks go into ten slots: 'k', the last, is in slot 5, 'b' in slot 14, and 'a' is
    // gone. The current slot stays at 2, so a pick does not select the brush it adds.
    pickGlyphs(h, 'a', 11);
    EXPECT_EQ(slotGlyphs(h.brushes(), 5, 14), "kjihgfedcb") << "the first pick fell off the end";
    EXPECT_EQ(h.brushes().current(), 2);
    EXPECT_EQ(h.brushes().slot(15).kind, 0) << "the numbered slot is not touched";
    expectRows(h.drv, {67, kBrushRow}, {"kjihgfedcb"}, {"cccccccccc"}, {{'c', 0x0C}});

    // With three picked slots the push stops before the numbered ones.
    BoardEditorRun few;
    few.setPatternCount(3);
    few.drv.type("ppppp");  // slot 5, a picked brush
    // Slots 5 to 7 hold three picks, so the fourth pushes 'a' out instead of into slot 8, where
    // the numbered group starts.
    pickGlyphs(few, 'a', 4);
    EXPECT_EQ(slotGlyphs(few.brushes(), 5, 7), "dcb");
    EXPECT_EQ(few.brushes().slot(8).kind, 0);
    EXPECT_EQ(few.brushes().current(), 5);
}

TEST(BrushPalette, PickingWithANumberedSlotCurrentReplacesIt) {
    BoardEditorRun h;
    h.drv.type("0");  // slot 15 with patternCount 10
    // While a numbered slot is current, a pick overwrites that slot in place. The second pick
    // replaces 'a' with 'b' and nothing is pushed along.
    pickGlyphs(h, 'a', 2);
    EXPECT_EQ(h.brushes().slot(15).glyph, 'b');
    EXPECT_EQ(h.brushes().slot(5).kind, 0) << "no picked brush moved";
    EXPECT_EQ(h.brushes().current(), 15);
    expectRows(h.drv, {78, kBrushRow}, {"b"}, {"c"}, {{'c', 0x0C}});

    // Forced, the tile goes into slot 5 all the same.
    const Tile tile{kindByte(BuiltinKind::Water), 94, 0x9F, nullptr};
    // The second argument forces the push into slot 5 even though slot 15 is current. This call
    // goes straight to the slots and not through a key, so the test itself tells the session of
    // the change before it waits for the screen.
    ASSERT_TRUE(h.brushes().pick(&tile, true));
    h.session().brushesChanged();
    EXPECT_EQ(h.brushes().slot(5).kind, kindByte(BuiltinKind::Water));
    EXPECT_EQ(h.brushes().slot(15).glyph, 'b');
    h.drv.untilIdle();
    expectRows(h.drv, {66, kBrushRow}, {"/^"}, {"pw"}, {{'p', colourScheme.panel}, {'w', 0x9F}});

    // Without a tile, pick reports false whether forced or not. Slot 6 still being unused shows
    // that the picked brushes were not shifted before the null was noticed.
    EXPECT_FALSE(h.brushes().pick(nullptr, true));
    EXPECT_FALSE(h.brushes().pick(nullptr, false));
    EXPECT_EQ(h.brushes().slot(5).kind, kindByte(BuiltinKind::Water));
    EXPECT_EQ(h.brushes().slot(6).kind, 0);
}

TEST(BrushPalette, APickedObjectIsCopiedWithItsParamsAndCode) {
    BoardEditorRun h;
    h.setTile(0, kindByte(BuiltinKind::Forest), 19, 0x62);
    Board& board = h.board();
    auto bear = builtinObjectKind(kindByte(BuiltinKind::Bear));
    board.placeBrush(*bear, *board.tileAt(0, 0), 0, 0, true);
    GameObject* placed = board.tileAt(0, 0)->object;
    ASSERT_NE(placed, nullptr);
    // Code set on the placed object alone, so finding it in the brush proves that the copy came
    // from the board and not from the built-in kind.
    placed->code = "#end\n";
    h.pickAt(0);

    // The brush keeps the terrain in its own kind and colour and the object as its first member.
    // That is why kind is Forest here while the member is the Bear.
    const ObjectType& brush = h.brushes().slot(5);
    EXPECT_EQ(brush.kind, kindByte(BuiltinKind::Forest));
    EXPECT_EQ(brush.colour, 0x62);
    const GameObject* member = brush.firstMember();
    ASSERT_NE(member, nullptr);
    // A different address and a different id: the brush owns a separate object and does not share
    // the one on the board.
    EXPECT_NE(member, placed);
    EXPECT_NE(member->id, placed->id);
    EXPECT_EQ(member->kind, kindByte(BuiltinKind::Bear));
    EXPECT_EQ(member->params.value("Sensitivity"), 4) << "params are not halved again";
    EXPECT_EQ(member->code, "#end\n");
    // The object's look, not the terrain's.
    expectRows(h.drv, {67, kBrushRow}, {"\x99"}, {"b"}, {{'b', 0x06}});
}

TEST(BrushPalette, FewerAndMorePickedSlotsKeepTheDigitsOfNumberedBrushes) {
    BoardEditorRun h;
    h.setPatternCount(6);
    pickGlyphs(h, 'a', 6);  // slots 5..10: f e d c b a
    // With patternCount 6 the numbered group is slots 11 to 15, so digit d selects slot 10 + d.
    // The digit must be typed before the pick, because it is the current numbered slot that makes
    // the pick land there.
    for (char digit = '1'; digit <= '5'; ++digit) {
        h.drv.type(std::string(1, digit));
        h.setTile(0, kindByte(BuiltinKind::Solid), static_cast<std::uint8_t>(digit), 0x0C);
        h.pickAt(0);
    }
    h.drv.type("p");  // slot 0 again (from 15)
    ASSERT_EQ(h.brushes().current(), 0);
    const AttrLegend legend = {{'p', colourScheme.panel}, {'w', kStartColour}, {'k', kBlank}, {'c', 0x0C}};
    expectRows(h.drv, kPalette, {markRow(0), "\xdb\xb2\xb1\xb0 /fedcba/12345"},
               {"pppppppppppppppppp", "wwwwkpccccccpccccc"}, legend);

    // Each numbered brush is still where its digit selects it.
    auto expectDigits = [&](int count) {
        // The bound leaves out digits whose slot would be past 15. With patternCount 7 digits 1 to
        // 4 are checked; with 5 there are six numbered slots, so 5 and 6 are checked to be Empty.
        for (int d = 1; d <= 9 && h.brushes().patternCount() + 4 + d <= 15; ++d) {
            const ObjectType& brush = h.brushes().slot(h.brushes().patternCount() + 4 + d);
            if (d > count)
                EXPECT_EQ(brush.kind, kindByte(BuiltinKind::Empty)) << "digit " << d;
            else
                EXPECT_EQ(brush.glyph, '0' + d) << "digit " << d;
        }
    };

    // One more picked slot: it comes in Empty, the brush of digit 5 falls off the end.
    h.drv.type(">");
    EXPECT_EQ(h.brushes().patternCount(), 7);
    expectRows(h.drv, kPalette, {markRow(0), "\xdb\xb2\xb1\xb0 /fedcba /1234"},
               {"pppppppppppppppppp", "wwwwkpcccccckpcccc"}, legend);
    expectDigits(4);

    // Two fewer: the Empty slot and then "a", the last picked brushes, go; the
    // numbered brushes move down and Empty ones fill the end.
    h.drv.type("<<");
    EXPECT_EQ(h.brushes().patternCount(), 5);
    expectRows(h.drv, kPalette, {markRow(0), "\xdb\xb2\xb1\xb0 /fedcb/1234  "},
               {"pppppppppppppppppp", "wwwwkpcccccpcccckk"}, legend);
    expectDigits(4);
    EXPECT_EQ(h.brushes().current(), 0);
}

TEST(BrushPalette, PatternCountStopsAtOneAndTen) {
    BoardEditorRun most;
    // Slot 15 is the one that a further '>' would push off the end, so it holds the brush to
    // watch.
    most.drv.type("0");
    pickGlyphs(most, 'z', 1);  // slot 15
    most.drv.type(">");
    EXPECT_EQ(most.brushes().patternCount(), 10);
    EXPECT_EQ(most.brushes().slot(15).glyph, 'z') << "'>' at 10 dropped the numbered brush";
    EXPECT_EQ(most.brushes().slot(14).kind, 0);

    BoardEditorRun fewest;
    // With patternCount 1 the single picked slot is 5, the one a further '<' would take away.
    fewest.setPatternCount(1);
    ASSERT_EQ(fewest.brushes().patternCount(), 1);
    pickGlyphs(fewest, 'y', 1);  // slot 5, the only picked slot
    fewest.drv.type("<");
    EXPECT_EQ(fewest.brushes().patternCount(), 1);
    EXPECT_EQ(fewest.brushes().slot(5).glyph, 'y') << "'<' at 1 dropped the picked brush";
    // Each '<' left an Empty brush in slot 15 as the numbered ones moved down.
    expectRows(fewest.drv, {61, kBrushRow}, {"\xdb\xb2\xb1\xb0 /y/\0         "s});
}

// The first placement uses the current slot and the later ones step on, wrapping inside the group.
// With patternCount 3 the picked group is 5 to 7, so a start at 7 gives 7, 5, 6, 7, 5. With
// patternCount 10 the numbered group is slot 15 alone and repeats.
TEST(BrushPalette, DrawTwoCyclesWithinTheGroupOfTheCurrentSlot) {
    struct Case {
        int patternCount;
        int start;
        std::vector<int> slots;  // the slots of successive placements
    };
    const Case cases[] = {
        {10, 4, {4, 0, 1, 2, 3, 4, 0}}, {10, 14, {14, 5, 6, 7}}, {10, 15, {15, 15, 15}},
        {3, 7, {7, 5, 6, 7, 5}},        {3, 15, {15, 8, 9}},
    };
    for (const Case& c : cases) {
        BoardEditorRun h;
        h.setPatternCount(c.patternCount);
        // As many presses of p as the slot number, counting from slot 0, where a new run starts.
        h.drv.type(std::string(static_cast<std::size_t>(c.start), 'p'));
        h.session().setMode(DrawMode::Draw2);
        std::vector<int> used;
        for (std::size_t i = 0; i < c.slots.size(); ++i) used.push_back(h.slotOf(h.session().nextBrush()));
        EXPECT_EQ(used, c.slots) << "from slot " << c.start << ", patternCount " << c.patternCount;
    }

    // Each placement moves the mark.
    BoardEditorRun h;
    h.session().setMode(DrawMode::Draw2);
    // The mark shows the brush that comes next. Two placements use slots 0 and 1, with glyphs 219
    // and 178, and leave it on slot 2.
    h.drv.press(key::Right).press(key::Right);
    expectRows(h.drv, kPalette, {markRow(2)});
    EXPECT_EQ(h.board().tileAt(1, 0)->glyph, 219);
    EXPECT_EQ(h.board().tileAt(2, 0)->glyph, 178) << "the second placement used slot 1";
}

TEST(BrushPalette, DrawThreeChoosesAtRandomWithinTheGroupOfTheCurrentSlot) {
    struct Case {
        int patternCount;
        int start;
        int first;
        int last;
    };
    const Case cases[] = {{10, 2, 0, 4}, {10, 7, 5, 14}, {10, 15, 15, 15}, {3, 6, 5, 7}, {3, 9, 8, 15}};
    for (const Case& c : cases) {
        BoardEditorRun h;
        h.setPatternCount(c.patternCount);
        h.drv.type(std::string(static_cast<std::size_t>(c.start), 'p'));
        h.session().setMode(DrawMode::Draw3);
        std::set<int> chosen;
        // The first brush is the current slot without any chance in it; the random choice begins
        // with the second call.
        EXPECT_EQ(h.slotOf(h.session().nextBrush()), c.start);
        // With ten slots equally likely, 200 draws miss a given one with a chance of 0.9 to the
        // power 200, less than one in a billion, so asking for every slot to appear is steady
        // enough for a test.
        for (int i = 0; i < 200; ++i) {
            const int used = h.slotOf(h.session().nextBrush());
            ASSERT_TRUE(used >= c.first && used <= c.last)
                << "slot " << used << " from slot " << c.start << ", patternCount " << c.patternCount;
            chosen.insert(used);
        }
        EXPECT_EQ(static_cast<int>(chosen.size()), c.last - c.first + 1)
            << "every slot of the group is chosen at some time, from slot " << c.start;
    }
}

// Draw places a brush on every step but leaves the current slot alone, so both tiles get glyph 176
// of slot 3.
TEST(BrushPalette, PlainDrawKeepsTheSlot) {
    BoardEditorRun h;
    h.drv.type("ppp");
    h.session().setMode(DrawMode::Draw);
    h.drv.press(key::Right).press(key::Right);
    EXPECT_EQ(h.brushes().current(), 3);
    EXPECT_EQ(h.board().tileAt(1, 0)->glyph, 176);
    EXPECT_EQ(h.board().tileAt(2, 0)->glyph, 176);
}

TEST(BrushPalette, ChosenColoursRecolourTheObjectOrTheTerrainOfTheBrush) {
    BoardEditorRun h;
    Board& board = h.board();
    auto player = builtinObjectKind(kindByte(BuiltinKind::Player));
    board.placeBrush(*player, *board.tileAt(0, 0), 0, 0, false);
    h.setTile(1, kindByte(BuiltinKind::Water), 94, 0x9F);
    h.pickAt(0);  // the player, then the water pushes it to slot 6
    h.pickAt(1);
    board.placeBrush(ObjectType{}, *board.tileAt(0, 0), 0, 0, false);  // the board has no player now
    ASSERT_EQ(board.objectCount(), 0);
    h.setTile(5, kindByte(BuiltinKind::Forest), 19, 0x62);

    // Foreground 14 on background 4, and brushes painted in it.
    h.drv.click(61 + 14, 23, 1).click(61 + 4, 23, 2).type("d");
    ASSERT_EQ(h.colours().chosen(), 0x4E);
    ASSERT_FALSE(h.colours().keepColours);

    h.drv.type("pppppp");  // slot 6, the player
    h.cursorTo(5);
    h.drv.press(key::Space, ' ');
    const Tile& onForest = *board.tileAt(5, 0);
    ASSERT_NE(onForest.object, nullptr);
    EXPECT_EQ(onForest.object->kind, kindByte(BuiltinKind::Player));
    EXPECT_EQ(onForest.object->colour, 0x4E);
    EXPECT_EQ(onForest.kind, kindByte(BuiltinKind::Forest)) << "the terrain stays";
    EXPECT_EQ(onForest.colour, 0x62);

    h.drv.type("P");  // slot 5, the water
    // SPACE left the cursor on column 5, so one step right reaches column 6.
    h.drv.press(key::Right).press(key::Space, ' ');
    const Tile& water = *board.tileAt(6, 0);
    EXPECT_EQ(water.kind, kindByte(BuiltinKind::Water));
    EXPECT_EQ(water.glyph, 94);
    EXPECT_EQ(water.colour, 0x4E);
    EXPECT_EQ(water.object, nullptr);

    // The brushes themselves keep their colours, and so do placements once d is pressed again.
    EXPECT_EQ(h.brushes().slot(5).colour, 0x9F);
    EXPECT_EQ(h.brushes().slot(6).firstMember()->colour, 0x1F);
    expectRows(h.drv, {66, kBrushRow}, {"/^\x02"}, {"pwb"},
               {{'p', colourScheme.panel}, {'w', 0x9F}, {'b', 0x1F}});
    h.drv.type("d").press(key::Right).press(key::Space, ' ');
    EXPECT_EQ(board.tileAt(7, 0)->colour, 0x9F);
}

TEST(BrushPalette, ClickingTheBrushRowChoosesTheSlotDrawnThere) {
    struct Case {
        int patternCount;
        int column;
        int slot;
        int markColumn;
    };
    // A click on a separator takes the slot to its left: column 5 gives slot 4, and with
    // patternCount 10 column 16 gives slot 14. The mark then moves to the slot's own column, not
    // to the one clicked.
    const Case cases[] = {
        {10, 0, 0, 0},    {10, 4, 4, 4}, {10, 5, 4, 4}, {10, 6, 5, 6},  {10, 15, 14, 15}, {10, 16, 14, 15},
        {10, 17, 15, 17}, {3, 8, 7, 8},  {3, 9, 7, 8},  {3, 10, 8, 10}, {3, 17, 15, 17},
    };
    for (const Case& c : cases) {
        BoardEditorRun h;
        h.setPatternCount(c.patternCount);
        // Starting from slot 2, which no case expects, means a click that does nothing cannot
        // pass.
        h.drv.type("pp");
        h.drv.click(61 + c.column, kBrushRow);
        EXPECT_EQ(h.brushes().current(), c.slot)
            << "column " << c.column << ", patternCount " << c.patternCount;
        expectRows(h.drv, kPalette, {markRow(c.markColumn)});
    }

    // The mark row, the right button and the cells beside the palette choose nothing.
    BoardEditorRun h;
    h.drv.type("pp");
    // Columns 60 and 79 are the cells just outside the palette, which covers 61 to 78.
    h.drv.click(61 + 7, 20).click(61 + 7, kBrushRow, 2).click(60, kBrushRow).click(79, kBrushRow);
    EXPECT_EQ(h.brushes().current(), 2);
}

TEST(BrushPalette, KeysWaitWhileTextIsEnteredButTheMouseStillChooses) {
    BoardEditorRun h;
    h.session().setMode(DrawMode::EnterText);
    // If these keys still worked, they would go to slot 15, to 0, lower patternCount to 9, go to
    // 15, raise it to 10 and select 15 again, so a current slot of 0 shows that they were held
    // back.
    h.drv.type("1p<P>0");
    EXPECT_EQ(h.brushes().current(), 0);
    EXPECT_EQ(h.brushes().patternCount(), 10);
    h.drv.click(61 + 3, kBrushRow);
    EXPECT_EQ(h.brushes().current(), 3);
    expectRows(h.drv, kPalette, {markRow(3)});
}

}  // namespace
}  // namespace glimmor::testing_editors
