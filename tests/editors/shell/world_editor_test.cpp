/*
 * Drives the world editor shell on a headless screen with keys and posted messages, then checks
 * what is drawn, which widget has the focus and what reached the disk. In the fixture cases a key
 * opens a dialog, another key or a typed name answers it, and the outcome is read from the shell's
 * children, the world in memory and the games folder. The dialog getters give null while their
 * dialog is closed, so they double as open or closed checks. A completed quit makes shell() null,
 * so a test must not use the shell after one. The final case builds its own shell over a replaced
 * file reader.
 */
#include "editors/shell/world_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <vector>

#include "display/colour_scheme.h"
#include "editors/commands/commands_editor.h"
#include "editors/editor_context.h"
#include "editors/shell/world_editor_fixture.h"
#include "editors/workspace.h"
#include "support/screen_expect.h"
#include "support/small_disk.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/ui_harness.h"
#include "world/builtin_kinds.h"

namespace glimmor::testing_editors {
namespace {

using Shell = WorldEditorTest;

// Exactly one editor is visible, and it is the current one and the shell's focus.
void expectOnlyCurrentShown(WorldEditor& shell) {
    // The count is needed beside the comparison in the loop: if the current editor were none of
    // the six and all were hidden, every comparison would hold, and only the count of 0 would
    // fail.
    int shown = 0;
    for (Widget* editor : {shell.boardEditor(), shell.commandsEditor(), shell.configEditor(),
                           shell.charsetEditor(), shell.objectTypeEditor(), shell.trackerEditor()}) {
        shown += editor->visible ? 1 : 0;
        EXPECT_EQ(editor->visible, editor == shell.currentEditor());
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shell.focus(), shell.currentEditor());
}

// Looks at direct children of the shell only and wants the exact title, so a dialog that an editor
// has opened inside itself is not counted.
int dialogsTitled(const Widget& shell, const std::string& title) {
    int n = 0;
    for (const auto& child : shell.children())
        if (auto* d = dynamic_cast<const Dialog*>(child.get()); d && d->title() == title) ++n;
    return n;
}

TEST_F(Shell, OpensOnTheBoardEditorWithTheSixEditorsInOrder) {
    WorldEditor& s = *shell();
    const std::vector<Widget*> order = {s.boardEditor(),   s.commandsEditor(),   s.configEditor(),
                                        s.charsetEditor(), s.objectTypeEditor(), s.trackerEditor()};
    // Stops here on a wrong size, because the loop below indexes the children by the positions of
    // order. Exactly six children also means that no dialog is attached at the start.
    ASSERT_EQ(s.children().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(s.children()[i].get(), order[i]) << i;
    EXPECT_EQ(s.currentEditor(), s.boardEditor());
    expectOnlyCurrentShown(s);
    EXPECT_EQ(title(), "EDITOR : BOARDS ");
    // Column 61 is the blank before "N". Ten columns on, at 71, stands the "H" key, so cell 70
    // below is the blank that opens the second key box, 74 is the first letter of "Help" and 65
    // the first letter of "New".
    EXPECT_EQ(display.textAt(61, 2, 17), " N  New   H  Help");
    EXPECT_EQ(display.textAt(61, 4, 18), " S  Save  W  World");
    EXPECT_EQ(display.textAt(61, 6, 17), " B  Switch Boards");
    // Keys on two backgrounds, "Help" the one highlighted label.
    EXPECT_EQ(display.cellAt(61, 2).attribute, colourScheme.hintKeyBg | colourScheme.hintKeyFg);
    EXPECT_EQ(display.cellAt(70, 2).attribute, colourScheme.hintKeyBgAlt | colourScheme.hintKeyFg);
    // The two backgrounds also swap from one row to the next: the first key box of row 2 has the
    // plain one, that of row 3 the alternate one.
    EXPECT_EQ(display.cellAt(61, 3).attribute, colourScheme.hintKeyBgAlt | colourScheme.hintKeyFg);
    EXPECT_EQ(display.cellAt(74, 2).attribute, hintLabelAttr(true));
    EXPECT_EQ(display.cellAt(65, 2).attribute, hintLabelAttr(false));
    EXPECT_EQ(display.cellAt(65, 6).attribute, hintLabelAttr(false));
}

// The editor is held as a pointer to a getter and not as a widget, so each row asks the shell for
// its editor after the switch has happened.
struct Switch {
    char accelerator;
    const char* title;
    Widget* (WorldEditor::*editor)() const;
};

TEST_F(Shell, WorldMenuSwitchesToEveryEditorAndBack) {
    // "co&nfig" (25) and "char&set" (24) lie in the other order of their codes.
    const Switch table[] = {
        {'n', "EDITOR : CONFIG", &WorldEditor::configEditor},
        {'s', "EDITOR : CHARSET", &WorldEditor::charsetEditor},
        {'o', "EDITOR : OBJECTS", &WorldEditor::objectTypeEditor},
        {'c', "EDITOR : COMMANDS", &WorldEditor::commandsEditor},
        {'t', "EDITOR : TRACKER", &WorldEditor::trackerEditor},
        {'s', "EDITOR : CHARSET", &WorldEditor::charsetEditor},
        {'b', "EDITOR : BOARDS", &WorldEditor::boardEditor},
    };
    // Each row starts from the editor the row before left open, so the order of the table is part
    // of the test: the charset editor is reached once from the config editor and once from the
    // tracker, and the last row goes back to where the shell began.
    for (const Switch& row : table) {
        SCOPED_TRACE(row.title);
        choose(row.accelerator);
        WorldEditor& s = *shell();
        EXPECT_EQ(s.currentEditor(), (s.*row.editor)());
        EXPECT_EQ(s.worldMenu(), nullptr);
        expectOnlyCurrentShown(s);
        // Only as many characters as the title has are compared, since the 18 columns read also
        // hold the padding behind it.
        EXPECT_EQ(display.textAt(61, 1, 18).substr(0, std::string(row.title).size()), row.title);
    }
}

TEST_F(Shell, WorldMenuOpensOnceAndEscReturnsToTheEditor) {
    alt('w');
    alt('w');
    EXPECT_EQ(dialogsTitled(*shell(), "World Menu"), 1);
    // The editors post the code again while a menu is open: still one.
    shell()->post(Message(OpenWorldMenu));
    shell()->post(Message(OpenWorldMenu));
    // Runs frames before counting, so that the posted codes have been delivered; a count taken at
    // once could pass just because they were still waiting.
    frames();
    EXPECT_EQ(dialogsTitled(*shell(), "World Menu"), 1);
    ASSERT_NE(shell()->worldMenu(), nullptr);
    EXPECT_EQ(shell()->focus(), shell()->worldMenu());
    EXPECT_NE(display.screenText().find("Show/Hide Dialog"), std::string::npos);

    esc();
    EXPECT_EQ(shell()->worldMenu(), nullptr);
    EXPECT_EQ(dialogsTitled(*shell(), "World Menu"), 0);
    EXPECT_EQ(shell()->currentEditor(), shell()->boardEditor());
    expectOnlyCurrentShown(*shell());
}

TEST_F(Shell, EachEditorTakesItsOwnKeysForTheWorldMenu) {
    struct Row {
        char editor;
        bool altOpens;
        bool letterOpens;
    };
    // The board and object screens take both; the charset screen only the letter.
    const Row table[] = {{'b', true, true},  {'o', true, true},  {'c', true, false},
                         {'n', true, false}, {'s', false, true}, {'t', true, false}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.editor);
        choose(row.editor);
        Widget* editor = shell()->currentEditor();
        alt('w');
        EXPECT_EQ(shell()->worldMenu() != nullptr, row.altOpens);
        // A menu opened by Alt+W has to be closed before the plain letter is tried, or the second
        // check would see the first menu and pass for the wrong key.
        if (shell()->worldMenu()) esc();
        type("w");
        EXPECT_EQ(shell()->worldMenu() != nullptr, row.letterOpens);
        if (shell()->worldMenu()) esc();
        EXPECT_EQ(shell()->currentEditor(), editor);
    }
}

// The whole screen text is compared, so even a changed hint or cell would fail, and six children
// mean that no dialog was attached. The charset editor is not among the editors tried.
TEST_F(Shell, AltNDoesNothingInAnyEditor) {
    for (char accelerator : {'b', 'o', 'c', 'n', 't'}) {
        choose(accelerator);
        Widget* before = shell()->currentEditor();
        const std::string screen = display.screenText();
        alt('n');
        EXPECT_EQ(shell()->currentEditor(), before);
        EXPECT_EQ(shell()->children().size(), 6u);
        EXPECT_EQ(display.screenText(), screen) << accelerator;
    }
}

TEST_F(Shell, SavedWorldComesBackThroughLoadWorld) {
    world().code = "#END";
    alt('s');
    ASSERT_NE(shell()->saveDialog(), nullptr);
    saveAs("Mine");
    EXPECT_EQ(shell()->saveDialog(), nullptr);
    EXPECT_EQ(app->worldName, "Mine");
    ASSERT_TRUE(std::filesystem::exists(gameFile("Mine")));
    World read;
    // Reads into a separate World, so the comparison sees what the file holds and not what is
    // still in memory.
    ASSERT_TRUE(loadWorldFile("Mine", read));
    EXPECT_EQ(read.code, "#END");
    EXPECT_EQ(shell()->focus(), shell()->boardEditor());

    // Another world on disk, loaded while the tracker is current.
    World other;
    buildDefaultWorld(other);
    auto track = std::make_unique<Track>();
    track->name = "Overture";
    ASSERT_NE(other.tracks.add(std::move(track)), nullptr);
    other.code = "#OTHER";
    ASSERT_TRUE(saveWorldFile("Other", other));
    choose('t');
    // The open world must lack this track beforehand; otherwise finding it after the load would
    // prove nothing.
    ASSERT_EQ(world().tracks.find("Overture"), nullptr);
    alt('l');
    ASSERT_NE(shell()->loadDialog(), nullptr);
    press(key::Down);  // "Mine", then "Other"
    enter();
    EXPECT_EQ(shell()->loadDialog(), nullptr);
    EXPECT_EQ(app->worldName, "Other");
    EXPECT_EQ(world().code, "#OTHER");
    // Loading replaces the world but not the place in the shell: the tracker was current before
    // and has to stay so, with its title still drawn.
    EXPECT_EQ(shell()->currentEditor(), shell()->trackerEditor());
    expectOnlyCurrentShown(*shell());
    EXPECT_NE(world().tracks.find("Overture"), nullptr);
    EXPECT_EQ(title(), "EDITOR : TRACKER");
}

// Half of a valid encoding is a file that starts well and then breaks off, so a loader that filled
// the open world as it read would leave it partly replaced. Name, code and board count together
// show that nothing was taken over.
TEST_F(Shell, DamagedWorldFileChangesNothing) {
    std::filesystem::create_directories(dir.path() / "games");
    World good;
    buildDefaultWorld(good);
    auto bytes = encodeWorld(good);
    bytes.resize(bytes.size() / 2);  // ends inside a record
    testing_world::writeRaw(gameFile("Broken"), bytes);
    world().code = "#KEEP";
    const int boards = world().boards.count();

    alt('l');
    enter();
    EXPECT_EQ(shell()->loadDialog(), nullptr);
    testing_ui::expectNotice(driver, "Could not load games/Broken.gworld: it is not a complete world file.");
    EXPECT_EQ(app->worldName, "Demo");
    EXPECT_EQ(world().code, "#KEEP");
    EXPECT_EQ(world().boards.count(), boards);
    EXPECT_EQ(shell()->currentEditor(), shell()->boardEditor());
    expectOnlyCurrentShown(*shell());
    // And the editor keeps going.
    alt('w');
    EXPECT_NE(shell()->worldMenu(), nullptr);
}

// The file gets the name of the open world, "Demo", because that is the file the revert reads.
// Memory and file hold different code, so the last check tells which of them survived the quit.
TEST_F(Shell, QuitWithoutSavingRevertsTheWorldToItsFile) {
    World onDisk;
    buildDefaultWorld(onDisk);
    onDisk.code = "#ON DISK";
    ASSERT_TRUE(saveWorldFile("Demo", onDisk));
    world().code = "#TYPED";
    alt('q');
    ASSERT_NE(shell()->quitDialog(), nullptr);
    EXPECT_EQ(shell()->quitDialog()->title(), "Do you wish to save?");
    type("n");
    EXPECT_EQ(shell(), nullptr);
    EXPECT_NE(display.screenText().find("Pick a command:"), std::string::npos);
    EXPECT_EQ(world().code, "#ON DISK");
}

TEST_F(Shell, QuitYesThenEscStaysUnsaved) {
    world().code = "#TYPED";
    alt('q');
    type("y");
    EXPECT_EQ(shell()->quitDialog(), nullptr);
    ASSERT_NE(shell()->saveDialog(), nullptr);
    esc();
    ASSERT_NE(shell(), nullptr);
    EXPECT_EQ(shell()->saveDialog(), nullptr);
    EXPECT_EQ(shell()->focus(), shell()->boardEditor());
    // The world was never saved under its name, so a file here could only come from the cancelled
    // dialog.
    EXPECT_FALSE(std::filesystem::exists(gameFile("Demo")));
    EXPECT_EQ(world().code, "#TYPED");
    // Esc on the question itself stays as well.
    alt('q');
    esc();
    EXPECT_EQ(shell()->quitDialog(), nullptr);
    EXPECT_EQ(shell()->focus(), shell()->boardEditor());
}

TEST_F(Shell, QuitYesSavesThenReturnsToTheMenu) {
    world().code = "#TYPED";
    alt('q');
    type("y");
    // Accepts the save dialog with the name it offers, which is why the file is read back as
    // "Demo" below.
    type("s");
    EXPECT_EQ(shell(), nullptr);
    World read;
    ASSERT_TRUE(loadWorldFile("Demo", read));
    EXPECT_EQ(read.code, "#TYPED");
    EXPECT_EQ(world().code, "#TYPED");
}

// Tries each name twice, through a plain save and through the save that a quit asks for. In both
// the dialog closes, the notice gives the reason and the world keeps its old name, but the second
// must also call off the quit.
TEST_F(Shell, NameThatLeavesTheGamesFolderIsRefused) {
    world().code = "#TYPED";
    for (const char* name : {"../evil", "sub/evil", ".."}) {
        SCOPED_TRACE(name);
        alt('s');
        saveAs(name);
        EXPECT_EQ(shell()->saveDialog(), nullptr);
        testing_ui::expectNotice(driver, saveFailure(name, kRefusedNameReason));
        EXPECT_EQ(app->worldName, "Demo");
        // Quitting through a refused save stays in the editor with the world as it is.
        alt('q');
        type("y");
        saveAs(name);
        testing_ui::expectNotice(driver, saveFailure(name, kRefusedNameReason));
        ASSERT_NE(shell(), nullptr);
        EXPECT_EQ(shell()->focus(), shell()->boardEditor());
        EXPECT_EQ(app->worldName, "Demo");
    }
    EXPECT_EQ(world().code, "#TYPED");
    // This is where "../evil" would land: games/../evil.gworld is evil.gworld beside the games
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "evil.gworld"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "games" / "sub"));
    // Nothing at all was written into the games folder.
    if (std::filesystem::exists(dir.path() / "games")) {
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "games"));
    }
}

