/*
 * Tests the tracker by pressing keys in a running shell and comparing its cells, colours, cursor
 * and stored track data. Each test shows a new track or stays on "(None)", sends keys to the
 * tracker or to a dialog it opened, and then reads the measures, the cursor kept for that track
 * name and the screen. Expected screens are written as rows of text with equally long rows of role
 * letters, which a legend turns into attributes. Tests that change cells directly redraw before
 * they compare the screen. A last group sends seeded random keys and checks the ranges of the
 * cursor.
 */
#include "editors/tracker/tracker_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "editors/tracker/tracker_fixture.h"
#include "support/screen_expect.h"
#include "ui/dialogs/confirm_dialog.h"
#include "world/builtin_kinds.h"
#include "world/world_file.h"

namespace glimmor::testing_editors {
namespace {

using testing_ui::At;
using testing_ui::AttrLegend;
using testing_ui::expectRows;
using testing_ui::mix;
using testing_ui::panelLegend;

using Tracker = TrackerTest;

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw. Callers that subtract a length have to keep the result at 0 or more.
std::string letters(char letter, int n) {
    return std::string(static_cast<std::size_t>(n), letter);
}
std::string blocks(int n) {
    return letters('\xDB', n);
}
// Stands for screen cells that nothing was drawn on, with character 0. The legend gives them the
// role '0' with attribute 0x00, which sets them apart from drawn blanks.
std::string nothing(int n) {
    return letters('\0', n);
}
std::string spaces(int n) {
    return letters(' ', n);
}

// Roles of the screen left of the panel.
AttrLegend screenLegend() {
    // Read from the colour scheme at the time of the call and returned by value, so a test can
    // append roles of its own without touching those of the others.
    const ColourScheme& c = colourScheme;
    return {
        {'0', 0x00},
        {'T', c.trackerTrackHeading},
        {'n', c.trackerTrackName},
        {'E', c.trackerMeasureHeading},
        {'e', c.trackerMeasureText},
        {'V', c.trackerViewHeading},
        {'l', c.trackerVoiceLabel},
        {'K', c.trackerKeysHeading},
        {'k', c.trackerKeysText},
        {'u', c.trackerKeysUpper},
        {'w', c.trackerKeysLower},
        {'D', c.trackerDrumsHeading},
        {'d', c.trackerDrumsText},
        {'y', c.trackerDrumsKeys},
        {'r', mix(c.trackerDrumFg, c.trackerRowBg)},
        {'N', mix(c.trackerNoteFg, c.trackerRowBg)},
        {'P', mix(c.trackerParamFg, c.trackerRowBg)},
        {'O', c.trackerOctaveHeading},
        {'o', c.trackerOctaveText},
        {'C', c.trackerCurrentHeading},
        {'c', c.trackerCurrentLabel},
        {'a', c.trackerCurrentValue},
    };
}

// Two blanks, 15 dashes and three blanks make the 20 columns of the panel. The letters below split
// in the same way: pp, five groups of three shades, ppp.
const std::string kShadeRow = "  " + std::string(15, '-') + "   ";
const std::string kShadeLetters = "pp111222333222111ppp";

TEST_F(Tracker, WithoutATrackShowsTheLayoutAndTheNameRowOnly) {
    ASSERT_EQ(tracker().currentTrackName(), "(None)");
    // Rows 0 to 24 of the 60 columns left of the panel. The first row shows how a width adds up:
    // 15 characters and 29 blanks fill the 44 columns of the name box, one undrawn column follows,
    // then 15 for the measure box.
    const std::vector<std::string> text = {
        "  Current Track" + spaces(29) + nothing(1) + "  Measure" + spaces(6),
        blocks(1) + " (None)" + spaces(35) + blocks(1) + nothing(1) + blocks(2) + "0000 / 0000" + blocks(2),
        blocks(44) + nothing(1) + blocks(15),
        nothing(60),
        "  Tracker View" + spaces(46),
        blocks(60),
        blocks(2) + "Voice 1" + blocks(51),
        blocks(60),
        blocks(2) + "Voice 2" + blocks(51),
        blocks(60),
        blocks(2) + "Voice 3" + blocks(51),
        blocks(60),
        blocks(2) + "Voice 4" + blocks(51),
        blocks(60),
        blocks(60),
        nothing(60),
        "  Keyboard Inputs" + spaces(7) + nothing(1) + "  Drum & Other Inputs" + spaces(14),
        blocks(2) + " * * IMPORTANT! * * " + blocks(2) + nothing(1) + blocks(1) +
            " 0 1 2 3  x  .  h  j  k  v   m   " + blocks(1),
        blocks(2) + "  press these keys  " + blocks(2) + nothing(1) + blocks(1) + std::string(33, '-') +
            blocks(1),
        blocks(2) + " 4  5    7  8  9    " + blocks(2) + nothing(1) + blocks(1) +
            "  DRUMS   xx .. SQ ST TR v## m## " + blocks(1),
        blocks(2) + "e  r  t y  u  i  o p" + blocks(2) + nothing(1) + blocks(26) + "VOL" + blocks(1) + "MPM" +
            blocks(2),
        blocks(2) + " to get these notes " + blocks(2) + nothing(36),
        blocks(2) + " C# D#   F# G# A#   " + blocks(2) + nothing(1) + "  Currect Octave" + spaces(7) +
            nothing(1) + "  Current" + spaces(2),
        blocks(2) + "C  D  E F  G  A  B C" + blocks(2) + nothing(1) + "-" + blocks(21) + "+" + nothing(1) +
            blocks(1) + spaces(9) + blocks(1),
        blocks(24) + nothing(1) + blocks(23) + nothing(1) + blocks(2) + "VOL" + blocks(1) + "MPM" + blocks(2),
    };
    // One letter for each character of the text above, in the same order of rows, so a change of
    // width in one table has to be made in the other too.
    const std::vector<std::string> colours = {
        letters('T', 44) + "0" + letters('E', 15),
        "T" + letters('n', 42) + "T0EE" + letters('e', 11) + "EE",
        letters('T', 44) + "0" + letters('E', 15),
        letters('0', 60),
        letters('V', 60),
        letters('V', 60),
        "VV" + letters('l', 7) + letters('V', 51),
        letters('V', 60),
        "VV" + letters('l', 7) + letters('V', 51),
        letters('V', 60),
        "VV" + letters('l', 7) + letters('V', 51),
        letters('V', 60),
        "VV" + letters('l', 7) + letters('V', 51),
        letters('V', 60),
        letters('V', 60),
        letters('0', 60),
        letters('K', 24) + "0" + letters('D', 35),
        "KK" + letters('k', 20) + "KK0D" + letters('y', 33) + "D",
        "KK" + letters('k', 20) + "KK0D" + letters('d', 33) + "D",
        "KK" + letters('u', 20) + "KK0D" + letters('r', 13) + "NNN" + letters('P', 17) + "D",
        "KK" + letters('w', 20) + "KK0" + letters('D', 26) + "dddDdddDD",
        "KK" + letters('k', 20) + "KK" + letters('0', 36),
        "KK" + letters('u', 20) + "KK0" + letters('O', 23) + "0" + letters('C', 11),
        "KK" + letters('w', 20) + "KK0o" + letters('O', 21) + "o0C" + letters('a', 9) + "C",
        letters('K', 24) + "0" + letters('O', 23) + "0CCcccCcccCC",
    };
    expectRows(driver, 0, text, colours, screenLegend());

    // The panel starts at column 60 and is 20 wide. It has a legend of its own, in which the same
    // letters may mean other roles than on the left.
    expectRows(driver, At{60, 0},
               {
                   spaces(20),
                   " EDITOR : TRACKER   ",
                   "  N  New   H  Help  ",
                   "  L  Load  Q  Quit  ",
                   "  S  Save  W  World ",
                   kShadeRow,
                   "  B  Switch Tracks  ",
                   "  I  Info  Z  Clear ",
                   " Use Alt to access  ",
                   " the above options  ",
                   kShadeRow,
                   "      MEASURE       ",
                   "  HOME/END " + spaces(9),
                   " Start/End of       ",
                   "  PGUP/PGDN " + spaces(8),
                   " Previous/Next      ",
                   "  INSERT/Delete " + spaces(4),
                   " Add/Remove         ",
                   "  F5/F7  Copy/Paste ",
                   kShadeRow,
                   "      LISTEN TO     ",
                   "  F1  Measure       ",
                   "  F2  Track         ",
                   spaces(20),
                   spaces(20),
               },
               {
                   letters('p', 20),
                   letters('p', 20),
                   "pkkkplllppKKKpLLLLpp",
                   "pKKKpllllpkkkpllllpp",
                   "pkkkpllllpKKKplllllp",
                   kShadeLetters,
                   "pkkkplllllllllllllpp",
                   "pKKKpllllpkkkplllllp",
                   "p" + letters('h', 17) + "pp",
                   "p" + letters('h', 17) + "pp",
                   kShadeLetters,
                   "pppppp" + letters('h', 7) + "ppppppp",
                   "p" + letters('k', 10) + letters('p', 9),
                   "p" + letters('l', 12) + letters('p', 7),
                   "p" + letters('K', 11) + letters('p', 8),
                   "p" + letters('l', 13) + letters('p', 6),
                   "p" + letters('k', 15) + letters('p', 4),
                   "p" + letters('l', 10) + letters('p', 9),
                   "pKKKKKKKp" + letters('l', 10) + "p",
                   kShadeLetters,
                   "pppppp" + letters('h', 9) + "ppppp",
                   "pkkkkp" + letters('l', 7) + letters('p', 7),
                   "pKKKKp" + letters('l', 5) + letters('p', 9),
                   letters('p', 20),
                   letters('p', 20),
               },
               panelLegend());
}

TEST_F(Tracker, WithoutATrackOnlyTheAltCommandsWork) {
    // Nothing that follows up to the comparison may alter a single character, so the keys are
    // tried together and checked once.
    const std::string before = display.screenText();
    for (int scancode : {key::Insert, key::Del, key::F5, key::F7, key::Right, key::Down, key::PgDn})
        press(scancode);
    type("e1xv");
    alt('i');
    alt('z');
    EXPECT_EQ(display.screenText(), before);
    EXPECT_EQ(tracker().focus(), nullptr);
    // No cursor is created for the "(None)" entry either, so code that asks for a cursor has to
    // expect null.
    EXPECT_EQ(tracker().cursorOf("(None)"), nullptr);
    alt('b');
    EXPECT_NE(tracker().switchDialog(), nullptr);
}

TEST_F(Tracker, ChoosingNoneOrDeletingTheTrackLeavesTheLayoutOnly) {
    // The track gets a note first, so that the empty voice rows seen later come from the missing
    // track and not from an empty one.
    showNew("Song");
    type("e");
    alt('b');
    press(key::PgUp);
    enter();
    EXPECT_EQ(tracker().currentTrackName(), "(None)");
    expectRows(driver, 6, {blocks(2) + "Voice 1" + blocks(51)});
    EXPECT_EQ(driver.text(47, 1, 11), "0000 / 0000");

    // Choosing "(None)" only hid the track: shown again, it still has its note.
    show("Song");
    EXPECT_EQ(driver.text(10, 6, 6), "C3 .. ");
    alt('b');
    press(key::Del);
    type("y");  // "Delete Track?"
    esc();
    ASSERT_EQ(world().tracks.find("Song"), nullptr);
    // The deleted track's name stays in the name row, since the tracker remembers a name and not a
    // track. The voice rows are empty because nothing is found under it.
    EXPECT_EQ(driver.text(2, 1, 5), "Song ");
    expectRows(driver, 6, {blocks(2) + "Voice 1" + blocks(51)});
    type("e");
    press(key::Insert);
    // Typing and INSERT do not bring the track back under the name still shown.
    EXPECT_EQ(world().tracks.count(), 0);
}

// The colour is a letter of the legend built in the test and holds for each column of the text.
struct Look {
    TrackCell cell;
    std::string text;  // three columns
    char colour;
};

// Row 8 (voice 2) and row 10 (voice 3) from column 10: every cell type, the values
// a type has no text for (blank), and a three-digit tempo running into the next cell.
TEST_F(Tracker, CellsShowTheirTextsInTheirColours) {
    Track& track = showNew("Song");
    // A note value is 12 times the octave plus the place in the octave: 49 = 4 * 12 + 1 shows as
    // C#4. Type 6 reads its value in the same way but has other colours.
    const std::vector<Look> voice2 = {
        {{0, 0}, ".. ", 'N'}, {{0, 0}, ".. ", 'P'},  {{1, 1}, "BD ", 'r'}, {{1, 2}, "SD ", 'r'},
        {{1, 3}, "HH ", 'r'}, {{1, 4}, "CP ", 'r'},  {{1, 0}, "   ", '_'}, {{2, 45}, "m45", 'N'},
        {{3, 7}, "v07", 'N'}, {{4, 49}, "C#4", '4'}, {{5, 3}, "xx ", 'r'}, {{6, 0}, "C0 ", 'z'},
        {{7, 0}, "ST ", 'P'}, {{7, 1}, "SQ ", 'P'},  {{7, 2}, "TR ", 'P'}, {{8, 3}, "V03", 'N'},
    };
    // Values 0 to 83 have a note text, so 83 = 6 * 12 + 11 is B6, while -1 and 84 stay blank. The
    // tempo 100 at step 5 loses its last digit to the cell drawn after it, but 123 at step 15 has
    // no cell behind it and shows all four characters.
    const std::vector<Look> voice3 = {
        {{9, 4}, "M04", 'N'},  {{10, 1}, "   ", '_'},  {{1, 5}, "   ", '_'},  {{4, 83}, "B6 ", '6'},
        {{6, 83}, "B6 ", 'x'}, {{2, 100}, "m10", 'N'}, {{0, 0}, ".. ", 'P'},  {{7, 3}, "   ", '_'},
        {{4, -1}, "   ", '_'}, {{4, 84}, "   ", '_'},  {{4, 72}, "C6 ", '6'}, {{6, 12}, "C1 ", 'b'},
        {{0, 0}, ".. ", 'N'},  {{9, 0}, "M00", 'N'},   {{3, 99}, "v99", 'N'}, {{2, 123}, "m123", 'N'},
    };
    Measure& measure = *track.measures.at(0);
    std::string text2, colours2, text3, colours3;
    for (int step = 0; step < 16; ++step) {
        measure.cell(1, step) = voice2[static_cast<std::size_t>(step)].cell;
        measure.cell(2, step) = voice3[static_cast<std::size_t>(step)].cell;
        text2 += voice2[static_cast<std::size_t>(step)].text;
        colours2 += letters(voice2[static_cast<std::size_t>(step)].colour, 3);
        const Look& look = voice3[static_cast<std::size_t>(step)];
        text3 += look.text;
        // Uses the length of the text and not 3, because the last tempo takes four columns and the
        // colour row has to be as long as the text row.
        colours3 += letters(look.colour, static_cast<int>(look.text.size()));
    }
    redraw();

    const ColourScheme& c = colourScheme;
    AttrLegend legend = screenLegend();
    // Picks the colour of an octave from the scheme, so the roles added below follow the scheme
    // and not fixed numbers.
    const auto octave = [&](int o) { return c.trackerCellColours[static_cast<std::size_t>(o)]; };
    legend.push_back({'4', mix(octave(4), c.trackerRowBg)});
    legend.push_back({'6', mix(octave(6), c.trackerRowBg)});
    // The second form flips the intensity: 0x06 shows as 0x0e and 0x0e as 0x06.
    legend.push_back({'z', mix(0x0e, c.trackerRowBg)});
    legend.push_back({'x', mix(0x06, c.trackerRowBg)});
    // Flipping bit 0x08 turns the intensity of the octave 1 colour over, which is the rule for the
    // second form. The value 12 in the third voice is C1, so it needs this role.
    legend.push_back({'b', mix(static_cast<Attr>(octave(1) ^ 0x08), c.trackerRowBg)});
    legend.push_back({'M', mix(c.trackerNoteFg, c.trackerRowBgMarked)});
    legend.push_back({'_', mix(0, c.trackerRowBg)});
    expectRows(driver, At{10, 8}, {text2}, {colours2}, legend);
    expectRows(driver, At{10, 10}, {text3}, {colours3}, legend);
    // The box shows again right of the last step; the cursor's empty cell is marked.
    expectRows(driver, At{55, 8}, {"V03" + blocks(2)}, {"NNNVV"}, legend);
    expectRows(driver, At{0, 6}, {blocks(2) + "Voice 1" + blocks(1) + ".. .. "}, {"VVlllllllVMMMPPP"},
               legend);
}

TEST_F(Tracker, NoteAtTheLastStepStaysOrWrapsToTheNextMeasure) {
    struct Case {
        int measures;
        int measureAfter;
        int stepAfter;
        const char* counter;
    };
    for (const Case& c : {Case{1, 0, 15, "0001 / 0001"}, Case{2, 1, 0, "0002 / 0002"}}) {
        SCOPED_TRACE(c.measures);
        // Each case needs a name of its own, because cursors are kept by track name and the second
        // case would otherwise start where the first ended.
        const std::string name = "Song" + std::to_string(c.measures);
        Track& track = showNew(name, c.measures);
        press(key::End);
        type("e");
        // Key "e" is the C of the cursor's octave, and a new cursor is in octave 3: 3 * 12 = 36.
        EXPECT_EQ(track.measures.at(0)->cell(0, 15), (TrackCell{4, 36}));
        EXPECT_EQ(cursor().measure, c.measureAfter);
        EXPECT_EQ(cursor().step, c.stepAfter);
        EXPECT_EQ(driver.text(47, 1, 11), c.counter);
        // On the last step of the last measure the note stays under the cursor.
        if (c.measures == 1)
            expectRows(driver, At{55, 6}, {"C3 "}, {letters('m', 3)},
                       {{'m', mix(colourScheme.trackerCellColours[3], colourScheme.trackerRowBgMarked)}});
    }
}

// The cell expected depends partly on the value 40 that was there before, since some keys change
// only the type. A step of 5 means that the key moved the cursor on, 4 that it was ignored.
struct EditCase {
    const char* keys;
    TrackCell cell;  // at voice 1, step 4, which held an E3 (40) of the second form
    int stepAfter;
};

TEST_F(Tracker, EditingKeysWriteTheirCellAndAdvance) {
    // "x" and "." set types 5 and 0 and leave the 40 in place, while drums, waveforms and notes
    // replace both fields. A leading "-" or "=" changes the octave first: "-e" gives 2 * 12 = 24
    // and "=e" gives 4 * 12 = 48. Shifted keys write the second form, type 6, and "q" and "Z"
    // write nothing.
    const EditCase cases[] = {
        {"1", {1, 1}, 5},  {"2", {1, 2}, 5},   {"0", {1, 3}, 5},   {"3", {1, 4}, 5},  {"x", {5, 40}, 5},
        {".", {0, 40}, 5}, {"h", {7, 1}, 5},   {"j", {7, 0}, 5},   {"k", {7, 2}, 5},  {"e", {4, 36}, 5},
        {"4", {4, 37}, 5}, {"o", {4, 47}, 5},  {"p", {4, 48}, 5},  {"E", {6, 36}, 5}, {"(", {6, 46}, 5},
        {"P", {6, 48}, 5}, {"-e", {4, 24}, 5}, {"=e", {4, 48}, 5}, {"q", {6, 40}, 4}, {"Z", {6, 40}, 4},
    };
    Track& track = showNew("Song");
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.keys);
        track.measures.at(0)->cell(1, 4) = TrackCell{6, 40};
        // HOME goes to step 0 of the current voice, so each case walks the same way to voice 1,
        // step 4, whatever step the case before ended on.
        press(key::Home);
        press(key::Down);
        for (int i = 0; i < 4; ++i) press(key::Right);
        type(c.keys);
        EXPECT_EQ(track.measures.at(0)->cell(1, 4), c.cell);
        EXPECT_EQ(cursor().step, c.stepAfter);
        EXPECT_EQ(cursor().voice, 1);
        // Back to octave 3 for the next case.
        while (cursor().octave > 3) type("-");
        while (cursor().octave < 3) type("=");
        // Returns to voice 0, from where the single DOWN of the next case leads to voice 1 again.
        press(key::Up);
    }
}

