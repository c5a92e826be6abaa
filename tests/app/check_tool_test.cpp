// `glimmor check` run as a user runs it, on worlds the tests build and save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tool_run.h"
#include "script/diagnostics.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "world/builtin_kinds.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using testing_app::folderListing;
using testing_app::lineCount;
using testing_app::runProgram;
using testing_world::fileContent;
using testing_world::TempDir;
using testing_world::writeRaw;

// A world with a script in every place a script lives, every one of them clean. The
// scripts lean on the world's own names: "#BECOME Sentry" compiles only where the
// custom type Sentry is known, and "#Greet 1" is a call of the command Greet.
struct ScriptedWorld {
    ScriptedWorld() {
        buildDefaultWorld(world);
        world.code = "@Start\n#BECOME Sentry\n";
        world.commands.add(std::make_unique<Command>("Greet", "'hello\n#END\n"));
        world.commands.add(std::make_unique<Command>("Wave", "#Greet 1\n"));
        auto sentry = std::make_unique<ObjectType>("Sentry", 0, 0, 0);
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, -1}}) {
            auto member = std::make_unique<GameObject>("Sentry", 13, 2, 0x1F);
            member->dx = static_cast<std::int8_t>(dx);
            member->dy = static_cast<std::int8_t>(dy);
            member->code = "#GO n\n";
            sentry->members.append(std::move(member));
        }
        type = world.addCustomType(std::move(sentry));
        title = world.boards.at(0);
        second = world.addBoard(std::make_unique<Board>(), World::kAtEnd);
        first = place(*title, 3, 4, "#IF blocked n\n\xFA#GO s\n");
        place(*title, 5, 4, std::nullopt);  // no code at all: nothing to check
        later = place(*second, 0, 0, "#BECOME RED Sentry\n");
    }

    GameObject* place(Board& board, int x, int y, std::optional<std::string> code) {
        auto object = std::make_unique<GameObject>();
        object->x = static_cast<std::uint8_t>(x);
        object->y = static_cast<std::uint8_t>(y);
        object->code = std::move(code);
        GameObject* placed = board.addObject(std::move(object));
        board.attachToTile(*placed);
        return placed;
    }

    World world;
    ObjectType* type = nullptr;
    Board* title = nullptr;
    Board* second = nullptr;
    GameObject* first = nullptr;
    GameObject* later = nullptr;
};

class CheckTool : public ::testing::Test {
protected:
    void save(const std::string& name, const World& world) {
        std::filesystem::create_directories(work.path() / "games");
        writeRaw(work.path() / "games" / (name + ".gworld"), encodeWorld(world));
    }
    testing_app::ProgramRun check(const std::string& world) {
        return runProgram(work.path(), {"check", world});
    }

    TempDir work;
};

TEST_F(CheckTool, ACleanWorldPrintsNothingAndExitsWithZero) {
    ScriptedWorld w;
    save("Clean", w.world);
    const auto listed = folderListing(work.path());
    const auto run = check("Clean");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folderListing(work.path()), listed);
}

TEST_F(CheckTool, EachFailingScriptGivesOneLineInTheOrderOfTheWorld) {
    ScriptedWorld w;
    // Listed last to first, so the output order must come from the world and not from
    // the order the errors were made in.
    w.later->code = "#END\n\xFA\xFA#GO n\n";
    w.type->members.at(1)->code = "#GO X\n";
    w.world.commands.find("Greet")->code = "'hello\n\n#CHANGE XYZ RED\n";
    w.world.code = "#END\n#GO";
    save("Errors", w.world);
    const auto run = check("Errors");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::string file = "games/Errors.gworld:";
    EXPECT_EQ(run.out, file + "startup:2:4: " + std::string(kUnexpectedEndOfLineMessage) + "\n" +    //
                           file + "command Greet:3:9: " + std::string(kInvalidKindMessage) + "\n" +  //
                           file + "type Sentry member 1,-1:1:5: " + expectedTokenMessage("direction") + "\n" +
                           file + "board " + std::to_string(w.second->id) + " object " +
                           std::to_string(w.later->id) + ":2:3: " + std::string(kTooManyTabsMessage) + "\n");
}

TEST_F(CheckTool, AWorldGivenAsAPathIsNamedAsGiven) {
    ScriptedWorld w;
    w.first->code = "#GO";
    std::filesystem::create_directories(work.path() / "mine");
    writeRaw(work.path() / "mine" / "w.gworld", encodeWorld(w.world));
    const auto run = check("mine/w.gworld");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "mine/w.gworld:board " + std::to_string(w.title->id) + " object " +
                           std::to_string(w.first->id) + ":1:4: " + std::string(kUnexpectedEndOfLineMessage) +
                           "\n");
}