TEST_F(Shell, AFullDiskIsToldAndTheQuitStaysInTheEditor) {
    // The disk holds 2 << 20 = 2097152 bytes and the code set below is 3 << 20 = 3145728
    // characters, so the save must run out of room, while the small world written first fits.
    testing_world::SmallDisk disk(dir.path() / "games", 2 << 20);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(saveWorldFile("Big", world()));
    // Keeps the bytes of the good save. After each failed save the file must still equal them, so
    // a failure may not truncate or partly overwrite the older file.
    const auto onDisk = testing_world::fileContent(gameFile("Big"));
    app->worldName = "Big";
    // More than the 2 MB disk holds.
    world().code = std::string(3 << 20, 'x');

    alt('s');
    saveAs("Big");
    testing_ui::expectNotice(driver, "Could not save games/Big.gworld: the disk is full.");
    EXPECT_EQ(testing_world::fileContent(gameFile("Big")), onDisk);
    // One entry means that only Big.gworld remains in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path()), {}), 1)
        << "a temporary file is left";

    // "Do you wish to save?" yes, and the save fails again: the editor stays, told so.
    alt('q');
    type("y");
    saveAs("Big");
    ASSERT_NE(shell(), nullptr);
    testing_ui::expectNotice(driver, "Could not save games/Big.gworld: the disk is full.");
    EXPECT_EQ(shell()->focus(), shell()->boardEditor());
    EXPECT_EQ(world().code.size(), std::size_t{3} << 20);
    EXPECT_EQ(testing_world::fileContent(gameFile("Big")), onDisk);
}

