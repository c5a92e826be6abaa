/*
 * Checks when a workspace autosaves, what counts as differing from the file, and which names it
 * refuses. Each test starts from the default world, saved as "Demo" in a temporary folder and
 * loaded from there. Reads go to the real files, while writes pass through a counting function, so
 * a test can tell a skipped write from one that happened. Encoded bytes serve as the measure of
 * whether two worlds are equal.
 */
#include "editors/workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/temp_dir.h"
#include "world/builtin_kinds.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

namespace fs = std::filesystem;
using Step = Workspace::AutosaveStep;

// A workspace whose writes are only counted, over a world that has a file in games/.
class WorkspaceTest : public ::testing::Test {
protected:
    // Saves through saveWorldFile and not through the workspace, so `writes` is still 0 when a
    // test begins.
    void SetUp() override {
        World onFile;
        buildDefaultWorld(onFile);
        ASSERT_TRUE(saveWorldFile("Demo", onFile));
        ASSERT_TRUE(workspace.load("Demo"));
    }

    // Frames without input until the one that checks; answers what that one did.
    Step runInterval(bool inputFirst) {
        // This is frame 1, and the loop adds kAutosaveFrames - 1 more. The loop checks each result
        // before replacing it, so the last one is returned unchecked.
        Step step = workspace.autosaveFrame(inputFirst);
        for (int i = 1; i < Workspace::kAutosaveFrames; ++i) {
            EXPECT_EQ(step, Step::None) << "frame " << i;
            step = workspace.autosaveFrame(false);
        }
        return step;
    }

    // The order matters: `cwd` is built from `dir`, and destruction runs in reverse, so `cwd` goes
    // before its folder.
    testing_world::TempDir dir;
    testing_world::WorkingDirectory cwd{dir.path()};
    int writes = 0;
    Workspace workspace{{realFiles().read,
                         [this](const fs::path& path, std::span<const std::uint8_t> bytes, std::string* why) {
                             // Counted before the attempt, so a failed write would show up too.
                             ++writes;
                             return replaceWholeFile(path, bytes, why);
                         }}};
};

TEST_F(WorkspaceTest, OnlyTheIntervalsLastFrameChecksAndOnlyAfterInput) {
    EXPECT_EQ(runInterval(true), Step::Unchanged) << "input, but the world is as on file";
    workspace.world().code = "#EDITED";
    // The edit stays pending: without input the interval's end does not even compare.
    EXPECT_EQ(runInterval(false), Step::None) << "no input in this interval";
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(runInterval(true), Step::Written);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(testing_world::fileContent(*workspace.autosavePath("Demo")), encodeWorld(workspace.world()));
    EXPECT_EQ(runInterval(true), Step::Unchanged) << "the same bytes as the last autosave";
    // Input on the checking frame counts for that check.
    workspace.world().code = "#AGAIN";
    for (int i = 1; i < Workspace::kAutosaveFrames; ++i)
        ASSERT_EQ(workspace.autosaveFrame(false), Step::None);
    EXPECT_EQ(workspace.autosaveFrame(true), Step::Written);
    EXPECT_EQ(writes, 2);
}

TEST_F(WorkspaceTest, RevertAndDifferenceFollowTheFileAsLastReadOrWritten) {
    EXPECT_FALSE(workspace.differsFromFile());
    const std::vector<std::uint8_t> onFile = encodeWorld(workspace.world());
    workspace.world().code = "#EDITED";
    // Changes the font as well as the code, so the byte comparison after the revert covers both.
    workspace.world().charset[14 * 'A'] = 0xff;
    EXPECT_TRUE(workspace.differsFromFile());
    workspace.revert();
    EXPECT_EQ(encodeWorld(workspace.world()), onFile);

    // Saved: that is the file now.
    workspace.world().code = "#SAVED";
    ASSERT_TRUE(workspace.save("Demo"));
    EXPECT_FALSE(workspace.differsFromFile());
    workspace.world().code = "#LATER";
    workspace.revert();
    EXPECT_EQ(workspace.world().code, "#SAVED");

    // No file of the name: only the font goes back.
    workspace.name() = "Missing";
    workspace.reload();
    // Nothing was edited since the last revert; the absent file alone makes the world count as
    // different.
    EXPECT_TRUE(workspace.differsFromFile());
    workspace.world().code = "#KEPT";
    const Charset font = workspace.world().charset;
    workspace.world().charset[14 * 'B'] = 0xff;
    workspace.revert();
    EXPECT_EQ(workspace.world().code, "#KEPT");
    EXPECT_EQ(workspace.world().charset, font);
}

TEST_F(WorkspaceTest, ARefusedNameWritesNothingAndKeepsTheName) {
    workspace.world().code = "#EDITED";
    for (const char* name : {"../out", "a/b", ".."}) {
        EXPECT_FALSE(workspace.save(name)) << name;
        EXPECT_FALSE(workspace.autosavePath(name)) << name;
    }
    // A failed save must leave the edit marked as unsaved and the old name in place.
    EXPECT_EQ(workspace.name(), "Demo");
    EXPECT_TRUE(workspace.differsFromFile());
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace glimmor
