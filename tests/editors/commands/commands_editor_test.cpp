/*
 * Drives the commands editor with simulated keys on a headless screen, then checks the drawn
 * cells, the open dialogs and the world's command list. Key presses are queued and handled as
 * frames run, so a result may be read only after enough frames. Typed text stays in the code
 * editor's buffer until an event such as Alt+B stores it into the command. The tests run the
 * editor under a recorder that collects its key codes, with a temporary working directory for
 * files, or inside the full world editor. Renaming, deleting and loading must leave the buffer
 * bound to the right command or to none.
 */
#include "editors/commands/commands_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "editors/commands/command_list.h"
#include "editors/editor_context.h"
#include "editors/shell/world_editor.h"
#include "editors/shell/world_editor_fixture.h"
#include "editors/workspace.h"
#include "script/script_test_support.h"
#include "support/temp_dir.h"
#include "ui/code_editor/code_editor.h"
#include "ui/dialogs/dialog.h"
#include "ui/ui_harness.h"
#include "ui/widgets/scroll_view.h"
#include "world/builtin_kinds.h"
#include "world/resource_files.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using testing_ui::Recorder;
using testing_world::TempDir;
using testing_world::WorkingDirectory;

// The commands editor under a recorder standing in for the world editor, which
// gives it the keys and records the codes of its top bar.
class CommandsEditorTest : public ::testing::Test {
protected:
    CommandsEditorTest() {
        host->setFocus(editor);
        frames(2);
    }

    Command* add(const char* name, const char* code = "") {
        return world.commands.add(std::make_unique<Command>(name, code));
    }

    void frames(int n = 1) { display.runFrames(n); }
    void press(int scancode, int character = 0) {
        display.pressKey(scancode, character);
        frames(1);
    }
    void enter() { press(key::Enter, '\r'); }
    void alt(char letter) {
        display.pressAlt(letter);
        frames(2);
    }
    // Allows one frame for each character and one more for the last effect to show: "run" gets
    // four frames.
    void type(std::string_view text) {
        display.typeText(text);
        frames(static_cast<int>(text.size()) + 1);
    }

    // Searches the children of the dialog's panel, and gives null both when the dialog is closed
    // and when its panel holds no list. Fetch the pointer again after the dialog has closed.
    CommandList* list() const {
        Dialog* dialog = editor->switchDialog();
        if (!dialog) return nullptr;
        for (const auto& child : dialog->panel().children())
            if (auto* l = dynamic_cast<CommandList*>(child.get())) return l;
        return nullptr;
    }

    // Alt+B, then the row (0 is "(None)") and ENTER.
    void choose(int row) {
        alt('b');
        ASSERT_NE(list(), nullptr);
        // The list opens on the command being edited, so the Ups first bring the selection to row
        // 0 from wherever it is. Fifty presses suffice for lists of up to fifty commands.
        for (int i = 0; i < 50; ++i) display.pressKey(key::Up);
        for (int i = 0; i < row; ++i) display.pressKey(key::Down);
        // One frame for each queued key and one more: row 2 gives 50 Ups, 2 Downs and 53 frames.
        frames(row + 51);
        enter();
        frames(2);
    }

    // "Command Info": replaces the name in the field and closes the dialog.
    void rename(std::string_view newName) {
        alt('i');
        ASSERT_NE(editor->infoDialog(), nullptr);
        enter();  // edit the field
        // Del removes what follows the cursor, which starts before the name, so forty presses
        // clear a name of up to forty characters. Extra presses on the empty field do nothing.
        for (int i = 0; i < 40; ++i) display.pressKey(key::Del);
        frames(41);
        type(newName);
        enter();              // commit
        press(key::Esc, 27);  // close
        frames(2);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Command& c : world.commands) out.push_back(c.name);
        return out;
    }

    // Members are built in the order they are declared. The context is built from the world, the
    // clipboard and the host, and the editor from the context, so each must stand above what uses
    // it.
    HeadlessScreen display;
    Workspace workspace;
    World& world = workspace.world();
    std::string clipboard;
    Recorder* host = display.root().attach(std::make_unique<Recorder>(display));
    EditorContext context{workspace, world, clipboard, *host};
    CommandsEditor* editor = host->attach(std::make_unique<CommandsEditor>(display, context));
};

