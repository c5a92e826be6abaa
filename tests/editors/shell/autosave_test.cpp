/*
 * Checks when the world editor writes, offers, keeps and removes autosaves, using real files in a
 * temporary working directory. SetUp saves a default world as Demo, and a ProgramRun then plays
 * one start of the program; ending its scope stands for a kill. Helpers leave the board and file
 * bytes in fixture fields, so a later run can be compared with an earlier one. Time passes by
 * running frames, with kAutosaveFrames as one interval, so nothing waits on a clock.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "display/key_codes.h"
#include "editors/shell/world_editor.h"
#include "editors/workspace.h"
#include "support/screen_driver.h"
#include "support/temp_dir.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/framework/headless_screen.h"
#include "world/builtin_kinds.h"
#include "world/world_file.h"

namespace glimmor::testing_editors {
namespace {

namespace fs = std::filesystem;
using testing_world::fileContent;
using testing_world::writeRaw;

// Whether any temporary ".saving" file lies anywhere under the folder.
bool anySavingFile(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".saving") return true;
    return false;
}

// Tells whether a file was written again even when its bytes are the same: replacing it through a
// rename changes the inode, and writing in place changes the time.
struct FileStamp {
    ino_t inode = 0;
    long long seconds = 0;
    long long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file that cannot be read gives the all-zero stamp, so two missing files compare equal. Check
// that the file exists before taking the first stamp.
FileStamp stampOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// One run of the program in a working folder that holds games/Demo.gworld: each run is
// a fresh display and application, as after a kill and a new start in the same folder.
struct ProgramRun {
    explicit ProgramRun(WorkspaceFiles files = realFiles())
        : app(display.root().attach(std::make_unique<Application>(display, std::move(files)))) {}

    WorldEditor* shell() const { return dynamic_cast<WorldEditor*>(app->currentScreen()); }
    // Returns once the screen is idle and asserts nothing itself, so callers check shell() and
    // recoverDialog() for what came up.
    void enterEditor() {
        app->post(Message(AppEditWorld));
        driver.untilIdle();
    }

    // The order of these members matters: the driver and the application both use the display, so
    // it is constructed first and destroyed last. The application belongs to the display's root,
    // and app only points to it.
    HeadlessScreen display;
    testing_ui::ScreenDriver driver{display};
    Application* app;
};

class Autosave : public ::testing::Test {
protected:
    // The world is saved under a relative path, which works because the fixture's fields have
    // already switched the working directory.
    void SetUp() override {
        World onFile;
        buildDefaultWorld(onFile);
        ASSERT_TRUE(saveWorldFile("Demo", onFile));
        fileBefore = fileContent(worldFile);
    }

    // Enters the editor of a fresh run and paints the first brush at the cursor.
    void startAndEdit(ProgramRun& run) {
        run.enterEditor();
        ASSERT_NE(run.shell(), nullptr);
        ASSERT_EQ(run.shell()->recoverDialog(), nullptr);
        boardOnFile = run.driver.rows(0, 24);
        run.driver.press(key::Space);
        edited = run.driver.rows(0, 24);
        ASSERT_NE(edited, boardOnFile);
    }

    // An edit in one run, written by its autosave; the run then ends as by a kill.
    void leaveAnAutosave() {
        ProgramRun first;
        startAndEdit(first);
        first.driver.frames(Workspace::kAutosaveFrames);
        ASSERT_TRUE(fs::exists(autosave));
        autosaveBytes = fileContent(autosave);
    }

    // Declared before cwd, which needs its path. Fields are destroyed in reverse, so the working
    // directory is restored before the temporary folder goes away.
    testing_world::TempDir dir;
    testing_world::WorkingDirectory cwd{dir.path()};
    const fs::path worldFile = dir.path() / "games" / "Demo.gworld";
    const fs::path autosave = dir.path() / "autosave" / "Demo.gworld";
    std::vector<std::uint8_t> fileBefore;
    std::vector<std::uint8_t> autosaveBytes;
    std::vector<std::string> boardOnFile;
    std::vector<std::string> edited;
};

TEST_F(Autosave, AnEditIsWrittenAfterItsIntervalAndNothingWithoutInput) {
    ProgramRun run;
    startAndEdit(run);
    run.driver.frames(Workspace::kAutosaveFrames);
    ASSERT_TRUE(fs::exists(autosave));
    EXPECT_EQ(fileContent(autosave), encodeWorld(run.app->world));
    EXPECT_EQ(fileContent(worldFile), fileBefore) << "an autosave never touches the world's file";
    EXPECT_FALSE(anySavingFile(dir.path()));

    // The stamp is compared from here on, because equal bytes alone would not show that the file
    // was left unwritten.
    const FileStamp written = stampOf(autosave);
    run.driver.frames(Workspace::kAutosaveFrames);
    EXPECT_EQ(stampOf(autosave), written) << "no input since the last check: nothing is written";
    // Not even a world that changed without input (the checks cost nothing until a key comes).
    const std::string code = run.app->world.code;
    run.app->world.code = "#CHANGED";
    run.driver.frames(Workspace::kAutosaveFrames);
    EXPECT_EQ(stampOf(autosave), written);
    // Put back before the next keys; otherwise they would trigger a check that finds changed bytes
    // and writes them.
    run.app->world.code = code;

    // Keys that change nothing are input, but the same bytes are not written again.
    run.driver.press(key::Right).press(key::Left);
    run.driver.frames(Workspace::kAutosaveFrames);
    EXPECT_EQ(stampOf(autosave), written);

    // Moving first paints another cell, so the bytes now differ from the last autosave and a write
    // is due.
    run.driver.press(key::Right).press(key::Space);
    run.driver.frames(Workspace::kAutosaveFrames);
    EXPECT_EQ(fileContent(autosave), encodeWorld(run.app->world));
    EXPECT_NE(fileContent(autosave), autosaveBytes);
    EXPECT_EQ(fileContent(worldFile), fileBefore);
}

TEST_F(Autosave, SavingRemovesTheAutosaveOfTheNameSavedAndOfTheOldName) {
    // With "Demo" both paths are the same file. With "Mine" the old name and the new one each have
    // an autosave, and the save has to remove both.
    for (const std::string savedAs : {"Demo", "Mine"}) {
        SCOPED_TRACE(savedAs);
        ProgramRun run;
        startAndEdit(run);
        const fs::path other = dir.path() / "autosave" / (savedAs + ".gworld");
        if (savedAs != "Demo") {
            fs::create_directories(other.parent_path());
            writeRaw(other, fileBefore);
        }
        run.driver.frames(Workspace::kAutosaveFrames);
        ASSERT_TRUE(fs::exists(autosave));

        run.driver.alt('s').enter();
        // Four deletes clear the old name "Demo"; a longer starting name would need more.
        for (int i = 0; i < 4; ++i) run.driver.press(key::Del);
        run.driver.type(savedAs).enter().type("s");
        ASSERT_EQ(run.shell()->saveDialog(), nullptr);
        EXPECT_EQ(run.app->worldName, savedAs);
        EXPECT_EQ(fileContent(dir.path() / "games" / (savedAs + ".gworld")), encodeWorld(run.app->world));
        EXPECT_FALSE(fs::exists(autosave));
        EXPECT_FALSE(fs::exists(other));
        // The first round saved its edit over Demo, so the original bytes go back for the next
        // round to start from.
        writeRaw(worldFile, fileBefore);
    }
}

TEST_F(Autosave, QuittingWithoutSavingRemovesItAndClosingLeavesIt) {
    {
        ProgramRun run;
        startAndEdit(run);
        run.driver.frames(Workspace::kAutosaveFrames);
        ASSERT_TRUE(fs::exists(autosave));
        // The run ends without an answer: the window closed, or a kill.
    }
    // Ending the run destroyed the application without a save or a discard, and that must leave
    // the autosave in place.
    EXPECT_TRUE(fs::exists(autosave));

    ProgramRun run;
    run.enterEditor();
    ASSERT_NE(run.shell()->recoverDialog(), nullptr);
    // Recovering does not delete the autosave, so its absence further down comes from answering
    // "n" when quitting.
    run.driver.type("y");
    run.driver.alt('q').type("n");
    EXPECT_EQ(run.shell(), nullptr) << "back at the title screen";
    EXPECT_FALSE(fs::exists(autosave)) << "the author chose to discard";
    EXPECT_EQ(fileContent(worldFile), fileBefore);
}

TEST_F(Autosave, ANewStartOffersTheAutosaveAndYesShowsTheEditUntilASaveWritesIt) {
    leaveAnAutosave();
    ProgramRun run;
    run.enterEditor();
    ASSERT_NE(run.shell()->recoverDialog(), nullptr);
    EXPECT_EQ(run.shell()->recoverDialog()->title(), "Recover unsaved changes?");
    EXPECT_TRUE(run.driver.shows("Recover unsaved changes?"));
    // ESC is no answer: the question stays.
    run.driver.esc();
    ASSERT_NE(run.shell()->recoverDialog(), nullptr);

    run.driver.type("y");
    EXPECT_EQ(run.shell()->recoverDialog(), nullptr);
    // The edited board comes from the earlier run's screen, so equal rows mean the edit itself is
    // back.
    EXPECT_EQ(run.driver.rows(0, 24), edited);
    EXPECT_EQ(run.app->worldName, "Demo");
    EXPECT_EQ(fileContent(worldFile), fileBefore) << "the file waits for a save";
    EXPECT_EQ(fileContent(autosave), autosaveBytes);

    run.driver.alt('s').type("s");
    // Byte equality with the autosave shows that recovering and then saving loses nothing on the
    // way.
    EXPECT_EQ(fileContent(worldFile), autosaveBytes);
    EXPECT_FALSE(fs::exists(autosave));
}

TEST_F(Autosave, NoRemovesTheAutosaveAndShowsTheFilesBoard) {
    leaveAnAutosave();
    ProgramRun run;
    run.enterEditor();
    ASSERT_NE(run.shell()->recoverDialog(), nullptr);
    run.driver.type("n");
    EXPECT_EQ(run.shell()->recoverDialog(), nullptr);
    EXPECT_FALSE(fs::exists(autosave));
    EXPECT_EQ(run.driver.rows(0, 24), boardOnFile);
    // Encoding the world in memory goes further than the screen: nothing of the refused edit
    // remains in parts the board does not show.
    EXPECT_EQ(encodeWorld(run.app->world), fileBefore);
}

TEST_F(Autosave, LoadWorldOffersTheAutosaveOfTheLoadedName) {
    leaveAnAutosave();
    // Moves the autosave to a name that has a world file of its own, so it belongs to a world the
    // program does not start with.
    fs::rename(autosave, dir.path() / "autosave" / "Other.gworld");
    fs::copy_file(worldFile, dir.path() / "games" / "Other.gworld");
    ProgramRun run;
    // No autosave exists under this name, so entering asks nothing and the later question can only
    // come from loading "Other".
    run.app->worldName = "Nothing";
    run.enterEditor();
    ASSERT_EQ(run.shell()->recoverDialog(), nullptr);
    run.driver.alt('l');
    run.driver.press(key::Down).enter();  // "Other", after "Demo"
    ASSERT_EQ(run.app->worldName, "Other");
    ASSERT_NE(run.shell()->recoverDialog(), nullptr);
    run.driver.type("y");
    EXPECT_EQ(encodeWorld(run.app->world), autosaveBytes);
}

TEST_F(Autosave, AnAutosaveLikeTheFileOrDamagedIsNotOffered) {
    auto damaged = fileBefore;
    damaged.resize(damaged.size() / 2);
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'o', 'r', 'l', 'd'};
    // Three cases: an autosave equal to the world's file has nothing to recover, one cut to half
    // its length does not decode, and one was never a world. The last case stays on disk after the
    // loop and is used below.
    for (const auto& bytes : {fileBefore, damaged, garbage}) {
        fs::create_directories(autosave.parent_path());
        writeRaw(autosave, bytes);
        ProgramRun run;
        run.enterEditor();
        EXPECT_EQ(run.shell()->recoverDialog(), nullptr);
        EXPECT_EQ(fileContent(autosave), bytes) << "never removed: the author may still want it";
    }

    // An autosave written later does not go over a damaged one: that is moved beside it.
    ProgramRun run;
    startAndEdit(run);
    run.driver.frames(Workspace::kAutosaveFrames);
    fs::path aside = autosave;
    // Appends to the file name without a separator, giving "Demo.gworld.damaged" in the same
    // folder.
    aside += ".damaged";
    // The garbage from the last round is found here unchanged, while the autosave's own name holds
    // the new world.
    EXPECT_EQ(fileContent(aside), garbage);
    EXPECT_EQ(fileContent(autosave), encodeWorld(run.app->world));
}

TEST_F(Autosave, AFailedAutosaveLeavesTheEditorWorkingAndNoTemporaryFile) {
    // The folder cannot be made: a file lies where it would be.
    writeRaw(dir.path() / "autosave", {1, 2, 3});
    ProgramRun run;
    startAndEdit(run);
    run.driver.frames(Workspace::kAutosaveFrames);
    EXPECT_EQ(shownNotice(*run.app), nullptr) << "one failure is not told";
    EXPECT_FALSE(anySavingFile(dir.path()));
    EXPECT_EQ(fileContent(worldFile), fileBefore);
    EXPECT_EQ(fileContent(dir.path() / "autosave"), (std::vector<std::uint8_t>{1, 2, 3}));
    // A second cell is painted after the failure, so the rows differ from the board of the first
    // edit.
    run.driver.press(key::Right).press(key::Space);
    EXPECT_NE(run.driver.rows(0, 24), edited) << "the editor goes on";
}

TEST_F(Autosave, AFullDiskIsTriedAgainEachIntervalAndTheThirdFailureInARowIsTold) {
    // The write function below captures both variables by reference, so they are declared before
    // the run and outlive it.
    bool full = true;
    int autosaveWrites = 0;
    WorkspaceFiles files = realFiles();
    files.write = [&](const fs::path& path, std::span<const std::uint8_t> bytes, std::string* why) {
        // Chosen by the name of the containing folder: writes elsewhere, such as to games, go
        // through as usual, and just those into autosave are counted and made to fail.
        if (path.parent_path().filename() != "autosave") return replaceWholeFile(path, bytes, why);
        ++autosaveWrites;
        // While full is true the real write is never reached, so a failure leaves neither an
        // autosave nor a temporary file.
        return !full && replaceWholeFile(path, bytes);
    };
    ProgramRun run(files);
    startAndEdit(run);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // New input in each round, since an interval without keys would not try to write at all.
        run.driver.press(key::Right).press(key::Space);
        run.driver.frames(Workspace::kAutosaveFrames);
        // One try per interval: after round 2 the count is 2, so a failure is not repeated before
        // the next interval, and the notice is due at 3.
        EXPECT_EQ(autosaveWrites, attempt);
        EXPECT_EQ(shownNotice(*run.app) != nullptr, attempt == 3);
        EXPECT_FALSE(fs::exists(autosave));
        EXPECT_FALSE(anySavingFile(dir.path()));
        EXPECT_EQ(fileContent(worldFile), fileBefore);
    }
    ASSERT_NE(shownNotice(*run.app), nullptr);
    EXPECT_EQ(shownNotice(*run.app)->text(), WorldEditor::kAutosaveFailedNotice);
    EXPECT_TRUE(run.driver.shows("The last three autosaves could not be written"));
    // Closes the notice, so that the keys that follow reach the board again.
    run.driver.type("o");
    EXPECT_EQ(shownNotice(*run.app), nullptr);

    // Room again: the next interval writes it.
    full = false;
    run.driver.press(key::Right).press(key::Space);
    run.driver.frames(Workspace::kAutosaveFrames);
    // Three failures and one success make four, so the failures did not stop later tries.
    EXPECT_EQ(autosaveWrites, 4);
    EXPECT_EQ(fileContent(autosave), encodeWorld(run.app->world));
}

}  // namespace
}  // namespace glimmor::testing_editors
