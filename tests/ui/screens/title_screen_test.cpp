#include "ui/screens/title_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "display/colour_scheme.h"
#include "ui/screens/play_screen.h"
#include "ui/ui_harness.h"
#include "world/temp_dir.h"

namespace glimmor {
namespace {

using testing_ui::Harness;
using testing_world::TempDir;
using testing_world::WorkingDirectory;

// The title screen on an application stand-in, in a fresh working directory.
class TitleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.screen->attach(std::make_unique<TitleScreen>(h.display, *h.screen, worldName));
        h.frames(1);
    }
    void makeFiles(const char* folder, std::initializer_list<const char*> names) {
        std::filesystem::create_directories(tmp.path() / folder);
        for (const char* name : names) std::ofstream(tmp.path() / folder / name) << "x";
    }
    void type(const char* text) {
        h.display.typeText(text);
        h.frames(static_cast<int>(std::string(text).size()) + 2);
    }
    void press(int scancode) {
        h.display.pressKey(scancode, scancode == key::Enter ? '\r' : scancode == key::Esc ? 27 : 0);
        h.frames(2);
    }
    bool workAreaBlack() {
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 60; ++column)
                if (h.display.cellAt(column, row) != Cell{}) return false;
        return true;
    }
    std::string panelText(int row) { return h.display.textAt(60, row, 20); }

    TempDir tmp;
    WorkingDirectory cd{tmp.path()};
    Harness h;
    std::string worldName = "Demo";
};

TEST_F(TitleScreenTest, PaintsTheSidePanelMenu) {
    EXPECT_TRUE(workAreaBlack());
    EXPECT_EQ(panelText(1), "  ---------------   ");
    EXPECT_EQ(h.display.cellAt(62, 1).attribute, 0x18);
    EXPECT_EQ(h.display.cellAt(68, 1).attribute, 0x1f);
    EXPECT_EQ(panelText(2), "   G L I M M O R    ");
    EXPECT_EQ(panelText(5), "  Pick a command:   ");
    EXPECT_EQ(h.display.cellAt(62, 5).attribute, 0x1d);
    EXPECT_EQ(panelText(7), "   W  World         ");
    EXPECT_EQ(h.display.cellAt(62, 7).attribute, 0x30);
    EXPECT_EQ(h.display.cellAt(66, 7).attribute, 0x1e);
    EXPECT_EQ(panelText(9), "  Demo              ");
    EXPECT_EQ(panelText(11), "   P  Play          ");
    EXPECT_EQ(h.display.cellAt(62, 11).attribute, 0x70);
    EXPECT_EQ(h.display.cellAt(66, 11).attribute, 0x1f);
    EXPECT_EQ(panelText(12), "   R  Restore Game  ");
    EXPECT_EQ(panelText(14), "   J  Join          ");
    EXPECT_EQ(h.display.cellAt(66, 14).attribute, 0x1e);
    EXPECT_EQ(panelText(15), "   Q  Quit          ");
    EXPECT_EQ(panelText(17), "   A  About GLIMMOR ");
    EXPECT_EQ(h.display.cellAt(66, 17).attribute, 0x1f);
    EXPECT_EQ(panelText(18), "   Y  Your Profile  ");
    EXPECT_EQ(panelText(20), "   E  Game Editor   ");
    EXPECT_EQ(panelText(21), "   S  Game Speed    ");
    EXPECT_EQ(h.display.textAt(66, 22, 11), "     \x1f     ");
    EXPECT_EQ(h.display.textAt(66, 23, 11), "F....:....S");
    EXPECT_EQ(h.display.cellAt(66, 23).attribute, 0x1f);
    EXPECT_EQ(h.display.cellAt(79, 24), (Cell{' ', 0x1f, 0}));
}

TEST_F(TitleScreenTest, EditAndPlayGoToTheApplication) {
    type("e");
    type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{13, 12}));
}

TEST_F(TitleScreenTest, UpperCaseAndUnknownLettersDoNothing) {
    const std::string before = h.display.screenText();
    type("WEPQRSAYJjxz");
    EXPECT_TRUE(h.screen->codes.empty());
    EXPECT_EQ(h.display.screenText(), before);
    type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12})) << "the menu still has the keys";
}

TEST_F(TitleScreenTest, QuitAsksFirst) {
    type("q");
    EXPECT_EQ(h.display.textAt(26, 10, 5), "Quit?");
    EXPECT_EQ(h.display.textAt(24, 12, 12), "  yes   no  ");
    type("n");
    EXPECT_TRUE(h.screen->codes.empty());
    EXPECT_TRUE(workAreaBlack());
    EXPECT_EQ(panelText(1), "  ---------------   ") << "the hint panel went with the dialog";
    type("q");
    press(key::Esc);
    EXPECT_TRUE(workAreaBlack());
    type("q");
    type("y");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{11}));
}

TEST_F(TitleScreenTest, LoadWorldSetsTheWorldName) {
    makeFiles("games", {"town.gworld", "cave.gworld", "readme.txt"});
    type("w");
    // 28 + 2 columns, caption and two names: 30 x 6 at 15, 9.
    EXPECT_EQ(h.display.textAt(17, 9, 10), "Load World");
    EXPECT_EQ(h.display.textAt(16, 11, 9), "  GLIMMOR");
    EXPECT_EQ(h.display.textAt(16, 12, 4), "cave");
    EXPECT_EQ(h.display.textAt(16, 13, 4), "town");
    EXPECT_EQ(h.display.textAt(61, 1, 12), " ESC  Cancel");
    press(key::Down);
    press(key::Enter);
    EXPECT_EQ(worldName, "town");
    EXPECT_TRUE(workAreaBlack());
    EXPECT_EQ(panelText(9), "  town              ");
    type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12}));
}