TEST_F(CommandsEditorTest, PanelShowsTitleLegendAndItsOwnKeys) {
    EXPECT_EQ(display.textAt(61, 1, 17), "EDITOR : COMMANDS");
    EXPECT_EQ(display.textAt(61, 2, 7), " N  New");
    EXPECT_EQ(display.textAt(70, 4, 9), " W  World");
    EXPECT_EQ(display.textAt(61, 6, 18), " B  Switch Command");
    EXPECT_EQ(display.textAt(61, 7, 16), " I  Command Info");
    EXPECT_EQ(display.cellAt(62, 6).attribute, colourScheme.hintKeyBg | colourScheme.hintKeyFg);
    EXPECT_EQ(display.cellAt(62, 7).attribute, colourScheme.hintKeyBgAlt | colourScheme.hintKeyFg);
    EXPECT_EQ(display.cellAt(65, 6).attribute, hintLabelAttr());
    EXPECT_EQ(display.textAt(61, 8, 17), "Use Alt to access");
    EXPECT_EQ(display.textAt(61, 9, 17), "the above options");
    EXPECT_EQ(display.textAt(62, 5, 15), std::string(15, '-'));
    EXPECT_EQ(display.textAt(62, 10, 15), std::string(15, '-'));
    EXPECT_EQ(editor->currentName(), "(None)");
    EXPECT_EQ(editor->codeEditor(), nullptr);
}

TEST_F(CommandsEditorTest, AltKeysOfTheTopBarGoToTheWorldEditor) {
    const std::pair<char, int> cases[] = {{'w', 10}, {'n', 11}, {'l', 12}, {'s', 14}, {'q', 16}};
    for (const auto& [letter, code] : cases) {
        host->codes.clear();
        alt(letter);
        EXPECT_EQ(host->codes, std::vector<int>{code}) << letter;
    }
    // Alt+H has no command, and Alt+I does nothing while no command is chosen.
    host->codes.clear();
    alt('h');
    alt('i');
    EXPECT_TRUE(host->codes.empty());
    EXPECT_EQ(editor->infoDialog(), nullptr);
}

TEST_F(CommandsEditorTest, ChosenCommandIsEditedAndItsCodeSurvivesReopening) {
    add("first", "'one");
    add("second");
    choose(1);
    ASSERT_NE(editor->codeEditor(), nullptr);
    EXPECT_EQ(editor->currentName(), "first");
    EXPECT_EQ(editor->codeEditor()->text(), "'one");
    EXPECT_EQ(display.textAt(1, 1, 4), "'one");

    press(key::End);
    type(" two");
    alt('b');  // stores the text into the command
    EXPECT_EQ(world.commands.find("first")->code, "'one two");
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->selectedName(), "first") << "the list opens on the command being edited";
    enter();
    frames(2);
    ASSERT_NE(editor->codeEditor(), nullptr);
    EXPECT_EQ(editor->codeEditor()->text(), "'one two");

    // Another command: the first keeps its text, the editor shows the other's.
    type("x");
    choose(2);
    // The x stands in front because reopening put the cursor back at the start. Choosing through
    // the list stores the buffer first, since choose() begins with Alt+B, and only then shows the
    // other command.
    EXPECT_EQ(world.commands.find("first")->code, "x'one two");
    EXPECT_EQ(editor->currentName(), "second");
    EXPECT_EQ(editor->codeEditor()->text(), "");

    // "(None)" leaves the view empty.
    choose(0);
    EXPECT_EQ(editor->codeEditor(), nullptr);
    EXPECT_EQ(editor->currentName(), "(None)");
    EXPECT_EQ(display.textAt(1, 1, 3), "   ");
}

