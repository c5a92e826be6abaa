/*
 * Drives the title screen, and at the end the play screen, with typed keys and compares the
 * characters and colours that appear on the text display. The screen under test hangs on a
 * recorder that stands in for the application, so a menu choice becomes visible as a command code
 * in the recorder's list, as a changed world name or as a dialog over the work area. The dialog
 * tests share one path: a letter opens the box, its cells are compared, a key closes it, and then
 * the work area must be empty again. Files for the load and restore lists are created in a
 * temporary working directory before the letter that opens the list.
 */
#include "ui/screens/title_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "display/colour_scheme.h"
#include "support/screen_expect.h"
#include "support/temp_dir.h"
#include "ui/screens/play_screen.h"
#include "ui/ui_harness.h"

namespace glimmor {
namespace {

using testing_ui::Area;
using testing_ui::AttrLegend;
using testing_ui::dialogLegend;
using testing_ui::expectEmpty;
using testing_ui::expectRows;
using testing_ui::Harness;
using testing_ui::panelLegend;
using testing_world::TempDir;
using testing_world::WorkingDirectory;

// One side panel row of 20 cells, as text and as colour letters. The panel starts at column 60, so
// a row ends at column 79.
const std::string kBlankPanel(20, ' ');
const std::string kPlainPanel(20, 'p');

// The title screen on an application stand-in, in a fresh working directory.
class TitleScreenTest : public ::testing::Test {
protected:
    // The tests rely on worldName being shared with the screen: a choice in a dialog shows up in
    // the fixture's own string. Running until idle finishes the first paint, so a test may compare
    // the display at once.
    void SetUp() override {
        h.screen->attach(std::make_unique<TitleScreen>(h.display, *h.screen, worldName));
        d.untilIdle();
    }
    // The folder is made below tmp, which cd has made the current directory, so the screen finds
    // it by its relative name. The content is a single letter because the tests look at names
    // only.
    void makeFiles(const char* folder, std::initializer_list<const char*> names) {
        std::filesystem::create_directories(tmp.path() / folder);
        for (const char* name : names) std::ofstream(tmp.path() / folder / name) << "x";
    }
    // The menu as the title screen paints it, the world name under "World", and the
    // speed scale focused or not.
    void expectMenu(const std::string& shownName, bool sliderFocused = false,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        // Padding by 20 blanks and cutting to 20 gives exactly one panel row for a name of any
        // length: "Demo" becomes two blanks, the name and 14 blanks, while a name longer than 18
        // characters loses its tail.
        const std::string nameRow = ("  " + shownName + kBlankPanel).substr(0, 20);
        // The first block is text and the second colours, one legend letter per cell. Both cover
        // 25 rows of 20, the whole panel, so a hint that a closed dialog left behind fails here.
        // Focus changes the colour of the scale row alone.
        expectRows(d, {60, 0},
                   {
                       kBlankPanel,
                       "  ---------------   ",
                       "   G L I M M O R    ",
                       "  ---------------   ",
                       kBlankPanel,
                       "  Pick a command:   ",
                       kBlankPanel,
                       "   W  World         ",
                       kBlankPanel,
                       nameRow,
                       kBlankPanel,
                       "   P  Play          ",
                       "   R  Restore Game  ",
                       kBlankPanel,
                       "   J  Join          ",
                       "   Q  Quit          ",
                       kBlankPanel,
                       "   A  About GLIMMOR ",
                       "   Y  Your Profile  ",
                       kBlankPanel,
                       "   E  Game Editor   ",
                       "   S  Game Speed    ",
                       "           \x1f        ",
                       "      F....:....S   ",
                       kBlankPanel,
                   },
                   {
                       kPlainPanel,
                       "pp111222333222111ppp",
                       kPlainPanel,
                       "pp111222333222111ppp",
                       kPlainPanel,
                       "pphhhhhhhhhhhhhhhppp",
                       kPlainPanel,
                       "ppKKKpLLLLLppppppppp",
                       kPlainPanel,
                       kPlainPanel,
                       kPlainPanel,
                       "ppkkkpllllpppppppppp",
                       "ppKKKpLLLLLLLLLLLLpp",
                       kPlainPanel,
                       "ppkkkpLLLLpppppppppp",
                       "ppKKKpLLLLpppppppppp",
                       kPlainPanel,
                       "ppkkkplllllllllllllp",
                       "ppKKKpLLLLLLLLLLLLpp",
                       kPlainPanel,
                       "ppkkkpLLLLLLLLLLLppp",
                       "ppKKKpLLLLLLLLLLpppp",
                       kPlainPanel,
                       sliderFocused ? "pppppphhhhhhhhhhhppp" : kPlainPanel,
                       kPlainPanel,
                   },
                   panelLegend(), file, line);
    }
    // Columns 0 to 59, everything left of the panel. The default arguments take the place of the
    // call, so a failure names the line of the test and not this helper.
    void expectWorkAreaEmpty(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        expectEmpty(d, Area{0, 0, 60, 25}, file, line);
    }