TEST_F(TitleScreenTest, LoadWorldWithoutGamesFolderKeepsTheName) {
    type("w");
    EXPECT_EQ(h.display.textAt(16, 12, 9), "  GLIMMOR");
    EXPECT_EQ(h.display.textAt(16, 13, 9), "         ") << "the caption only";
    press(key::Enter);
    EXPECT_EQ(worldName, "Demo") << "an empty name is no choice";
    EXPECT_TRUE(workAreaBlack());
}

TEST_F(TitleScreenTest, LoadWorldTwiceLeavesOneDialog) {
    makeFiles("games", {"town.gworld"});
    type("w");
    press(key::Esc);
    EXPECT_TRUE(workAreaBlack());
    type("w");
    EXPECT_EQ(h.display.textAt(17, 10, 10), "Load World");
    press(key::Esc);
    EXPECT_TRUE(workAreaBlack());
    EXPECT_EQ(panelText(1), "  ---------------   ");
    EXPECT_EQ(worldName, "Demo");
}

TEST_F(TitleScreenTest, RestoreGameTakesTheSaveAsWorldName) {
    makeFiles("saves", {"slot1.gsave"});
    makeFiles("games", {"town.gworld"});
    type("r");
    EXPECT_EQ(h.display.textAt(17, 10, 12), "Restore Game");
    EXPECT_EQ(h.display.textAt(16, 13, 5), "slot1");
    press(key::Enter);
    EXPECT_EQ(worldName, "slot1");
    EXPECT_EQ(panelText(9), "  slot1             ");
}

TEST_F(TitleScreenTest, AboutBoxShowsNoAddress) {
    type("a");
    EXPECT_EQ(h.display.textAt(14, 9, 18), "GLIMMOR v2.0 Alpha");
    EXPECT_EQ(h.display.textAt(13, 11, 34), "To learn more about GLIMMOR visit:");
    EXPECT_EQ(h.display.textAt(13, 13, 19), "   (no web address)");
    EXPECT_EQ(h.display.textAt(61, 1, 16), " ESC  Exit About");
    type("p");
    EXPECT_TRUE(h.screen->codes.empty()) << "the About box has the keys";
    press(key::Esc);
    EXPECT_TRUE(workAreaBlack());
}

TEST_F(TitleScreenTest, ProfileIsAFormOfLabelsOnly) {
    type("y");
    EXPECT_EQ(h.display.textAt(9, 6, 42), "  Your Profile                            ");
    EXPECT_EQ(h.display.textAt(10, 8, 14), "Name: xxxxxxxx");
    EXPECT_EQ(h.display.textAt(10, 10, 24), "Bio: xxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(h.display.textAt(10, 12, 18), "Max Players: < x >");
    EXPECT_EQ(h.display.textAt(10, 14, 23), "Password: xxxxxxxxxxxxx");
    EXPECT_EQ(h.display.textAt(10, 16, 20), "Public Server: < x >");
    EXPECT_EQ(h.display.textAt(36, 10, 14), "Edit Char here");
    EXPECT_EQ(h.display.cellAt(50, 17).attribute, 0x1f) << "42 x 12 at 9, 6";
    EXPECT_EQ(h.display.cellAt(51, 17), Cell{});
    EXPECT_EQ(h.display.cellAt(50, 18), Cell{});
    EXPECT_EQ(h.display.textAt(61, 9, 7), " TIDLE ");
    press(key::Down);
    press(key::Enter);
    press(key::Esc);
    EXPECT_TRUE(workAreaBlack());
}

TEST_F(TitleScreenTest, SpeedSliderMovesAndGivesTheKeysBack) {
    type("s");
    EXPECT_EQ(h.display.cellAt(66, 23).attribute, 0x1d) << "the scale shows the focus";
    for (int i = 0; i < 5; ++i) press(key::Right);
    EXPECT_EQ(h.display.textAt(66, 22, 11), "         \x1f ") << "9 is the top";
    press(key::Enter);
    EXPECT_EQ(h.display.cellAt(66, 23).attribute, 0x1f);
    type("p");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12}));

    type("s");
    for (int i = 0; i < 12; ++i) press(key::Left);
    EXPECT_EQ(h.display.textAt(66, 22, 11), " \x1f         ") << "1 stands next to F";
    press(key::Esc);
    type("e");
    EXPECT_EQ(h.screen->codes, (std::vector<int>{12, 13}));
}

TEST(PlayScreen, QuitAsksAndReturnsToTheMenu) {
    Harness h;
    h.screen->attach(std::make_unique<PlayScreen>(h.display, *h.screen));
    h.frames(1);
    const std::string black(80, '\0');
    EXPECT_EQ(h.display.rowText(12), black);
    h.display.typeText("q");
    h.frames(2);
    EXPECT_EQ(h.display.textAt(26, 10, 5), "Quit?");
    h.display.typeText("n");
    h.frames(2);
    EXPECT_EQ(h.display.rowText(10), black);
    EXPECT_EQ(h.display.rowText(1), black) << "no hint panel left";
    h.display.typeText("q");
    h.frames(2);
    h.display.pressKey(key::Esc, 27);
    h.frames(2);
    EXPECT_EQ(h.display.rowText(12), black);
    EXPECT_TRUE(h.screen->codes.empty());
    h.display.typeText("qy");
    h.frames(4);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{10}));
}

}  // namespace
}  // namespace glimmor