TEST_F(CommandsEditorTest, EscDoesNothing) {
    add("first", "#GO n");
    choose(1);
    host->codes.clear();
    for (int i = 0; i < 3; ++i) press(key::Esc, 27);
    frames(2);
    ASSERT_NE(editor->codeEditor(), nullptr);
    EXPECT_EQ(editor->codeEditor()->text(), "#GO n");
    EXPECT_EQ(editor->focus(), nullptr);
    EXPECT_TRUE(host->codes.empty());
    EXPECT_EQ(display.textAt(61, 1, 17), "EDITOR : COMMANDS");
}

TEST_F(CommandsEditorTest, InsertUnderNoneAddsAtTheTopAndItCanBeEdited) {
    add("old");
    alt('b');
    press(key::Up);
    press(key::Insert);
    ASSERT_NE(list()->insertDialog(), nullptr);
    const std::string defaultName = list()->itemName();
    // rfind with position 0 matches only at the start, so this tests for a prefix and leaves open
    // what follows "Command".
    EXPECT_EQ(defaultName.rfind("Command", 0), 0u) << defaultName;
    type("i");
    frames(2);
    // Inserting under "(None)" puts the new command before "old", while inserting under a command
    // puts it right after that one.
    EXPECT_EQ(names(), (std::vector<std::string>{defaultName, "old"}));
    // The new command is the selected row: ENTER opens it.
    enter();
    frames(2);
    EXPECT_EQ(editor->currentName(), defaultName);
    ASSERT_NE(editor->codeEditor(), nullptr);
}

TEST_F(CommandsEditorTest, RenamedCommandCompilesAsACall) {
    Command* command = add("first");
    choose(1);
    // Before the rename no command is called "run", so the same text compiles to an ordinary send.
    // This is the contrast for the check after the rename.
    EXPECT_EQ(testing_script::compileText("#run", world).root().child(0)->child(0)->kind, NodeKind::Send);
    rename("run");
    EXPECT_EQ(editor->infoDialog(), nullptr);
    EXPECT_EQ(command->name, "run");
    EXPECT_EQ(editor->currentName(), "run");
    EXPECT_EQ(world.commands.find("RUN"), command);
    EXPECT_EQ(world.commands.find("first"), nullptr);
    const auto compiled = testing_script::compileText("#run", world);
    EXPECT_EQ(testing_script::nodeAt(compiled.root(), {0, 0})->kind, NodeKind::CommandCall);

    // The code editor knows the new name at once.
    type("#run");
    const CodeEditor& code = *editor->codeEditor();
    ASSERT_TRUE(code.marks().holds(0));
    EXPECT_EQ(code.marks().kindAt(0), NodeKind::CommandCall);
}

TEST_F(CommandsEditorTest, RenameToAnotherCommandsNameIsRefused) {
    Command* first = add("first");
    Command* other = add("Other");
    choose(1);
    rename("OTHER");
    EXPECT_EQ(first->name, "first");
    EXPECT_EQ(editor->currentName(), "first");
    EXPECT_EQ(world.commands.find("first"), first);
    EXPECT_EQ(world.commands.find("other"), other);
    EXPECT_EQ(world.commands.names().size(), 2u);
    // The editor stays on its command.
    type("x");
    // Alt+B stores the buffer, which shows which command the editor is still bound to: the x must
    // land in "first" and leave the other empty.
    alt('b');
    EXPECT_EQ(first->code, "x");
    EXPECT_EQ(other->code, "");
}

TEST_F(CommandsEditorTest, DeletingTheEditedCommandDropsTheEditor) {
    add("keep", "'kept");
    add("doomed", "'old text");
    choose(2);
    type("more ");
    alt('b');
    press(key::Del);
    ASSERT_NE(list()->deleteDialog(), nullptr);
    type("y");
    frames(2);
    EXPECT_EQ(names(), std::vector<std::string>{"keep"});
    // The editor must let go of the command as it is deleted; a later store would otherwise write
    // to an object that is gone.
    EXPECT_EQ(editor->codeEditor(), nullptr);
    EXPECT_EQ(editor->currentName(), "(None)");

    // A new command of the same name starts empty: nothing of the old text reaches it.
    press(key::Insert);
    enter();
    for (int i = 0; i < 20; ++i) display.pressKey(key::Del);
    frames(21);
    type("doomed");
    enter();
    type("i");
    frames(2);
    ASSERT_EQ(names(), (std::vector<std::string>{"keep", "doomed"}));
    press(key::Esc, 27);
    frames(2);
    EXPECT_EQ(editor->switchDialog(), nullptr);
    alt('i');
    EXPECT_EQ(editor->infoDialog(), nullptr) << "no command is being edited";
    // Opening the list is a point where the editor stores its buffer. With nothing edited it must
    // store nothing, neither into the new command of the old name nor into "keep".
    alt('b');
    press(key::Esc, 27);
    frames(2);
    EXPECT_EQ(world.commands.find("doomed")->code, "");
    EXPECT_EQ(world.commands.find("keep")->code, "'kept");
}