    // The order of these members matters: cd needs the path of tmp, and d refers into h.
    // Destruction runs backwards, so cd is gone before tmp.
    TempDir tmp;
    WorkingDirectory cd{tmp.path()};
    Harness h;
    testing_ui::ScreenDriver& d = h.driver;
    std::string worldName = "Demo";
};

TEST_F(TitleScreenTest, PaintsTheSidePanelMenu) {
    expectWorkAreaEmpty();
    expectMenu("Demo");
}

// The recorder keeps command codes in order of arrival, 13 for e and 12 for p. It does not take
// the title screen away on a code, which is why the second letter still reaches the menu.
TEST_F(TitleScreenTest, EditAndPlayGoToTheApplication) {
    d.type("e").type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{13, 12}));
}

TEST_F(TitleScreenTest, UpperCaseAndUnknownLettersDoNothing) {
    // Both the codes and all 25 rows are compared, since a letter that opened a dialog or moved
    // the focus would leave the code list empty.
    const std::vector<std::string> before = d.rows(0, 24);
    // The capitals painted in the panel are not its keys, the lower case letters are: W must not
    // open the list that w opens.
    d.type("WEPQRSAYJjxz");
    EXPECT_TRUE(h.screen->codes.empty());
    EXPECT_EQ(d.rows(0, 24), before);
    d.type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12})) << "the menu still has the keys";
}

TEST_F(TitleScreenTest, QuitAsksFirst) {
    d.type("q");
    // 12 x 4 at 24, 10, "yes" selected.
    expectRows(d, {24, 10}, {"  Quit?     ", "            ", "  yes   no  ", "            "},
               {"tttttttttttt", "bbbbbbbbbbbb", "bSASSSbIiIIb", "bbbbbbbbbbbb"}, dialogLegend());
    // While the dialog is open its own hints replace the top of the menu, here in rows 1 to 4.
    expectRows(
        d, {60, 1}, {"  ESC  Cancel       ", kBlankPanel, "  UP/DOWN           ", " Select a button    "},
        {"pkkkkkpllllllppppppp", kPlainPanel, "pKKKKKKKKKpppppppppp", "plllllllllllllllpppp"}, panelLegend());
    // The letter answers at once, although "yes" is the selected button. The dialog's result stays
    // with the title screen, so the recorder sees nothing of a refusal.
    d.type("n");
    EXPECT_TRUE(h.screen->codes.empty());
    expectWorkAreaEmpty();
    expectMenu("Demo");  // the hint panel went with the dialog
    d.type("q").esc();
    expectWorkAreaEmpty();
    // One entry in the list proves two things: y sends 11, and neither n nor ESC before it left a
    // code.
    d.type("q").type("y");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{11}));
}