// Backspace moves first and then clears: three notes leave the cursor on step 3, and it ends on
// step 2 with that cell emptied and the one before untouched.
TEST_F(Tracker, BackspaceClearsTheStepBeforeTheCursor) {
    Track& track = showNew("Song");
    type("eee");
    press(key::Backspace);
    EXPECT_EQ(cursor().step, 2);
    EXPECT_EQ(track.measures.at(0)->cell(0, 2).type, 0);
    EXPECT_EQ(track.measures.at(0)->cell(0, 1), (TrackCell{4, 36}));
    press(key::Home);
    press(key::Backspace);  // nothing before step 0
    EXPECT_EQ(cursor().step, 0);
    EXPECT_EQ(track.measures.at(0)->cell(0, 0), (TrackCell{4, 36}));
}

// Key "p" is the C above the cursor's octave. In octave 5 it is 6 * 12 = 72, but in octave 6 it
// would be 84, one above the highest note 83, so neither form is written and the cursor stays.
TEST_F(Tracker, TopOctaveRefusesTheCAboveIt) {
    Track& track = showNew("Song");
    type("==");
    type("p");  // octave 5: the C of octave 6
    EXPECT_EQ(track.measures.at(0)->cell(0, 0), (TrackCell{4, 72}));
    type("=");
    ASSERT_EQ(cursor().octave, 6);
    type("=");
    EXPECT_EQ(cursor().octave, 6);
    type("pP");
    EXPECT_EQ(cursor().step, 1);
    EXPECT_EQ(track.measures.at(0)->cell(0, 1).type, 0);
    type("O");
    // Uppercase "O" is the B of the octave in the second form: 6 * 12 + 11 = 83, the highest value
    // that is still accepted.
    EXPECT_EQ(track.measures.at(0)->cell(0, 1), (TrackCell{6, 83}));
    // The selector marks octave 6.
    const ColourScheme& c = colourScheme;
    // One column for "-", seven octaves of three columns and one for "+" make 23. Each octave has
    // its own colour, and only the current one gets the marked background.
    expectRows(driver, At{25, 23}, {"- 0  1  2  3  4  5  6 +"},
               {"o" + letters('0', 3) + letters('1', 3) + letters('2', 3) + letters('3', 3) +
                letters('4', 3) + letters('5', 3) + letters('6', 3) + "o"},
               {{'o', c.trackerOctaveText},
                {'0', mix(c.trackerCellColours[0], c.trackerRowBg)},
                {'1', mix(c.trackerCellColours[1], c.trackerRowBg)},
                {'2', mix(c.trackerCellColours[2], c.trackerRowBg)},
                {'3', mix(c.trackerCellColours[3], c.trackerRowBg)},
                {'4', mix(c.trackerCellColours[4], c.trackerRowBg)},
                {'5', mix(c.trackerCellColours[5], c.trackerRowBg)},
                {'6', mix(c.trackerCellColours[6], c.trackerRowBgMarked)}});
    // Six presses reach octave 0, and the seventh has to be ignored there.
    type("-------");
    EXPECT_EQ(cursor().octave, 0);
}

