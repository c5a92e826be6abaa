/*
 * Exercises reading and replacing whole files, mostly on real files in temporary folders. Reads
 * must refuse whatever is no regular file or exceeds a cap, and give the reason in words. Saves
 * must put the new content in place as a whole, write through to a link's target, keep the
 * permission bits and leave no temporary file behind, even when the disk is full. Listing the
 * folder after a save is how a leftover file shows up.
 */
#include "world/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace glimmor {
namespace {

namespace fs = std::filesystem;
using testing_world::fileContent;
using testing_world::SmallDisk;
using testing_world::TempDir;
using testing_world::writeRaw;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', '!'};

// A file of `size` bytes that takes no room on the disk.
void makeSparse(const fs::path& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

mode_t modeOf(const fs::path& path) {
    // The mask drops the file type bits that st_mode also carries, so the result compares directly
    // with a mode such as 0600.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order; sorting lets tests compare with a
    // literal list, which must be in sorted order too.
    std::sort(names.begin(), names.end());
    return names;
}

// One shape of file to read. `make` creates it at `file`, where nothing exists yet, and may put a
// link's target in `outside`, a folder that does exist.
struct ReadCase {
    const char* shape;
    std::function<void(const fs::path& file, const fs::path& outside)> make;
    const char* why;  // empty: the file reads
};

// The sizes of 100 and 101 bytes pin the cap as inclusive. The FIFO has no writer, so a plain
// blocking open for reading would hang the test, and /dev/zero has no end, so the type must be
// judged before any content is read.
TEST(FileAccess, OnlyRegularFilesWithinTheCapAreRead) {
    constexpr std::uint64_t kCap = 100;
    const ReadCase cases[] = {
        {"a file at the cap",
         [](const fs::path& f, const fs::path&) { writeRaw(f, std::vector<std::uint8_t>(100, 7)); }, ""},
        {"a link to a regular file",
         [](const fs::path& f, const fs::path& outside) {
             writeRaw(outside / "real", kOld);
             fs::create_symlink(outside / "real", f);
         },
         ""},
        {"one byte past the cap",
         [](const fs::path& f, const fs::path&) { writeRaw(f, std::vector<std::uint8_t>(101)); },
         "the file is larger than 100 bytes"},
        {"a sparse 64 GB file", [](const fs::path& f, const fs::path&) { makeSparse(f, off_t{64} << 30); },
         "the file is larger than 100 bytes"},
        {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"a link to /dev/zero",
         [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
         "it is not a regular file"},
        {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, "it is a folder"},
        {"a link to a folder",
         [](const fs::path& f, const fs::path& outside) { fs::create_directory_symlink(outside, f); },
         "it is a folder"},
        {"nothing", [](const fs::path&, const fs::path&) {}, "it does not exist"},
    };
    for (const ReadCase& c : cases) {
        TempDir temp;
        const fs::path file = temp.path() / "W.gworld";
        fs::create_directory(temp.path() / "outside");
        c.make(file, temp.path() / "outside");
        std::string why;
        const auto bytes = readWholeFile(file, kCap, &why);
        // Content comes back exactly when no reason is given: a successful read has to leave `why`
        // empty.
        EXPECT_EQ(bytes.has_value(), std::string(c.why).empty()) << c.shape;
        EXPECT_EQ(why, c.why) << c.shape;
    }
}

TEST(FileAccess, ThePlainReaderStopsAtTheWorldCap) {
    TempDir temp;
    // One byte over the limit is enough, and the sparse file makes that cheap. The call without a
    // cap further down must refuse the same file.
    makeSparse(temp.path() / "huge", static_cast<off_t>(kMaxWorldFileBytes + 1));
    std::string why;
    EXPECT_FALSE(readWholeFile(temp.path() / "huge", kMaxWorldFileBytes, &why));
    EXPECT_EQ(why, "the file is larger than 256 MB");
    EXPECT_FALSE(readWholeFile(temp.path() / "huge"));
}

TEST(FileAccess, APlantedTemporaryLinkIsNeverWrittenThrough) {
    // Both forms of temporary name are planted: the bare suffix, and the suffix with a dash and
    // six characters. The link is relative to games, so it leads to victim.txt one folder up, and
    // a save that opened it for writing would change that file.
    for (const char* planted : {"Demo.gworld.saving", "Demo.gworld.saving-AAAAAA"}) {
        TempDir temp;
        const fs::path games = temp.path() / "games";
        fs::create_directory(games);
        writeRaw(temp.path() / "victim.txt", kOld);
        writeRaw(games / "Demo.gworld", kOld);
        fs::create_symlink("../victim.txt", games / planted);
        ASSERT_TRUE(replaceWholeFile(games / "Demo.gworld", kNew)) << planted;
        EXPECT_EQ(fileContent(temp.path() / "victim.txt"), kOld) << planted;
        // symlink_status looks at the entry itself. Plain status would follow a link and call it a
        // regular file as well.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(games / "Demo.gworld"))) << planted;
        EXPECT_EQ(fileContent(games / "Demo.gworld"), kNew) << planted;
        // The link had the name of one of this file's temporary files: the save took it away.
        EXPECT_EQ(namesIn(games), std::vector<std::string>{"Demo.gworld"}) << planted;
    }
}

// Only two of the five names go: the bare suffix and the one with six characters after the dash.
// "long-name" has nine, "savings" is another suffix, and the last belongs to Other.gworld, whose
// own save might still be using it.
TEST(FileAccess, ASaveRemovesStaleTemporaryFilesOfThatFileOnly) {
    TempDir temp;
    const fs::path games = temp.path() / "games";
    fs::create_directory(games);
    for (const char* stale :
         {"Large.gworld.saving", "Large.gworld.saving-x1Y2z3", "Other.gworld.saving-x1Y2z3",
          "Large.gworld.saving-long-name", "Large.gworld.savings"})
        writeRaw(games / stale, std::vector<std::uint8_t>(4096, 1));
    ASSERT_TRUE(replaceWholeFile(games / "Large.gworld", kNew));
    EXPECT_EQ(namesIn(games),
              (std::vector<std::string>{"Large.gworld", "Large.gworld.saving-long-name",
                                        "Large.gworld.savings", "Other.gworld.saving-x1Y2z3"}));
}

TEST(FileAccess, SavingOverALinkWritesTheFileItLeadsTo) {
    TempDir temp;
    fs::create_directories(temp.path() / "games");
    fs::create_directories(temp.path() / "elsewhere");
    const fs::path real = temp.path() / "elsewhere" / "Real.gworld";
    writeRaw(real, kOld);
    // The target is resolved from the folder that holds the link, not from the working directory
    // of the test.
    fs::create_symlink("../elsewhere/Real.gworld", temp.path() / "games" / "Link.gworld");
    ASSERT_TRUE(replaceWholeFile(temp.path() / "games" / "Link.gworld", kNew));
    EXPECT_TRUE(fs::is_symlink(temp.path() / "games" / "Link.gworld"));
    EXPECT_EQ(fileContent(real), kNew);
    // Neither the link's folder nor the target's may keep a temporary file, so both are listed.
    EXPECT_EQ(namesIn(temp.path() / "games"), std::vector<std::string>{"Link.gworld"});
    EXPECT_EQ(namesIn(temp.path() / "elsewhere"), std::vector<std::string>{"Real.gworld"});
}

TEST(FileAccess, SavingKeepsThePermissionBitsAndANewFileHasTheUsualOnes) {
    TempDir temp;
    const fs::path file = temp.path() / "Private.gworld";
    writeRaw(file, kOld);
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(replaceWholeFile(file, kNew));
    EXPECT_EQ(modeOf(file), 0600u);
    ::chmod(file.c_str(), 0754);
    // 0754 has execute bits, which a newly created data file would not get by default, so this
    // mode can only come from the file that was replaced.
    ASSERT_TRUE(replaceWholeFile(file, kOld));
    EXPECT_EQ(modeOf(file), 0754u);

    // The mask decides the mode of a new file, so it is fixed here: 0666 without 022 leaves 0644.
    // It belongs to the whole process, hence the old value is put back after the save.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(replaceWholeFile(temp.path() / "Fresh.gworld", kNew));
    ::umask(mask);
    EXPECT_EQ(modeOf(temp.path() / "Fresh.gworld"), 0644u);
}

TEST(FileAccess, WhatIsNoRegularFileIsNotReplaced) {
    TempDir temp;
    const fs::path fifo = temp.path() / "F.gworld";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(temp.path() / "D.gworld");
    std::string why;
    // Replacing by rename would succeed on a FIFO and quietly turn it into a regular file; the
    // type check afterwards shows that it is still there.
    EXPECT_FALSE(replaceWholeFile(fifo, kNew, &why));
    EXPECT_EQ(why, "it is not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(replaceWholeFile(temp.path() / "D.gworld", kNew, &why));
    EXPECT_EQ(why, "it is a folder");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"D.gworld", "F.gworld"}));
    EXPECT_FALSE(replaceWholeFile(temp.path() / "missing" / "A.gworld", kNew, &why));
    EXPECT_EQ(why, "its folder does not exist");
}

TEST(FileAccess, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir temp;
    // The disk has 2 MB and the save below needs 3 MB, so it must run out of room partway. The old
    // file can only survive if the new bytes go to another file first.
    SmallDisk disk(temp.path() / "games", 2 << 20);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const fs::path file = disk.path() / "Big.gworld";
    writeRaw(file, kOld);
    std::string why;
    EXPECT_FALSE(replaceWholeFile(file, std::vector<std::uint8_t>(3 << 20, 9), &why));
    EXPECT_EQ(why, "the disk is full");
    EXPECT_EQ(fileContent(file), kOld);
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"Big.gworld"});
}

