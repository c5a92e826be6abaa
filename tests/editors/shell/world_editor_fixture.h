#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "display/key_codes.h"
#include "editors/shell/world_editor.h"
#include "support/screen_driver.h"
#include "support/temp_dir.h"
#include "ui/framework/headless_screen.h"
#include "world/world_file.h"

namespace glimmor::testing_editors {

// The application in a fresh working directory (restored afterwards), switched to the
// world editor as the title screen's e does. Every key runs frames until the screen is idle.
class WorldEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        app->post(Message(AppEditWorld));
        driver.untilIdle();
        ASSERT_NE(shell(), nullptr);
    }

    WorldEditor* shell() { return dynamic_cast<WorldEditor*>(app->currentScreen()); }
    World& world() { return app->world; }

    void frames(int n = 3) { driver.frames(n); }
    void alt(char letter) { driver.alt(letter); }
    void type(const std::string& text) { driver.type(text); }
    void press(int scancode, int character = 0) { driver.press(scancode, character); }
    void enter() { driver.enter(); }
    void esc() { driver.esc(); }

    // Alt+W and the accelerator of a World Menu button; the charset editor takes a plain w.
    void choose(char accelerator) {
        if (shell()->currentEditor() == shell()->charsetEditor())
            type("w");
        else
            alt('w');
        type(std::string(1, accelerator));
    }

    // In an open "Save World": replaces the name in the field and presses "&save world".
    void saveAs(const std::string& name) {
        enter();  // start editing the name
        for (std::size_t i = 0; i < app->worldName.size(); ++i) press(key::Del);
        type(name);
        enter();  // keep it
        type("s");
    }

    std::string title() { return driver.text(61, 1, 16); }
    std::filesystem::path gameFile(const std::string& name) {
        return dir.path() / "games" / (name + ".gworld");
    }

    testing_world::TempDir dir;
    testing_world::WorkingDirectory cwd{dir.path()};
    HeadlessScreen display;
    testing_ui::ScreenDriver driver{display};
    Application* app = display.root().attach(std::make_unique<Application>(display));
};

}  // namespace glimmor::testing_editors