// The cursor is written as measure, voice, step and octave, so {1, 1, 4, 3} is voice 1, step 4 of
// the second measure in octave 3.
struct MoveCase {
    const char* name;
    int held;  // 0, or a modifier held with the key
    int scancode;
    TrackCursor after;
};

// From voice 1, step 4 of the middle one of three measures.
TEST_F(Tracker, CursorKeysMoveAndWrapAtTheMeasureEnds) {
    const MoveCase cases[] = {
        {"HOME", 0, key::Home, {1, 1, 0, 3}},
        {"END", 0, key::End, {1, 1, 15, 3}},
        {"Ctrl+HOME", key::LControl, key::Home, {0, 1, 4, 3}},
        {"Ctrl+END", key::RControl, key::End, {2, 1, 4, 3}},
        {"LEFT", 0, key::Left, {1, 1, 3, 3}},
        {"RIGHT", 0, key::Right, {1, 1, 5, 3}},
        {"UP", 0, key::Up, {1, 0, 4, 3}},
        {"DOWN", 0, key::Down, {1, 2, 4, 3}},
        {"PGUP", 0, key::PgUp, {0, 1, 4, 3}},
        {"PGDN", 0, key::PgDn, {2, 1, 4, 3}},
    };
    showNew("Song", 3);
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the cursor back from wherever the last case left it. Going to the first measure
        // before PGDN makes the measure certain, and three UPs reach voice 0 from any of the four
        // voices, since UP stops there.
        ctrl(key::Home);
        press(key::PgDn);
        press(key::Home);
        for (int i = 0; i < 3; ++i) press(key::Up);
        press(key::Down);
        for (int i = 0; i < 4; ++i) press(key::Right);
        ASSERT_EQ(cursor(), (TrackCursor{1, 1, 4, 3}));
        if (c.held)
            withKeyHeld(c.held, c.scancode);
        else
            press(c.scancode);
        EXPECT_EQ(cursor(), c.after);
    }
    // The wraps: back into the measure before, on into the next, and nowhere past the ends.
    press(key::Home);
    press(key::Left);
    EXPECT_EQ(cursor(), (TrackCursor{1, 1, 15, 3}));
    press(key::Right);
    EXPECT_EQ(cursor(), (TrackCursor{2, 1, 0, 3}));
    ctrl(key::End);
    press(key::End);
    press(key::Right);
    // On the last step of the last measure RIGHT has nowhere to go and leaves the cursor as it is.
    EXPECT_EQ(cursor(), (TrackCursor{2, 1, 15, 3}));
    ctrl(key::Home);
    press(key::Home);
    press(key::Left);
    press(key::Up);
    press(key::Up);
    press(key::PgUp);
    // The same at the other end: LEFT, UP and PGUP stop at the first step, voice and measure and
    // do not wrap round to the last.
    EXPECT_EQ(cursor(), (TrackCursor{0, 0, 0, 3}));
    // Three presses reach voice 3, and the fourth shows that DOWN stops there.
    for (int i = 0; i < 4; ++i) press(key::Down);
    ctrl(key::End);
    press(key::PgDn);
    EXPECT_EQ(cursor(), (TrackCursor{2, 3, 0, 3}));
    EXPECT_EQ(driver.text(47, 1, 11), "0003 / 0003");
}