// Load World over files that are no worlds to read: each is refused at once with the
// reason, and the world, its name and the editor stay as they were.
TEST_F(Shell, HostileWorldFilesAreRefusedWithoutWaiting) {
    std::filesystem::create_directories(dir.path() / "games");
    world().code = "#KEEP";
    // The encoding serves as a fingerprint of the world: comparing it after each refusal covers
    // everything that a world file stores, not just the code.
    const auto before = encodeWorld(world());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"Fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"Huge",
         [](const std::filesystem::path& p) {
             // The file has to exist first, since resize_file only changes the length of an
             // existing one. It then grows to 64 GB without its content being written here, far
             // over the limit of 256 MB that the notice names.
             testing_world::writeRaw(p, {});
             std::filesystem::resize_file(p, std::uintmax_t{64} << 30);
         },
         "the file is larger than 256 MB"},
        {"Zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder for each case, so the file just made is the only one offered and a
        // single ENTER picks it.
        std::filesystem::remove_all(dir.path() / "games");
        std::filesystem::create_directories(dir.path() / "games");
        c.make(gameFile(c.name));
        alt('l');
        ASSERT_NE(shell()->loadDialog(), nullptr);
        enter();
        testing_ui::expectNotice(driver, loadFailure("games/" + std::string(c.name) + ".gworld", c.why));
        EXPECT_EQ(app->worldName, "Demo");
        EXPECT_EQ(encodeWorld(world()), before);
        EXPECT_EQ(shell()->focus(), shell()->boardEditor());
    }
}