TEST_F(TitleScreenTest, LoadWorldSetsTheWorldName) {
    // The names are created out of order and with a foreign extension among them. The list has to
    // sort them, cave before town, drop the extension and leave readme.txt out.
    makeFiles("games", {"town.gworld", "cave.gworld", "readme.txt"});
    d.type("w");
    // 28 + 2 columns, caption and two names: 30 x 6 at 15, 9; the first name is selected.
    expectRows(d, {15, 9},
               {
                   "  Load World                  ",
                   "                              ",
                   "   GLIMMOR                    ",
                   " cave                         ",
                   " town                         ",
                   "                              ",
               },
               {
                   std::string(30, 't'),
                   std::string(30, 'b'),
                   "b" + std::string(28, 'c') + "b",
                   "b" + std::string(28, 's') + "b",
                   "b" + std::string(28, 'n') + "b",
                   std::string(30, 'b'),
               },
               dialogLegend());
    EXPECT_EQ(d.text(61, 1, 12), " ESC  Cancel");
    // DOWN goes from cave to town. Without it ENTER would take the first name.
    d.press(key::Down).enter();
    EXPECT_EQ(worldName, "town");
    expectWorkAreaEmpty();
    expectMenu("town");
    // Choosing a world sends no code, so the list holds only the 12 of this p, which also shows
    // that the menu has the keys again.
    d.type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12}));
}

TEST_F(TitleScreenTest, LoadWorldWithoutGamesFolderKeepsTheName) {
    d.type("w");
    // Without names the box has four rows and starts at row (25 - 4) / 2 = 10. The caption stands
    // two rows below the title, at 12, with the blank last row under it.
    expectRows(d, {16, 12}, {"  GLIMMOR", "         "});  // the caption only
    d.enter();
    EXPECT_EQ(worldName, "Demo") << "an empty name is no choice";
    expectWorkAreaEmpty();
    expectMenu("Demo");
}

TEST_F(TitleScreenTest, LoadWorldTwiceLeavesOneDialog) {
    makeFiles("games", {"town.gworld"});
    // Closing and opening again must build a fresh box. A first one left behind would show in the
    // work area after the second ESC.
    d.type("w").esc();
    expectWorkAreaEmpty();
    d.type("w");
    // One name makes five rows, so the top is at (25 - 5) / 2 = 10. The 30 columns start at 15 and
    // the title two further in, at 17.
    EXPECT_EQ(d.text(17, 10, 10), "Load World");
    d.esc();
    expectWorkAreaEmpty();
    expectMenu("Demo");
    EXPECT_EQ(worldName, "Demo");
}

TEST_F(TitleScreenTest, RestoreGameTakesTheSaveAsWorldName) {
    // Both folders are filled, so a list read from the wrong one would show town and fail.
    makeFiles("saves", {"slot1.gsave"});
    makeFiles("games", {"town.gworld"});
    d.type("r");
    expectRows(d, {15, 10},
               {"  Restore Game                ", "                              ",
                "   GLIMMOR                    ", " slot1                        "});
    d.enter();
    // A save lands in the same string as a loaded world, without its extension, and the panel
    // shows it under "World".
    EXPECT_EQ(worldName, "slot1");
    expectMenu("slot1");
}

TEST_F(TitleScreenTest, AboutBoxShowsNoAddress) {
    d.type("a");
    // 36 x 6 at 12, 9.
    const std::string blank(36, ' ');
    expectRows(d, {12, 9},
               {"  GLIMMOR v2.0 Alpha                ", blank, " To learn more about GLIMMOR visit: ", blank,
                "    (no web address)                ", blank},
               {std::string(36, 't'), std::string(36, 'b'), std::string(36, 'b'), std::string(36, 'b'),
                std::string(36, 'b'), std::string(36, 'b')},
               dialogLegend());
    // This box brings its own hints, so the panel differs from the one beside the Quit dialog.
    expectRows(
        d, {60, 1}, {"  ESC  Exit About   ", kBlankPanel, "  TILDE             ", " Show/Hide Dialog   "},
        {"pkkkkkpllllllllllppp", kPlainPanel, "pKKKKKKKpppppppppppp", "pllllllllllllllllppp"}, panelLegend());
    // In the menu p sends 12. Here it must go nowhere, because the box holds the keys until ESC.
    d.type("p");
    EXPECT_TRUE(h.screen->codes.empty()) << "the About box has the keys";
    d.esc();
    expectWorkAreaEmpty();
}