TEST_F(Tracker, OneVoiceClipboardPastesIntoAnotherVoiceAndAMeasureReplacesIt) {
    Track& track = showNew("Song", 2);
    Measure& first = *track.measures.at(0);
    Measure& second = *track.measures.at(1);
    // The value voice * 16 + step is different for each of the 64 cells, so a paste into a wrong
    // voice or step cannot go unnoticed. The second measure holds one uniform cell, which makes
    // every overwritten place visible.
    for (int step = 0; step < 16; ++step) {
        for (int voice = 0; voice < 4; ++voice)
            first.cell(voice, step) = TrackCell{4, static_cast<std::int16_t>(voice * 16 + step)};
        for (int voice = 0; voice < 4; ++voice) second.cell(voice, step) = TrackCell{5, 0};
    }
    press(key::Down);
    press(key::Down);
    // With Shift, F5 copies only the cursor's voice, here voice 2. The two UPs after the change of
    // measure then put the cursor on voice 0, so source and target differ.
    shifted(key::F5);
    press(key::PgDn);
    press(key::Up);
    press(key::Up);
    press(key::F7);
    for (int step = 0; step < 16; ++step) {
        // The paste goes to the voice under the cursor, not to the voice it was taken from, and
        // the three others keep their cells.
        EXPECT_EQ(second.cell(0, step), first.cell(2, step)) << step;
        for (int voice = 1; voice < 4; ++voice)
            EXPECT_EQ(second.cell(voice, step), (TrackCell{5, 0})) << voice;
    }
    // A plain F5 takes the whole measure, and F7 then pastes all four voices.
    press(key::PgUp);
    press(key::F5);
    press(key::PgDn);
    press(key::F7);
    EXPECT_EQ(second, first);
}

// Before anything is copied the clipboard counts as a whole empty measure, so F7 clears all four
// voices although the cursor is on the second one.
TEST_F(Tracker, PastingTheFirstClipboardEmptiesTheMeasure) {
    Track& track = showNew("Song");
    type("e1x");
    press(key::Down);
    type("hk");
    press(key::F7);
    EXPECT_EQ(*track.measures.at(0), Measure{});
    EXPECT_EQ(driver.text(10, 6, 6), ".. .. ");
}

// The new measure goes behind the current one and the cursor does not follow it. The two notes, 1
// and 2, show which old measure ended up where.
TEST_F(Tracker, InsertAddsAnEmptyMeasureAfterTheCurrentOne) {
    Track& track = showNew("Song", 2);
    track.measures.at(0)->cell(0, 0) = TrackCell{4, 1};
    track.measures.at(1)->cell(0, 0) = TrackCell{4, 2};
    press(key::Insert);
    ASSERT_EQ(track.measures.count(), 3);
    EXPECT_EQ(track.measures.at(0)->cell(0, 0), (TrackCell{4, 1}));
    EXPECT_EQ(*track.measures.at(1), Measure{});
    EXPECT_EQ(track.measures.at(2)->cell(0, 0), (TrackCell{4, 2}));
    EXPECT_EQ(cursor().measure, 0);
    EXPECT_EQ(driver.text(47, 1, 11), "0001 / 0003");
}