TEST_F(Shell, EveryMessageIsHandledAndStrayResultsAreIgnored) {
    Message other(99);
    EXPECT_TRUE(shell()->onMessage(display, other));
    // A switch code with no menu open (no dialog argument) does not switch.
    shell()->post(Message(ShowTracks));
    // Without a menu or a question open, neither code may act: the shell must still exist and
    // still show the board editor.
    shell()->post(Message(QuitWithoutSaving));
    frames();
    ASSERT_NE(shell(), nullptr);
    EXPECT_EQ(shell()->currentEditor(), shell()->boardEditor());
}

// The shell over files that only record what is asked: the chosen file is read
// once, by the workspace, and only a load that succeeded reaches the editors.
TEST(ShellLoad, ChosenWorldIsReadOnceAndOnlyASuccessReachesTheEditors) {
    testing_world::TempDir tmp;
    // The games folder is found relative to the working directory, so the save below and the load
    // dialog both work inside the temporary folder.
    testing_world::WorkingDirectory cwd(tmp.path());
    World onDisk;
    buildDefaultWorld(onDisk);
    ASSERT_TRUE(saveWorldFile("Other", onDisk));
    for (bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds ? "loaded" : "refused");
        HeadlessScreen display;
        std::vector<std::string> asked;
        WorkspaceFiles files = realFiles();
        files.read = [&](const std::filesystem::path& path,
                         std::string*) -> std::optional<std::vector<std::uint8_t>> {
            // Reads outside the games folder are turned away unrecorded, so asked holds nothing
            // but the world files.
            if (path.parent_path().filename() != "games") return std::nullopt;
            asked.push_back(path.stem().string());
            // A load replaces every record, so what the editors held is gone.
            if (succeeds) return encodeWorld(World{});
            return std::nullopt;
        };
        Workspace workspace(files);
        World& world = workspace.world();
        // Gives the commands editor one entry to open. Its code editor, opened by the keys below,
        // is the thing that has to vanish when the world is replaced and survive when the load is
        // refused.
        world.commands.add(std::make_unique<Command>("mine", "'x"));
        std::string& worldName = workspace.name();
        std::string clipboard;
        auto* host = display.root().attach(std::make_unique<testing_ui::Recorder>(display));
        EditorContext context{workspace, world, clipboard, *host};
        auto* shell = host->attach(std::make_unique<WorldEditor>(display, context));
        host->setFocus(shell);
        display.pressAlt('w');
        display.typeText("c");  // "&commands"
        display.pressAlt('b');
        display.pressKey(key::Down);
        display.pressKey(key::Enter, '\r');
        display.runFrames(10);
        auto* commands = dynamic_cast<CommandsEditor*>(shell->commandsEditor());
        ASSERT_NE(commands->codeEditor(), nullptr);

        display.pressAlt('l');
        display.pressKey(key::Enter, '\r');
        display.runFrames(6);
        // One entry, in the refused round too: a failed read is not tried again.
        EXPECT_EQ(asked, std::vector<std::string>{"Other"});
        EXPECT_EQ(worldName, succeeds ? "Other" : "Demo") << "only a load that succeeded changes the name";
        EXPECT_EQ(commands->codeEditor() == nullptr, succeeds);
        EXPECT_EQ(shell->focus(), shell->commandsEditor());
    }
}

}  // namespace
}  // namespace glimmor::testing_editors