TEST_F(TitleScreenTest, ProfileIsAFormOfLabelsOnly) {
    d.type("y");
    // 42 x 12 at 9, 6.
    auto padded = [](const std::string& text) { return text + std::string(42 - text.size(), ' '); };
    const std::string blank(42, ' ');
    expectRows(d, {9, 6},
               {
                   padded("  Your Profile"),
                   blank,
                   padded(" Name: xxxxxxxx"),
                   blank,
                   " Bio: xxxxxxxxxxxxxxxxxxx  Edit Char here ",
                   blank,
                   padded(" Max Players: < x >"),
                   blank,
                   padded(" Password: xxxxxxxxxxxxx"),
                   blank,
                   padded(" Public Server: < x >"),
                   blank,
               },
               {std::string(42, 't'), std::string(42, 'b'), std::string(42, 'b'), std::string(42, 'b'),
                std::string(42, 'b'), std::string(42, 'b'), std::string(42, 'b'), std::string(42, 'b'),
                std::string(42, 'b'), std::string(42, 'b'), std::string(42, 'b'), std::string(42, 'b')},
               dialogLegend());
    // The column right of the form, 9 + 42 = 51, and the row below it, 6 + 12 = 18. A form one
    // cell too large would pass the row comparison but not these two.
    expectEmpty(d, Area{51, 6, 1, 12});
    expectEmpty(d, Area{9, 18, 42, 1});
    EXPECT_EQ(d.text(61, 9, 7), " TIDLE ");
    // Nothing in it takes ENTER: the form stays as it is until ESC.
    const std::vector<std::string> form = d.rows(6, 17);
    d.press(key::Down).enter();
    EXPECT_EQ(d.rows(6, 17), form);
    d.esc();
    expectWorkAreaEmpty();
}

TEST_F(TitleScreenTest, SpeedSliderMovesAndGivesTheKeysBack) {
    d.type("s");
    expectMenu("Demo", true);  // the scale shows the focus
    // The marker starts five columns right of F, at 5. Four presses reach 9 and the fifth must
    // change nothing.
    for (int i = 0; i < 5; ++i) d.press(key::Right);
    expectRows(d, {66, 22}, {"         \x1f ", "F....:....S"}, {"ppppppppppp", "hhhhhhhhhhh"}, panelLegend());
    // ENTER takes the focus colour off the scale and leaves the marker where it is.
    d.enter();  // 9 is the top
    expectRows(d, {66, 22}, {"         \x1f ", "F....:....S"}, {"ppppppppppp", "ppppppppppp"}, panelLegend());
    d.type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12}));

    d.type("s");
    // Eight steps lead from 9 down to 1, so four of the twelve presses test the lower stop.
    for (int i = 0; i < 12; ++i) d.press(key::Left);
    expectRows(d, {66, 22}, {" \x1f         "});  // 1 stands next to F
    // ESC gives the keys back just as ENTER did, or e would not reach the menu. The 12 in front is
    // still the one from the earlier p.
    d.esc().type("e");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12, 13}));
}

TEST(PlayScreen, QuitAsksAndReturnsToTheMenu) {
    Harness h;
    testing_ui::ScreenDriver& d = h.driver;
    h.screen->attach(std::make_unique<PlayScreen>(h.display, *h.screen));
    d.untilIdle();
    // All 80 columns are checked, as this screen has no side panel of its own while no dialog is
    // open.
    expectEmpty(d, Area{0, 0, 80, 25});
    d.type("q");
    EXPECT_EQ(d.text(26, 10, 5), "Quit?");
    d.type("n");
    expectEmpty(d, Area{0, 0, 80, 25});  // no dialog and no hint panel left
    d.type("q").esc();
    expectEmpty(d, Area{0, 0, 80, 25});
    EXPECT_TRUE(h.screen->codes.empty());
    // Both letters come in one call, so the dialog that q opens must have the keys by the time y
    // arrives. The code is 10 here, where quitting the title screen sends 11.
    d.type("qy");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{10}));
}

}  // namespace
}  // namespace glimmor
