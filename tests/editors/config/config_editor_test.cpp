/*
 * Checks the editor of the world's own script, run inside the full world editor. The code editor
 * works on a buffer: losing the focus stores it into world().code and getting the focus back
 * reloads it, so the save dialog sees the text just typed and the load dialog can replace it.
 */
#include "editors/config/config_editor.h"

#include <gtest/gtest.h>

#include "display/colour_scheme.h"
#include "editors/shell/world_editor_fixture.h"
#include "ui/code_editor/code_editor.h"
#include "world/builtin_kinds.h"

namespace glimmor::testing_editors {
namespace {

class Config : public WorldEditorTest {
protected:
    void SetUp() override {
        WorldEditorTest::SetUp();
        // Set before the editor opens, because opening copies the world's script into the buffer.
        world().code = "#START";
        choose('n');
        ASSERT_EQ(shell()->currentEditor(), shell()->configEditor());
    }
    ConfigEditor& config() { return *dynamic_cast<ConfigEditor*>(shell()->configEditor()); }
};

TEST_F(Config, ShowsTheWorldsScriptBesideThePanel) {
    EXPECT_EQ(title(), "EDITOR : CONFIG ");
    EXPECT_EQ(display.textAt(1, 1, 6), "#START");
    EXPECT_EQ(config().codeEditor().text(), "#START");
    EXPECT_EQ(display.textAt(61, 6, 17), "Use Alt to access");
    EXPECT_EQ(display.textAt(61, 7, 17), "the above options");
    EXPECT_EQ(display.cellAt(62, 5).character, '-');
    EXPECT_EQ(display.cellAt(62, 8).character, '-');
    EXPECT_EQ(display.cellAt(79, 20).attribute, colourScheme.panel);
}

TEST_F(Config, TypedTextReachesTheWorldWhenTheFocusMovesAway) {
    type("X");
    EXPECT_EQ(config().codeEditor().text(), "X#START");
    EXPECT_EQ(world().code, "#START");  // only the buffer so far
    alt('w');                           // the World Menu takes the focus
    EXPECT_EQ(world().code, "X#START");
    // The letter goes to the World Menu and not into the script, so the stored text stays as it
    // was.
    type("b");
    EXPECT_EQ(world().code, "X#START");

    // Coming back reloads from the world, which may have changed meanwhile.
    world().code = "#CHANGED";
    choose('n');
    EXPECT_EQ(config().codeEditor().text(), "#CHANGED");
    EXPECT_EQ(display.textAt(1, 1, 8), "#CHANGED");
}

TEST_F(Config, AltSSavesTheTextJustTyped) {
    type("X");
    // Opening the save dialog takes the focus, which stores the buffer before the file is written.
    alt('s');
    type("s");  // "&save world" under the name it has
    World read;
    ASSERT_TRUE(loadWorldFile("Demo", read));
    EXPECT_EQ(read.code, "X#START");
    EXPECT_EQ(shell()->focus(), &config());
}

TEST_F(Config, LoadedWorldsScriptShowsWhenTheDialogCloses) {
    World other;
    buildDefaultWorld(other);
    other.code = "#OTHER";
    ASSERT_TRUE(saveWorldFile("Other", other));
    type("X");
    // The order matters: the X is stored into the old world as the dialog opens, the load replaces
    // that script, and the returning focus reads the new one. A store after the load would
    // overwrite "#OTHER".
    alt('l');
    enter();
    EXPECT_EQ(app->worldName, "Other");
    EXPECT_EQ(world().code, "#OTHER");
    EXPECT_EQ(config().codeEditor().text(), "#OTHER");
    EXPECT_EQ(display.textAt(1, 1, 6), "#OTHER");
}

TEST_F(Config, EscAndAltHDoNothing) {
    type("X");
    esc();
    alt('h');
    EXPECT_EQ(shell()->currentEditor(), &config());
    EXPECT_EQ(shell()->focus(), &config());
    // An extra child would be a dialog opened by one of the two keys.
    EXPECT_EQ(shell()->children().size(), 6u);
    EXPECT_EQ(config().codeEditor().text(), "X#START");
    EXPECT_EQ(world().code, "#START");  // ESC does not store here
}

TEST_F(Config, TopBarWaitsWhileTheGlyphPickerHasTheKeys) {
    display.pressCtrl('a');
    frames();
    ASSERT_TRUE(config().codeEditor().pickerOpen());
    for (char letter : {'w', 'l', 's', 'q'}) alt(letter);
    EXPECT_EQ(shell()->worldMenu(), nullptr);
    EXPECT_EQ(shell()->loadDialog(), nullptr);
    EXPECT_EQ(shell()->saveDialog(), nullptr);
    EXPECT_EQ(shell()->quitDialog(), nullptr);
    esc();
    EXPECT_FALSE(config().codeEditor().pickerOpen());
    EXPECT_EQ(shell()->focus(), &config());
    alt('w');
    EXPECT_NE(shell()->worldMenu(), nullptr);
}

}  // namespace
}  // namespace glimmor::testing_editors