TEST(FileAccess, AReadOnlyDiskIsSaidSo) {
    TempDir temp;
    // The third argument mounts the disk read-only, so the save cannot even create its temporary
    // file.
    SmallDisk disk(temp.path() / "games", 1 << 20, true);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    std::string why;
    EXPECT_FALSE(replaceWholeFile(disk.path() / "A.gworld", kNew, &why));
    EXPECT_EQ(why, "the disk is read-only");
    EXPECT_TRUE(fs::is_empty(disk.path()));
}

// Saves killed at any moment: the file always holds one whole version, and the next
// save takes away what the killed ones left.
TEST(FileAccess, AKilledSaveLeavesTheOldOrTheNewFileAndTheNextSaveClearsUp) {
    TempDir temp;
    const fs::path file = temp.path() / "Large.gworld";
    // The two versions differ in length and in every byte, so a cut-off or mixed file equals
    // neither of them.
    const std::vector<std::uint8_t> first(4 << 20, 1);
    const std::vector<std::uint8_t> second(3 << 20, 2);
    ASSERT_TRUE(replaceWholeFile(file, first));
    int leftBehind = 0;
    // The wait before the kill grows from 3 ms in round 0 to 30.5 ms in round 11, so the kills
    // land at different points of a save.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed. It must not leave this block, or it would run the
        // rest of the test and the cleanup of the folder it shares with the parent.
        if (child == 0) {
            for (;;) {
                replaceWholeFile(file, second);
                replaceWholeFile(file, first);
            }
        }
        ::usleep(static_cast<useconds_t>(3000 + 2500 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing changes the file during these checks.
        const auto held = readWholeFile(file);
        ASSERT_TRUE(held);
        EXPECT_TRUE(*held == first || *held == second)
            << "round " << round << ": " << held->size() << " bytes";
        // One entry is the world file itself. The total is not checked, since a kill may well fall
        // where no temporary file exists; it only goes into the message below.
        leftBehind += static_cast<int>(namesIn(temp.path()).size()) - 1;
    }
    ASSERT_TRUE(replaceWholeFile(file, second));
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"Large.gworld"})
        << leftBehind << " temporary files were left by the killed saves";
}