TEST_F(Tracker, QuietTrackShowsTheDefaultVolumesAndTempo) {
    showNew("Song");
    // The voices are visited in rising order, so DOWN alone is enough to reach each. The fourth
    // voice has a default volume of 50, the others 25.
    for (const auto& [voice, shown] :
         {std::pair{0, "v25 m37"}, {1, "v25 m37"}, {2, "v25 m37"}, {3, "v50 m37"}}) {
        SCOPED_TRACE(voice);
        while (cursor().voice < voice) press(key::Down);
        expectRows(driver, At{51, 23}, {shown}, {letters('a', 7)}, {{'a', colourScheme.trackerCurrentValue}});
    }
}

// Volume belongs to a voice, so only marks in the cursor's voice count, while a tempo mark counts
// from whichever voice it is in. The search reaches back through earlier measures.
TEST_F(Tracker, VolumeAndTempoAreTheLastMarksBeforeTheCursor) {
    Track& track = showNew("Song", 2);
    Measure& first = *track.measures.at(0);
    first.cell(1, 3) = TrackCell{3, 60};                  // volume of voice 2
    first.cell(2, 10) = TrackCell{2, 80};                 // tempo, in any voice
    // Being in a later voice does not make this mark newer: step 10 of voice 2 comes after step 1
    // of voice 3, so from there on the tempo is 80 and not 20.
    first.cell(3, 1) = TrackCell{2, 20};                  // an earlier step of a later voice
    track.measures.at(1)->cell(1, 8) = TrackCell{3, 70};  // past the cursor
    redraw();
    struct Case {
        int measure, voice, step;
        const char* shown;
    };
    // At step 8 of the second measure the volume is already 70, so a mark under the cursor itself
    // counts. At step 2 of the first measure the volume mark of step 3 is still ahead, which
    // leaves 25, but the tempo 20 of step 1 holds.
    for (const Case& c : {Case{1, 1, 0, "v60 m80"}, Case{1, 0, 0, "v25 m80"}, Case{1, 1, 8, "v70 m80"},
                          Case{0, 1, 2, "v25 m20"}, Case{0, 2, 15, "v25 m80"}}) {
        SCOPED_TRACE(c.shown);
        ctrl(key::Home);
        // HOME and three UPs undo the position of the case before, since the presses below are
        // counted from voice 0, step 0 of the first measure.
        press(key::Home);
        for (int i = 0; i < 3; ++i) press(key::Up);
        for (int i = 0; i < c.measure; ++i) press(key::PgDn);
        for (int i = 0; i < c.voice; ++i) press(key::Down);
        for (int i = 0; i < c.step; ++i) press(key::Right);
        EXPECT_EQ(driver.text(51, 23, 7), c.shown);
    }
}

// The value entered is the number of RIGHT presses plus ten for each PGUP; what is stored may
// differ from it, as some marks have narrower limits than the field.
struct MarkCase {
    char key;
    const char* title;
    int rights;  // RIGHT presses in the dialog
    int pageUps;
    TrackCell stored;
};

TEST_F(Tracker, ValueDialogsStoreTheirMarkAndStepOn) {
    // The volume 2 + 4 * 10 = 42 is kept as entered. A tempo of 5 is stored as 10 but 13 stays, so
    // tempo has a lower limit. A swing of 42 is stored as 9 but 7 stays, so it has an upper one. A
    // decay of 0 is a valid mark and is written.
    const MarkCase cases[] = {
        {'v', "Volume", 2, 4, {3, 42}}, {'m', "Tempo", 5, 0, {2, 10}}, {'m', "Tempo", 3, 1, {2, 13}},
        {'V', "Decay", 0, 0, {8, 0}},   {'M', "Swing", 2, 4, {9, 9}},  {'M', "Swing", 7, 0, {9, 7}},
    };
    Track& track = showNew("Song");
    int step = 0;
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.title);
        type(std::string(1, c.key));
        ASSERT_NE(tracker().valueDialog(), nullptr);
        EXPECT_EQ(tracker().valueDialog()->title(), c.title);
        raise(c.rights);
        for (int i = 0; i < c.pageUps; ++i) press(key::PgUp);
        accept();
        EXPECT_EQ(tracker().valueDialog(), nullptr);
        EXPECT_EQ(tracker().focus(), nullptr);
        EXPECT_EQ(track.measures.at(0)->cell(0, step), c.stored);
        // Each accepted dialog moves the cursor one step on, so the counter grows with it and the
        // next case writes into the following cell.
        EXPECT_EQ(cursor().step, ++step);
    }
    // Cancelled, a dialog writes nothing.
    type("v");
    raise(3);
    esc();
    EXPECT_EQ(tracker().valueDialog(), nullptr);
    EXPECT_EQ(track.measures.at(0)->cell(0, step).type, 0);
    EXPECT_EQ(cursor().step, step);
}

TEST_F(Tracker, ValueDialogsShowTheirFieldTheirButtonAndTheFormHints) {
    showNew("Song");
    AttrLegend legend = testing_ui::dialogLegend();
    legend.push_back({'F', colourScheme.fieldActive});
    legend.push_back({'/', colourScheme.fieldSeparatorActive});
    for (const auto& [key, title] :
         {std::pair{"v", "Volume"}, {"m", "Tempo"}, {"V", "Decay"}, {"M", "Swing"}}) {
        SCOPED_TRACE(title);
        type(key);
        const std::string name = title;
        // The title row is 16 columns: two blanks, the name and the padding that fills it up to
        // 14. All four dialogs show the same range of 0 to 99, even where the stored value is
        // limited further.
        expectRows(driver, At{22, 10},
                   {"  " + name + spaces(14 - static_cast<int>(name.size())), spaces(16), " 0/99   accept  ",
                    spaces(16)},
                   {letters('t', 16), letters('b', 16), "bF/FFFbIiIIIIIIb", letters('b', 16)}, legend);
        expectRows(driver, At{60, 1},
                   {"  ESC  Cancel", spaces(13), "  UP/DOWN    ", " Change field", spaces(13),
                    "  ENTER      ", " Modify selected"});
        esc();
    }
}

// Unlike a typed note, a mark accepted on the last step does not wrap at once. The cursor rests on
// step 16, one past the measure, and the next key decides where it goes.
TEST_F(Tracker, VolumeOnTheLastStepLeavesTheCursorPastItUntilTheNextKey) {
    struct Case {
        int measures;
        int scancode;
        int measureAfter;
        int stepAfter;
    };
    // RIGHT goes on to step 0 of the next measure, or back to step 15 if there is none. LEFT goes
    // from 16 to 15 even when a next measure exists.
    for (const Case& c : {Case{2, key::Right, 1, 0}, Case{1, key::Right, 0, 15}, Case{2, key::Left, 0, 15}}) {
        SCOPED_TRACE(std::to_string(c.measures) + " measures, key " + std::to_string(c.scancode));
        // The number of tracks grows with each case and so gives a fresh name, and with it a fresh
        // cursor.
        Track& track = showNew("Song" + std::to_string(world().tracks.count()), c.measures);
        press(key::End);
        type("v");
        raise(5);
        accept();
        EXPECT_EQ(track.measures.at(0)->cell(0, 15), (TrackCell{3, 5}));
        EXPECT_EQ(cursor().step, 16);
        EXPECT_EQ(driver.text(51, 23, 3), "v5 ");  // the mark before the cursor
        frames(5);                                 // no key: the cursor waits past the measure
        EXPECT_EQ(cursor().step, 16);
        press(c.scancode);
        EXPECT_EQ(cursor().measure, c.measureAfter);
        EXPECT_EQ(cursor().step, c.stepAfter);
    }
}