TEST_F(CommandsEditorTest, LoadedWorldRebindsToTheCommandOfTheSameNameOrDropsTheEditor) {
    add("shared", "'before");
    choose(1);
    // Typed but not stored: this text belongs to the old world and must not turn up in the loaded
    // one.
    type("typed ");
    // Another world replaces this one's content, as Load World does, and the world
    // editor then tells its editors.
    {
        World loaded;
        // Placed first, so "SHARED" sits in the second place and would be missed by a lookup by
        // position. Its capitals show that the name is matched without regard to case.
        loaded.commands.add(std::make_unique<Command>("other", "'other"));
        loaded.commands.add(std::make_unique<Command>("SHARED", "'after"));
        world.takeContentFrom(loaded);
    }
    // Has to follow the replacement, since the editor looks for its command's name among the
    // commands the world holds now.
    editor->worldReplaced();
    frames(2);
    ASSERT_NE(editor->codeEditor(), nullptr);
    EXPECT_EQ(editor->codeEditor()->text(), "'after");
    // The cursor stays where it was, at the end of this shorter text.
    type("x");
    alt('b');
    // "typed " had left the cursor at position 6, and "'after" is 6 characters long, so the x goes
    // to its end.
    EXPECT_EQ(world.commands.find("shared")->code, "'afterx");
    press(key::Esc, 27);
    frames(2);

    // A world without it: the editor goes before anything touches the old text.
    {
        World loaded;
        loaded.commands.add(std::make_unique<Command>("other", "'other"));
        world.takeContentFrom(loaded);
    }
    editor->worldReplaced();
    host->setFocus(nullptr);  // the load dialog took the focus and gives it back
    host->setFocus(editor);
    frames(2);
    EXPECT_EQ(editor->codeEditor(), nullptr);
    EXPECT_EQ(editor->currentName(), "(None)");
    EXPECT_EQ(world.commands.find("other")->code, "'other");
}

TEST_F(CommandsEditorTest, OwnKeysWaitWhileTheGlyphPickerHasThem) {
    add("first", "'text");
    choose(1);
    display.pressCtrl('a');
    frames(2);
    ASSERT_TRUE(editor->codeEditor()->pickerOpen());
    ASSERT_NE(display.screenText().find("Insert Ascii"), std::string::npos);
    host->codes.clear();
    // b and i are the editor's own keys, the rest belong to the top bar; while the picker is open
    // neither group may act.
    for (char letter : {'b', 'i', 'w', 's', 'q'}) alt(letter);
    EXPECT_EQ(editor->switchDialog(), nullptr) << "Switch Commands must not open over the picker";
    EXPECT_EQ(editor->infoDialog(), nullptr);
    EXPECT_TRUE(host->codes.empty());

    // One ESC closes the picker and nothing else.
    press(key::Esc, 27);
    frames(2);
    ASSERT_NE(editor->codeEditor(), nullptr);
    EXPECT_FALSE(editor->codeEditor()->pickerOpen());
    EXPECT_EQ(display.screenText().find("Insert Ascii"), std::string::npos);
    EXPECT_EQ(editor->codeEditor()->text(), "'text");
    EXPECT_EQ(display.textAt(61, 1, 17), "EDITOR : COMMANDS");

    // The keys are the editor's again.
    alt('b');
    EXPECT_NE(editor->switchDialog(), nullptr);
}