// After the dash exactly the six-character form counts: "a1B2c3" is accepted, "a1B2" is not.
// Belonging to a file also needs that file's whole name in front, so "Dem.gworld" does not own a
// file of "Demo.gworld".
TEST(FileAccess, TemporaryNamesAreKnownByTheirForm) {
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {"Demo.gworld.saving", true},       {"Demo.gworld.saving-a1B2c3", true}, {"Demo.gworld", false},
        {"Demo.gworld.saving-a1B2", false}, {"Demo.gworld.savings", false},      {"saving", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isTemporaryFileName(c.name), c.temporary) << c.name;
    EXPECT_TRUE(isTemporaryFileOf("Demo.gworld.saving-a1B2c3", "Demo.gworld"));
    EXPECT_FALSE(isTemporaryFileOf("Demo.gworld.saving-a1B2c3", "Dem.gworld"));
}

TEST(FileAccess, SizesAndErrorsReadAsWords) {
    EXPECT_EQ(describeSize(3584), "3,584 bytes");
    // A MB is 2^20 bytes here. 64 << 20 is a whole number of them and is shown as such, while
    // 1,234,567 is not and keeps its exact bytes.
    EXPECT_EQ(describeSize(std::uint64_t{64} << 20), "64 MB");
    EXPECT_EQ(describeSize(1234567), "1,234,567 bytes");
    EXPECT_EQ(shownPath("./games/Big.gworld"), "games/Big.gworld");
    EXPECT_EQ(saveFailure("games/Big.gworld", reasonOfError(ENOSPC)),
              "Could not save games/Big.gworld: the disk is full.");
}

}  // namespace
}  // namespace glimmor