// A cell key typed while the cursor rests past the last step first goes where the wrap
// takes the cursor (step 0 of the next measure, or back to step 15 of the last one) and
// writes its cell there; nothing lands in another voice.
TEST_F(Tracker, CellKeyTypedPastTheLastStepLandsWhereTheWrapTakesTheCursor) {
    struct Case {
        int measures;
        const char* keys;
        TrackCell landed;  // at voice 2 of the measure the wrap went to
        int measureAfter;
        int stepAfter;
    };
    // With two measures the key writes into the empty step 0 of the second. With one it lands on
    // step 15, where the volume mark {3, 7} has just been stored, so "x" and "." change the type
    // and keep the 7. "r" is the D of octave 3: 36 + 2 = 38.
    const Case cases[] = {
        {2, "r", {4, 38}, 1, 1},  {2, "1", {1, 1}, 1, 1},  {2, "x", {5, 0}, 1, 1},  {2, "h", {7, 1}, 1, 1},
        {1, "r", {4, 38}, 0, 15}, {1, "x", {5, 7}, 0, 15}, {1, ".", {0, 7}, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.measures) + " measures, key " + c.keys);
        Track& track = showNew("Song" + std::to_string(world().tracks.count()), c.measures);
        press(key::Down);
        press(key::End);
        // Volume 7 on step 15: RIGHT seven times, DOWN to "&accept" and ENTER.
        type("v");
        raise(7);
        press(key::Down);
        enter();
        ASSERT_EQ(tracker().valueDialog(), nullptr);
        ASSERT_EQ(cursor().step, 16);
        type(c.keys);
        // The last measure is where the wrap ends in both layouts: index 1 of two measures, index
        // 0 of a single one.
        const int landedMeasure = c.measures - 1;
        // Checked for two measures only, since with one the key has overwritten the mark itself.
        if (c.measures > 1) EXPECT_EQ(track.measures.at(0)->cell(1, 15), (TrackCell{3, 7}));
        EXPECT_EQ(track.measures.at(landedMeasure)->cell(1, c.measures > 1 ? 0 : 15), c.landed);
        EXPECT_EQ(cursor(), (TrackCursor{c.measureAfter, 1, c.stepAfter, 3}));
        // The neighbouring voices' first and last steps stay empty.
        for (const int voice : {0, 2})
            for (const int m : {0, landedMeasure}) {
                // Counting on from step 16 of voice 1 would lead to step 0 of voice 2, so a
                // missing wrap would show in these cells.
                EXPECT_EQ(track.measures.at(m)->cell(voice, 0), TrackCell{});
                EXPECT_EQ(track.measures.at(m)->cell(voice, 15), TrackCell{});
            }
    }
}

// Drums, waveforms and types without a text show their blank columns in the row's
// background, marked under the cursor.
TEST_F(Tracker, CellWithoutATextShowsItsBlankColumnsAndTheCursor) {
    Track& track = showNew("Song");
    Measure& measure = *track.measures.at(0);
    measure.cell(0, 0) = TrackCell{1, 0};   // a drum of no name
    measure.cell(0, 1) = TrackCell{7, 3};   // a waveform of no name
    measure.cell(0, 2) = TrackCell{10, 1};  // a type without a text
    measure.cell(0, 3) = TrackCell{4, -1};  // a note below the lowest
    redraw();
    const ColourScheme& c = colourScheme;
    const AttrLegend legend = {{'b', mix(0, c.trackerRowBg)},
                               {'m', mix(0, c.trackerRowBgMarked)},
                               {'N', mix(c.trackerNoteFg, c.trackerRowBg)}};
    // Four cells without a text take 12 columns, and the empty fifth cell shows where they end.
    // The first three columns are marked because the cursor starts on step 0.
    expectRows(driver, At{10, 6}, {spaces(12) + ".. "}, {"mmm" + letters('b', 9) + "NNN"}, legend);
    for (int step = 1; step < 4; ++step) {
        press(key::Right);
        // The mark moves three columns with each step. At step 2 there are 6 plain columns, the
        // marked 3 and then 3 plain ones before the fifth cell.
        const std::string marks = letters('b', 3 * step) + "mmm" + letters('b', 9 - 3 * step);
        expectRows(driver, At{10, 6}, {spaces(12)}, {marks}, legend);
    }
}