class CommandFilesTest : public CommandsEditorTest {
protected:
    // tmp is declared first and so destroyed last: cwd is gone before the directory it points to.
    // Relative paths such as resources/ then lie inside tmp.
    TempDir tmp;
    WorkingDirectory cwd{tmp.path()};
};

TEST_F(CommandFilesTest, ExportWritesTheCodeAndImportAddsACommandAfterTheSelection) {
    add("first", "#GO n\n'done");
    add("last");
    choose(1);
    alt('b');
    type("s");
    ASSERT_NE(list()->saveDialog(), nullptr);
    EXPECT_EQ(list()->itemName(), "first");
    type("s");  // "&save command"
    frames(2);
    EXPECT_EQ(list()->saveDialog(), nullptr);
    const auto written = testing_world::fileContent(tmp.path() / "resources" / "first.gcode");
    EXPECT_EQ(written, encodeCode("#GO n\n'done"));

    ResourceStream stream(ResourceKind::Code);
    ASSERT_TRUE(writeCodeFile(stream, "imported", "'from a file"));
    type("l");
    ASSERT_NE(list()->loadDialog(), nullptr);
    EXPECT_NE(display.screenText().find("COMMANDS"), std::string::npos);
    press(key::Down);  // "first", "imported"
    enter();
    frames(3);
    EXPECT_EQ(list()->loadDialog(), nullptr);
    // The import goes after the selected "first" and not to the end of the list.
    ASSERT_EQ(names(), (std::vector<std::string>{"first", "imported", "last"}));
    EXPECT_EQ(world.commands.find("imported")->code, "'from a file");

    // A file named like a command changes nothing.
    world.commands.find("first")->code = "'changed";
    // The file still holds the code exported earlier, so an import that overwrote the command
    // would bring that back in place of "'changed".
    type("l");
    enter();  // "first"
    frames(3);
    EXPECT_EQ(names().size(), 3u);
    EXPECT_EQ(world.commands.find("first")->code, "'changed");
}

TEST_F(CommandFilesTest, ExportNameLeavingTheResourcesFolderIsRefused) {
    add("first", "'secret");
    choose(1);
    alt('b');
    type("s");
    ASSERT_NE(list()->saveDialog(), nullptr);
    enter();  // edit the name: the cursor starts before it
    type("../");
    enter();  // commit "../first"
    press(key::Down);
    enter();  // "&save command"
    frames(3);
    EXPECT_EQ(list()->saveDialog(), nullptr);
    EXPECT_EQ(list()->itemName(), "../first");
    // "../first" inside resources/ would lead to tmp itself, so that is where a stray file would
    // appear, with or without the extension.
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "first.gcode"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "first"));
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path() / "resources"));
}

}  // namespace
}  // namespace glimmor

namespace glimmor {
namespace {

// The commands editor inside the real world editor: Load World with a command open.
TEST(CommandsEditorInWorldEditor, LoadWorldWhileEditingShowsTheLoadedCommand) {
    TempDir tmp;
    WorkingDirectory cwd(tmp.path());
    HeadlessScreen display;
    Workspace workspace;
    World& world = workspace.world();
    std::string& worldName = workspace.name();
    worldName = "test";
    world.commands.add(std::make_unique<Command>("shared", "'on disk"));
    // The file is written first and the command changed afterwards, which leaves the same name
    // with two different texts: one on disk, one in memory.
    ASSERT_TRUE(saveWorldFile("other", world));
    world.commands.find("shared")->code = "'in memory";
    std::string clipboard;
    auto* host = display.root().attach(std::make_unique<Recorder>(display));
    EditorContext context{workspace, world, clipboard, *host};
    auto* shell = host->attach(std::make_unique<WorldEditor>(display, context));
    host->setFocus(shell);
    display.runFrames(2);

    auto frames = [&](int n) { display.runFrames(n); };
    // All the keys are queued before any frame runs: Alt+W and c go through the World Menu to the
    // commands editor, then Alt+B, Down and ENTER open "shared". Ten frames leave room for the
    // five keys and the redraw.
    display.pressAlt('w');
    display.typeText("c");
    display.pressAlt('b');
    display.pressKey(key::Down);
    display.pressKey(key::Enter, '\r');
    frames(10);
    ASSERT_NE(display.screenText().find("EDITOR : COMMANDS"), std::string::npos);
    ASSERT_NE(display.screenText().find("'in memory"), std::string::npos);
    display.typeText("x");
    display.pressAlt('l');
    display.pressKey(key::Enter, '\r');  // "other", the only world in games/
    frames(10);
    EXPECT_EQ(worldName, "other");
    EXPECT_NE(display.screenText().find("'on disk"), std::string::npos);
    EXPECT_EQ(display.screenText().find("'in memory"), std::string::npos);
    // What the editor stores now goes into the loaded world's command.
    display.pressAlt('b');
    display.pressKey(key::Esc, 27);
    frames(6);
    EXPECT_EQ(world.commands.find("shared")->code, "'on disk");
}

}  // namespace
}  // namespace glimmor