TEST_F(CheckTool, ControlCharactersInNamesAreEscapedAndANameMayEndInTheExtension) {
    ScriptedWorld w;
    // A name that would clear the screen and then fake an error line of its own.
    w.world.commands.add(
        std::make_unique<Command>("Evil\x1B[2J\ngames/X.gworld:startup:1:1: fake\t\x9B", "#GO"));
    save("Rich", w.world);
    const auto run = check("Rich.gworld");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              "games/Rich.gworld:command Evil\\x1B[2J\\ngames/X.gworld:startup:1:1: fake\\t\\x9B:1:4: " +
                  std::string(kUnexpectedEndOfLineMessage) + "\n");
}

// A world that cannot be read: status 2, one line on the standard error naming the file,
// nothing else printed and nothing in the folder changed (no games/ folder is made in a
// folder that has none).
struct UnreadableCase {
    const char* name;
    const char* folder;  // where the program runs, below the test's folder
    std::vector<std::string> args;
    const char* named;     // what the reason names
    const char* why = "";  // and the reason itself, where the case is about it
};

// A file of `size` bytes that takes no room on the disk.
void makeSparse(const std::filesystem::path& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableWorld : public CheckTool, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableWorld, ExitsWithTwoAndChangesNothing) {
    ScriptedWorld w;
    const std::vector<std::uint8_t> whole = encodeWorld(w.world);
    std::filesystem::create_directories(work.path() / "games");
    std::filesystem::create_directories(work.path() / "sub");
    writeRaw(work.path() / "games" / "Cut.gworld", std::vector<std::uint8_t>(whole.begin(), whole.end() - 5));
    writeRaw(work.path() / "games" / "Head.gworld",
             std::vector<std::uint8_t>(whole.begin(), whole.begin() + 40));
    writeRaw(work.path() / "games" / "Empty.gworld", {});
    makeSparse(work.path() / "games" / "Huge.gworld", off_t{64} << 30);
    ASSERT_EQ(::mkfifo((work.path() / "games" / "F.gworld").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", work.path() / "games" / "Zero.gworld");
    World twins;
    buildDefaultWorld(twins);
    twins.addBoard(std::make_unique<Board>(), World::kAtEnd)->id = 7;
    twins.addBoard(std::make_unique<Board>(), World::kAtEnd)->id = 7;
    writeRaw(work.path() / "games" / "Twins.gworld", encodeWorld(twins));
    const auto listed = folderListing(work.path());
    const auto cut = fileContent(work.path() / "games" / "Cut.gworld");

    const auto run = runProgram(work.path() / GetParam().folder, GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().why), std::string::npos) << run.err;
    EXPECT_EQ(folderListing(work.path()), listed);
    EXPECT_EQ(fileContent(work.path() / "games" / "Cut.gworld"), cut);
}

INSTANTIATE_TEST_SUITE_P(
    CheckTool, UnreadableWorld,
    ::testing::Values(
        UnreadableCase{"truncated_at_the_end", ".", {"check", "Cut"}, "games/Cut.gworld"},
        UnreadableCase{"truncated_in_a_board", ".", {"check", "Head"}, "games/Head.gworld"},
        UnreadableCase{"empty_file", "sub", {"check", "../games/Empty.gworld"}, "../games/Empty.gworld"},
        UnreadableCase{"missing_name", "sub", {"check", "Nowhere"}, "games/Nowhere.gworld"},
        UnreadableCase{"a_folder", "sub", {"check", "../games"}, "../games"},
        UnreadableCase{"truncated_picture", ".", {"picture", "Cut", "1", "out.png"}, "games/Cut.gworld"},
        UnreadableCase{"sparse_64_gigabytes",
                       ".",
                       {"check", "Huge"},
                       "games/Huge.gworld",
                       ": the file is larger than 256 MB\n"},
        UnreadableCase{"a_fifo", ".", {"check", "F"}, "games/F.gworld", ": it is not a regular file\n"},
        UnreadableCase{"a_link_to_dev_zero",
                       "sub",
                       {"check", "../games/Zero.gworld"},
                       "../games/Zero.gworld",
                       ": it is not a regular file\n"},
        UnreadableCase{"two_boards_of_one_id",
                       ".",
                       {"check", "Twins.gworld"},
                       "games/Twins.gworld:",
                       "two of its boards have the id 7\n"},
        UnreadableCase{"fifo_picture", ".", {"picture", "F", "1", "out.png"}, "games/F.gworld"}),
    testing_support::CaseName());

}  // namespace
}  // namespace glimmor