// "0003 / 0012": numbers of five digits or more grow the counter to the left into the
// box's blank columns (and then to the right); the blank after " / " stays.
TEST_F(Tracker, MeasureCounterGrowsLeftIntoTheBox) {
    struct Case {
        int measures;
        bool toLast;
        std::string row;  // columns 45 to 59 of row 1
    };
    const std::string b = blocks(1);
    // Each row is 15 columns wide. Two numbers of four digits take 11 and leave two blocks on each
    // side; "0001 / 10000" takes 12 and uses up one on the left; 13 characters use both; with six
    // digits each the counter fills the whole row.
    const Case cases[] = {
        {12, false, b + b + "0001 / 0012" + b + b}, {9999, true, b + b + "9999 / 9999" + b + b},
        {10000, false, b + "0001 / 10000" + b + b}, {12345, true, "12345 / 12345" + b + b},
        {100000, true, "100000 / 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measures);
        showNew("Song" + std::to_string(c.measures), c.measures);
        if (c.toLast) ctrl(key::End);
        std::string colours;
        // The colours follow from the text: box blocks have the heading role and everything else,
        // blanks included, the text role.
        for (const char ch : c.row) colours += ch == '\xDB' ? 'E' : 'e';
        expectRows(driver, At{45, 1}, {c.row}, {colours},
                   {{'E', colourScheme.trackerMeasureHeading}, {'e', colourScheme.trackerMeasureText}});
    }
}

TEST_F(Tracker, AltCommandsWaitWhileADialogHasTheKeys) {
    showNew("Song");
    type("v");
    // The pointer is kept to show at the end that the same dialog is still open, not one that was
    // closed and opened anew.
    Dialog* volume = tracker().valueDialog();
    ASSERT_NE(volume, nullptr);
    alt('b');
    alt('z');
    alt('i');
    EXPECT_EQ(tracker().switchDialog(), nullptr);
    EXPECT_EQ(tracker().confirmDialog(), nullptr);
    EXPECT_EQ(tracker().renameDialog(), nullptr);
    EXPECT_EQ(tracker().valueDialog(), volume);
    alt('w');
    EXPECT_EQ(shell()->worldMenu(), nullptr);
    esc();
    // The same key works as soon as the dialog is closed, so it was the dialog that held it back.
    alt('z');
    EXPECT_NE(tracker().confirmDialog(), nullptr);
}

// The presets ask for one copy of a block of 4 measures, but the track has only one. It still
// grows by four to 1 + 4 = 5, and each measure added equals the first.
TEST_F(Tracker, DuplicatingWithThePresetsFillsFiveMeasuresFromOne) {
    Track& track = showNew("Song");
    type("e1");
    ctrl(key::F5);
    ASSERT_NE(tracker().valueDialog(), nullptr);
    EXPECT_EQ(tracker().valueDialog()->title(), "Duplicate Measures");
    EXPECT_TRUE(driver.shows("Number of Measures 4/64"));
    EXPECT_TRUE(driver.shows("Number of Copies 1/64"));
    EXPECT_TRUE(driver.shows(" accept "));
    accept();
    ASSERT_EQ(track.measures.count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*track.measures.at(i), *track.measures.at(0)) << i;
    EXPECT_EQ(track.measures.at(4)->cell(0, 1), (TrackCell{1, 1}));
    EXPECT_EQ(cursor().measure, 0);
    EXPECT_EQ(driver.text(47, 1, 11), "0001 / 0005");
}

TEST_F(Tracker, DuplicatingTwoMeasuresThreeTimesRepeatsTheBlock) {
    Track& track = showNew("Song", 3);
    // The note value is the index of the measure, so the order after copying can be read as
    // letters: 0 is A, 1 is B, 2 is C.
    for (int i = 0; i < 3; ++i) track.measures.at(i)->cell(0, 0) = TrackCell{4, static_cast<std::int16_t>(i)};
    ctrl(key::F5);
    press(key::Left);
    press(key::Left);  // 2 measures
    press(key::Down);
    raise(2);  // 3 copies
    accept();
    std::string order;
    for (const Measure& m : track.measures) order += static_cast<char>('A' + m.cell(0, 0).value);
    // The block is measures A and B, counted from the cursor. Its three copies go right behind it
    // and before C: AB, then ABABAB, then C, nine measures in all.
    EXPECT_EQ(order, "ABABABABC");
    // No copies: nothing changes.
    ctrl(key::F5);
    press(key::Down);
    press(key::Left);
    accept();
    // One LEFT takes the copies from 1 to 0, which is accepted and adds nothing.
    EXPECT_EQ(track.measures.count(), 9);
}

TEST_F(Tracker, DeletingTheLastMeasureMovesTheCursorToTheNewLast) {
    Track& track = showNew("Song", 3);
    // Marks the middle measure so that the screen can show which one the cursor fell back to. The
    // value 1 is 0 * 12 + 1, drawn as C#0.
    track.measures.at(1)->cell(0, 0) = TrackCell{4, 1};
    press(key::PgDn);
    press(key::PgDn);
    press(key::Del);
    ASSERT_NE(tracker().confirmDialog(), nullptr);
    EXPECT_EQ(tracker().confirmDialog()->title(), "Delete Measure?");
    type("y");
    EXPECT_EQ(track.measures.count(), 2);
    // The cursor was on index 2, which no longer exists, so it has to move to index 1 or it would
    // point past the track.
    EXPECT_EQ(cursor().measure, 1);
    EXPECT_EQ(driver.text(47, 1, 11), "0002 / 0002");
    EXPECT_EQ(driver.text(10, 6, 3), "C#0");
    // "&no" keeps the measure; a single measure cannot be deleted.
    press(key::Del);
    type("n");
    EXPECT_EQ(track.measures.count(), 2);
    press(key::Del);
    type("y");
    press(key::Del);
    EXPECT_EQ(track.measures.count(), 1);
    // With a single measure left DEL does not even ask, which keeps the rule that a track has at
    // least one measure.
    EXPECT_EQ(tracker().confirmDialog(), nullptr);
}

TEST_F(Tracker, ClearTrackLeavesOneEmptyMeasureAndACursorAtTheStart) {
    Track& track = showNew("Song", 3);
    press(key::PgDn);
    // Changes octave and step before the clearing, and DOWN changes the voice, so the final
    // comparison shows that each part of the cursor is reset and not only the measure.
    type("=e");
    press(key::Down);
    alt('z');
    ASSERT_NE(tracker().confirmDialog(), nullptr);
    EXPECT_EQ(tracker().confirmDialog()->title(), "Clear Track?");
    type("n");
    EXPECT_EQ(track.measures.count(), 3);
    alt('z');
    type("y");
    EXPECT_EQ(track.measures.count(), 1);
    EXPECT_EQ(*track.measures.at(0), Measure{});
    EXPECT_EQ(track.name, "Song");
    EXPECT_EQ(cursor(), TrackCursor{});
}

// Moves the cursors of two tracks to different places and switches between them. Measure, voice,
// step and octave have to come back together, and typing in one track must not move the cursor of
// the other.
TEST_F(Tracker, EachTrackKeepsItsOwnCursor) {
    addTrack("First", 2);
    addTrack("Second");
    show("First");
    press(key::PgDn);
    press(key::Down);
    press(key::Down);
    type("=e");
    // "=" raises the octave to 4 and the note moves the cursor from step 0 to 1, which explains
    // the last two numbers.
    ASSERT_EQ(cursor(), (TrackCursor{1, 2, 1, 4}));
    show("Second");
    EXPECT_EQ(cursor(), TrackCursor{});
    EXPECT_EQ(driver.text(47, 1, 11), "0001 / 0001");
    type("rrr");
    show("First");
    EXPECT_EQ(cursor(), (TrackCursor{1, 2, 1, 4}));
    EXPECT_EQ(driver.text(2, 1, 6), "First ");
    EXPECT_EQ(driver.text(47, 1, 11), "0002 / 0002");
    // The marked cell is the one after the note, on the third voice row.
    EXPECT_EQ(driver.cell(13, 10).attribute,
              mix(colourScheme.trackerParamFg, colourScheme.trackerRowBgMarked));
    // The third voice is drawn on row 6 + 2 * 2 = 10. Step 0 starts at column 10 and step 1 at 13,
    // where the mark was checked.
    EXPECT_EQ(driver.text(10, 10, 3), "C4 ");
    show("Second");
    EXPECT_EQ(cursor().step, 3);
}

TEST_F(Tracker, RenameToAnotherTracksNameIsRefused) {
    Track& alpha = addTrack("Alpha");
    Track& beta = addTrack("Beta");
    show("Alpha");
    type("e");
    alt('i');
    ASSERT_NE(tracker().renameDialog(), nullptr);
    EXPECT_EQ(tracker().renameDialog()->title(), "Alpha");
    EXPECT_TRUE(driver.shows("Name Alpha"));
    EXPECT_EQ(driver.text(60, 1, 12), "  ESC  Exit ");
    esc();
    // Differs from the other track's name only in case and is refused all the same. Both tracks,
    // the shown name and the cursor have to stay as they were.
    rename("BETA");
    EXPECT_EQ(alpha.name, "Alpha");
    EXPECT_EQ(world().tracks.find("Beta"), &beta);
    EXPECT_EQ(world().tracks.find("alpha"), &alpha);
    EXPECT_EQ(tracker().currentTrackName(), "Alpha");
    EXPECT_EQ(driver.text(2, 1, 6), "Alpha ");
    EXPECT_EQ(cursor().step, 1);

    rename("Gamma");
    EXPECT_EQ(alpha.name, "Gamma");
    EXPECT_EQ(world().tracks.find("Gamma"), &alpha);
    EXPECT_EQ(world().tracks.find("Alpha"), nullptr);
    EXPECT_EQ(tracker().currentTrackName(), "Gamma");
    EXPECT_EQ(driver.text(2, 1, 6), "Gamma ");
    // A new name starts a new cursor.
    EXPECT_EQ(cursor(), TrackCursor{});
}

TEST_F(Tracker, LoadedWorldKeepsTheCursorAndTheClipboardAndShowsItsTrack) {
    World other;
    buildDefaultWorld(other);
    auto loaded = std::make_unique<Track>();
    loaded->name = "Song";
    loaded->measures.append(std::make_unique<Measure>());
    // A new track already has one measure, so the appended one has index 1. The drum is put where
    // the cursor will be, so the screen shows it only if the loaded track is drawn at the kept
    // position.
    loaded->measures.at(1)->cell(0, 1) = TrackCell{1, 2};
    other.tracks.add(std::move(loaded));
    ASSERT_TRUE(saveWorldFile("Other", other));

    Track& mine = showNew("Song", 2);
    mine.measures.at(0)->cell(0, 0) = TrackCell{4, 5};
    // Copies a measure of the old world. The clipboard has to outlive that world, as it is pasted
    // after the load.
    press(key::F5);
    press(key::PgDn);
    press(key::Right);
    alt('l');
    ASSERT_NE(shell()->loadDialog(), nullptr);
    enter();
    ASSERT_EQ(app->worldName, "Other");
    EXPECT_EQ(tracker().currentTrackName(), "Song");
    // The loaded track has the same name and enough measures, so the cursor kept for that name is
    // used unchanged.
    EXPECT_EQ(cursor(), (TrackCursor{1, 0, 1, 3}));
    expectRows(driver, At{10, 6}, {".. SD "}, {"NNNrrr"},
               {{'N', mix(colourScheme.trackerNoteFg, colourScheme.trackerRowBg)},
                {'r', mix(colourScheme.trackerDrumFg, colourScheme.trackerRowBgMarked)}});
    // The clipboard still holds the measure copied before.
    press(key::F7);
    EXPECT_EQ(world().tracks.find("Song")->measures.at(1)->cell(0, 0), (TrackCell{4, 5}));
}

// A cursor is kept by name: a new track of a deleted track's name, or a loaded world's
// shorter track of that name, finds it past its end and brings it back to its last measure.
TEST_F(Tracker, CursorPastAShorterTrackOfItsNameComesBackToItsLastMeasure) {
    showNew("Song", 4);
    ctrl(key::End);
    press(key::Right);
    // The cursor is on the fourth measure, index 3, which the later track of two measures does not
    // have.
    ASSERT_EQ(cursor(), (TrackCursor{3, 0, 1, 3}));
    alt('b');
    press(key::Del);
    type("y");  // "Delete Track?"
    esc();
    ASSERT_EQ(world().tracks.find("Song"), nullptr);

    showNew("Song", 2);
    EXPECT_EQ(driver.text(47, 1, 11), "0002 / 0002");
    // The measure is brought back from 3 to 1, the last one, while step, voice and octave stay as
    // they were.
    EXPECT_EQ(cursor(), (TrackCursor{1, 0, 1, 3}));
    // Typing shows that the corrected cursor is really the one used for writing, not just a number
    // on the screen.
    type("e");
    EXPECT_EQ(world().tracks.find("Song")->measures.at(1)->cell(0, 1), (TrackCell{4, 36}));
    EXPECT_EQ(driver.text(10, 6, 6), ".. C3 ");
}

// Opens three of the dialogs in turn and reports a new world while each is up. Every one has to be
// gone after some frames and the keys have to return to the tracker, or the final note would not
// be written.
TEST_F(Tracker, ReplacedWorldClosesEveryDialog) {
    showNew("Song");
    type("m");
    ASSERT_NE(tracker().valueDialog(), nullptr);
    tracker().worldReplaced();
    frames();
    EXPECT_EQ(tracker().valueDialog(), nullptr);
    EXPECT_EQ(tracker().focus(), nullptr);
    alt('i');
    ASSERT_NE(tracker().renameDialog(), nullptr);
    tracker().worldReplaced();
    frames();
    EXPECT_EQ(tracker().renameDialog(), nullptr);
    alt('b');
    tracker().worldReplaced();
    frames();
    EXPECT_EQ(tracker().switchDialog(), nullptr);
    type("e");
    EXPECT_EQ(world().tracks.find("Song")->measures.at(0)->cell(0, 0), (TrackCell{4, 36}));
}

// Keys a user might press, the dialogs' own keys included; an Alt letter has no scancode
// of its own here.
struct RandomKey {
    // A set alt letter takes precedence: the key is then sent as an Alt key, and scancode and
    // character are not used.
    int scancode;
    int character;
    char alt = 0;
};

std::vector<RandomKey> keyPool() {
    std::vector<RandomKey> pool = {
        {key::F5, 0},        {key::F7, 0},   {key::Insert, 0},   {key::Del, 0},
        {key::Backspace, 8}, {key::Home, 0}, {key::End, 0},      {key::Left, 0},
        {key::Right, 0},     {key::Up, 0},   {key::Down, 0},     {key::PgUp, 0},
        {key::PgDn, 0},      {key::Esc, 27}, {key::Enter, '\r'}, {key::Tilde, '`'},
    };
    // Holds the note, drum and octave keys, the letters of the mark dialogs in both cases, and the
    // letters that answer dialogs, so that random runs can also accept, confirm and decline.
    for (char ch : std::string("e4r5ty7u8i9opE$R%TY&U*I(OP-=1203x.hjkvmVMaynq"))
        pool.push_back({scancodeForChar(ch), ch});
    // Not Alt+W, Q or L: they would leave the tracker.
    for (char letter : std::string("biz")) pool.push_back({0, 0, letter});
    return pool;
}

// The seed makes a failing run repeatable with the same library. The checks are fatal, but inside
// a helper they only leave the helper, so the calling test goes on after it.
void pressRandomKeys(TrackerTest& test, HeadlessScreen& display, unsigned seed, int count) {
    std::mt19937 random(seed);
    const std::vector<RandomKey> pool = keyPool();
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    // Of six equally likely values, 0 holds Shift and 1 holds Control; the other four press the
    // key alone.
    std::uniform_int_distribution<int> modifier(0, 5);
    for (int i = 0; i < count; ++i) {
        const RandomKey& k = pool[pick(random)];
        const int held = modifier(random);
        if (held == 0) display.holdKey(key::LShift);
        if (held == 1) display.holdKey(key::LControl);
        if (k.alt)
            display.pressAlt(k.alt);
        else
            display.pressKey(k.scancode, k.character);
        // The modifier has to stay down while these frames run, so it is released only afterwards.
        // Both are released whichever was held, and the next key starts clean.
        display.runFrames(2);
        display.releaseKey(key::LShift);
        display.releaseKey(key::LControl);
        ASSERT_EQ(test.shell()->currentEditor(), test.shell()->trackerEditor());
        const Track* track = test.world().tracks.find(test.tracker().currentTrackName());
        const TrackCursor* c = test.tracker().cursorOf(test.tracker().currentTrackName());
        // The ranges can be checked only when a track is shown and has a cursor; with "(None)" or
        // a deleted track there is nothing to compare.
        if (!track || !c) continue;
        ASSERT_GE(track->measures.count(), 1);
        ASSERT_GE(c->measure, 0);
        ASSERT_LT(c->measure, track->measures.count());
        ASSERT_GE(c->step, 0);
        // 16 is allowed: the cursor rests one past the last step after a mark was accepted there.
        ASSERT_LE(c->step, 16);
        ASSERT_GE(c->octave, 0);
        ASSERT_LE(c->octave, 6);
    }
}

// The first run starts with no track, where most keys must do nothing unless the switch dialog
// adds one. The second has many measures to move through, which exercises copying, deleting and
// the limits of the cursor.
TEST_F(Tracker, RandomKeysOnAnEmptyWorldAndOnALongTrackNeverBreakIt) {
    pressRandomKeys(*this, display, 7, 400);
    // Out of whatever the keys left open, and into a track of 256 measures.
    for (int i = 0; i < 6; ++i) esc();
    showNew("Long", 256);
    pressRandomKeys(*this, display, 11, 600);
}

}  // namespace
}  // namespace glimmor::testing_editors
