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

using Tracker = TrackerTest;

std::string blocks(int n) {
    return std::string(static_cast<std::size_t>(n), '\xDB');
}
std::string nothing(int n) {
    return std::string(static_cast<std::size_t>(n), '\0');
}
std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
std::string letters(char letter, int n) {
    return std::string(static_cast<std::size_t>(n), letter);
}

// Roles of the screen left of the panel.
AttrLegend screenLegend() {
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

AttrLegend panelLegend() {
    const ColourScheme& c = colourScheme;
    return {
        {'p', c.panel},
        {'h', c.panelHeading},
        {'k', mix(c.hintKeyBg, c.hintKeyFg)},
        {'K', mix(c.hintKeyBgAlt, c.hintKeyFg)},
        {'l', hintLabelAttr(false)},
        {'L', hintLabelAttr(true)},
        {'1', static_cast<Attr>(c.titleShade | 8)},
        {'2', static_cast<Attr>(c.titleShade | 7)},
        {'3', static_cast<Attr>(c.titleShade | 15)},
    };
}

const std::string kShadeRow = "  " + std::string(15, '-') + "   ";
const std::string kShadeLetters = "pp111222333222111ppp";

TEST_F(Tracker, WithoutATrackShowsTheLayoutAndTheNameRowOnly) {
    ASSERT_EQ(tracker().currentTrackName(), "(None)");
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

}  // namespace
}  // namespace glimmor::testing_editors
