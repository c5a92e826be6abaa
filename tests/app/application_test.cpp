/*
 * Runs a complete Application on a headless display: a test attaches it to the root widget, posts
 * messages or types keys, lets frames run and then looks at the screen text, the character set
 * slots and the world. What is posted or typed takes effect while frames run, so those checks come
 * after runFrame or runFrames, whereas onMessage and loadWorld are also called directly for their
 * return values. Tests that need world files share a fixture that changes the working directory,
 * because those files lie in a games folder below it.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "display/default_font.h"
#include "display/key_codes.h"
#include "display/run_flag.h"
#include "support/temp_dir.h"
#include "ui/framework/headless_screen.h"
#include "world/builtin_kinds.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

TEST(Application, QuitClearsTheRunFlagAndNothingGoesFurtherUp) {
    HeadlessScreen display;
    auto* app = display.root().attach(std::make_unique<Application>(display));
    display.runFrame();
    ASSERT_NE(app->currentScreen(), nullptr);
    EXPECT_EQ(app->worldName, "Demo");
    EXPECT_TRUE(app->codeClipboard.empty());
    Message other(99);
    EXPECT_TRUE(app->onMessage(display, other));
    app->post(Message(AppQuit));
    display.runFrame();
    EXPECT_FALSE(display.running());
}

// Runs the test inside a fresh working directory, restored afterwards.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("glimmor-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // The process has to leave the folder before it is deleted, or it would be left without a
        // valid working directory.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path previous_, dir_;
};

TEST_F(InTempDir, TitleScreenKeysSwitchScreensThroughTheApplication) {
    HeadlessScreen display;
    display.root().attach(std::make_unique<Application>(display));
    display.runFrames(2);
    // Kept whole, because leaving the editor must later bring back exactly this screen.
    const std::string title = display.screenText();
    EXPECT_NE(title.find("Pick a command:"), std::string::npos);
    EXPECT_NE(title.find("Demo"), std::string::npos);

    display.typeText("e");  // no world file: the editor opens all the same
    display.runFrames(3);
    // 15 is the length of the expected text: 6 + 3 + 6 characters.
    EXPECT_EQ(display.textAt(61, 1, 15), "EDITOR : BOARDS");
    display.pressAlt('q');
    display.runFrames(3);
    display.typeText("n");  // "Do you wish to save?" - no
    display.runFrames(4);
    EXPECT_EQ(display.screenText(), title);

    display.typeText("p");
    display.runFrames(3);
    EXPECT_EQ(display.screenText().find("Pick a command:"), std::string::npos);

    HeadlessScreen second;
    second.root().attach(std::make_unique<Application>(second));
    // Both keys are typed before the first frame, so they must wait until the screens that take
    // them are there.
    second.typeText("qy");
    second.runFrames(5);
    EXPECT_FALSE(second.running());
}

TEST_F(InTempDir, EditingLoadsTheWorldFileAndInstallsItsCharset) {
    HeadlessScreen display;
    auto* app = display.root().attach(std::make_unique<Application>(display));
    display.runFrame();
    // No file yet: the screen still changes and the world keeps its default content.
    const int boardsBefore = app->world.boards.count();
    Widget* before = app->currentScreen();
    app->post(Message(AppEditWorld));
    display.runFrame();
    EXPECT_NE(app->currentScreen(), before);
    EXPECT_EQ(app->world.boards.count(), boardsBefore);
    EXPECT_EQ(display.charsetSlot(1), kDefaultFont);

    World saved;
    buildDefaultWorld(saved);
    // A glyph takes 14 bytes, so index 14 * 65 = 910 is the top row of "A"; 0xff sets all eight of
    // its pixels.
    saved.charset[14 * 'A'] = 0xff;
    saved.code = "#END";
    app->worldName = "Saved";
    ASSERT_TRUE(saveWorldFile("Saved", saved));
    // Only worldName was changed in the application, so "#END" can reach its world only by being
    // read from the file on the way back to the menu.
    app->post(Message(AppReturnToMenu));
    display.runFrame();
    EXPECT_EQ(app->world.code, "#END");
    EXPECT_EQ(display.charsetSlot(1), saved.charset);
    EXPECT_EQ(display.charsetSlot(0), kDefaultFont);
}

TEST_F(InTempDir, LoadWorldTakesAFileOnlyWhenItReadsWhole) {
    HeadlessScreen display;
    auto* app = display.root().attach(std::make_unique<Application>(display));
    display.runFrame();
    World saved;
    buildDefaultWorld(saved);
    saved.code = "#SAVED";
    saved.charset[14 * 'A'] = 0xff;
    ASSERT_TRUE(saveWorldFile("Good", saved));
    auto bytes = encodeWorld(saved);
    bytes.resize(bytes.size() / 2);
    testing_world::writeRaw(dir_ / "games" / "Broken.gworld", bytes);
    // A marker in the world in memory: a failed load that had replaced it would show.
    app->world.code = "#MINE";

    // One name has no file at all, the other a file cut to half its bytes, which fails only once
    // reading has begun.
    for (const char* name : {"Missing", "Broken"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(app->loadWorld(display, name));
        EXPECT_EQ(app->worldName, "Demo");
        EXPECT_EQ(app->world.code, "#MINE");
        EXPECT_EQ(display.charsetSlot(1), kDefaultFont);
    }
    EXPECT_TRUE(app->loadWorld(display, "Good"));
    EXPECT_EQ(app->worldName, "Good");
    EXPECT_EQ(app->world.code, "#SAVED");
    EXPECT_EQ(display.charsetSlot(1), saved.charset);
}

}  // namespace
}  // namespace glimmor