namespace glimmor::testing_editors {
namespace {

// The commands editor in the application's world editor, on a chosen command.
class CommandsInShell : public WorldEditorTest {
protected:
    // The base SetUp must run first, as the world, the shell and the keys used below come from it.
    // The command is left open with "typed " in front of "'old" in the buffer and not yet stored.
    void SetUp() override {
        WorldEditorTest::SetUp();
        world().commands.add(std::make_unique<Command>("doomed", "'old"));
        choose('c');
        alt('b');
        press(key::Down);
        enter();
        ASSERT_NE(commands().codeEditor(), nullptr);
        type("typed ");
    }
    CommandsEditor& commands() { return *dynamic_cast<CommandsEditor*>(shell()->commandsEditor()); }

    // Everything that stores into or reloads from the edited command: Command Info,
    // Switch Commands, leaving the screen and coming back.
    void touchTheEditor() {
        alt('i');
        if (commands().infoDialog()) esc();
        alt('b');
        esc();
        choose('b');
        choose('c');
    }
};

TEST_F(CommandsInShell, LoadWorldLetsGoOfTheOldWorldsCommand) {
    World other;
    buildDefaultWorld(other);
    other.commands.add(std::make_unique<Command>("kept", "'on disk"));
    ASSERT_TRUE(saveWorldFile("Other", other));
    alt('l');
    enter();  // "Other", the only world in games/
    ASSERT_EQ(app->worldName, "Other");
    EXPECT_EQ(commands().codeEditor(), nullptr);
    EXPECT_EQ(commands().currentName(), "(None)");
    // Under AddressSanitizer, any pointer kept into the old world's command fails here.
    touchTheEditor();
    EXPECT_EQ(commands().infoDialog(), nullptr);
    EXPECT_EQ(world().commands.find("doomed"), nullptr);
    EXPECT_EQ(world().commands.find("kept")->code, "'on disk");
}

TEST_F(CommandsInShell, DamagedWorldFileKeepsTheCommandBeingEdited) {
    World good;
    buildDefaultWorld(good);
    // Same name, different code: if part of the damaged file were taken over, the command's text
    // or address would change.
    good.commands.add(std::make_unique<Command>("doomed", "'from the file"));
    auto bytes = encodeWorld(good);
    bytes.resize(bytes.size() / 2);  // ends inside a record
    std::filesystem::create_directories(dir.path() / "games");
    testing_world::writeRaw(gameFile("Broken"), bytes);
    // Kept to compare addresses: an equal command in a new object would not do, since the editor
    // still refers to the old one.
    const Command* before = world().commands.find("doomed");
    alt('l');
    enter();
    EXPECT_EQ(app->worldName, "Demo");
    EXPECT_EQ(world().commands.find("doomed"), before);
    ASSERT_NE(commands().codeEditor(), nullptr);
    EXPECT_EQ(commands().currentName(), "doomed");
    touchTheEditor();
    // Nothing was loaded, so storing goes on as usual and puts "typed " in front of "'old".
    EXPECT_EQ(world().commands.find("doomed")->code, "typed 'old");
}

}  // namespace
}  // namespace glimmor::testing_editors
