// `glimmor export` and `glimmor import` run as a user runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tool_run.h"
#include "support/case_names.h"
#include "support/rich_world.h"
#include "support/temp_dir.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using testing_app::folderListing;
using testing_app::lineCount;
using testing_app::readText;
using testing_app::runProgram;
using testing_world::fileContent;
using testing_world::TempDir;
using testing_world::writeRaw;

// Saves one world as games/Rich.gworld and keeps its encoded bytes. They are the reference for the
// round trip and the source of the damaged file in the refusal cases.
class TextTools : public ::testing::Test {
protected:
    TextTools() {
        World world;
        testing_world::fillRichWorld(world);
        bytes = encodeWorld(world);
        std::filesystem::create_directories(work.path() / "games");
        writeRaw(work.path() / "games" / "Rich.gworld", bytes);
    }

    // Copies the characters as they are, adding no newline or terminator, so lines and columns in
    // error messages can be counted from the literal.
    void writeText(const std::string& name, const std::string& text) {
        writeRaw(work.path() / name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // Members are built before the constructor's body runs, so the folder is ready when the body
    // writes into it.
    TempDir work;
    std::vector<std::uint8_t> bytes;
};

TEST_F(TextTools, ExportAndImportGiveTheWorldFileBack) {
    // Not const, because the expected new entry is added to it after the export.
    auto before = folderListing(work.path());
    const auto exported = runProgram(work.path(), {"export", "Rich", "rich.gtext"});
    EXPECT_EQ(exported.status, 0);
    // The joined text is empty only if both streams are.
    EXPECT_EQ(exported.out + exported.err, "");
    const std::string text = readText(work.path() / "rich.gtext");
    ASSERT_TRUE(text.starts_with("format = glimmor world text 1\n\n[board]\nname = \"Title Screen\"\n"))
        << text;
    // Builds the entry in the form `folderListing` uses, the name, a space and the size, so the
    // two sets can be compared directly.
    before.insert("rich.gtext " + std::to_string(text.size()));
    EXPECT_EQ(folderListing(work.path()), before) << "only the text is written";

    const auto imported = runProgram(work.path(), {"import", "rich.gtext", "back.gworld"});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.out + imported.err, "");
    // Equality of bytes shows that the text carried everything the world file stores.
    EXPECT_EQ(fileContent(work.path() / "back.gworld"), bytes);

    // A world given by its path, and a world file written over an old one.
    writeRaw(work.path() / "old.gworld", {1, 2, 3});
    EXPECT_EQ(runProgram(work.path(), {"export", "back.gworld", "again.gtext"}).status, 0);
    // The same world under another name and in another folder gives the same text, so the export
    // does not depend on where the file lies.
    EXPECT_EQ(readText(work.path() / "again.gtext"), text);
    EXPECT_EQ(runProgram(work.path(), {"import", "again.gtext", "old.gworld"}).status, 0);
    EXPECT_EQ(fileContent(work.path() / "old.gworld"), bytes);
}

TEST_F(TextTools, ABrokenTextIsNamedByItsLineAndColumnAndWritesNothing) {
    // The fault is the `x` on the fifth line: the blank second line counts, and in `id = x` five
    // characters come before it, which gives 5:6 in the message.
    writeText("broken.gtext", "format = glimmor world text 1\n\n[board]\nname = \"A\"\nid = x\n");
    // The output already exists, so the unchanged listing also shows that a failed import leaves
    // an old file at its three bytes.
    writeRaw(work.path() / "old.gworld", {1, 2, 3});
    const auto before = folderListing(work.path());
    const auto run = runProgram(work.path(), {"import", "broken.gtext", "old.gworld"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "glimmor: broken.gtext:5:6: expected a number from -2147483648 to 2147483647\n");
    EXPECT_EQ(folderListing(work.path()), before);
}

// Status 2 with one line of reason, and the folder as it was.
struct RefusedCase {
    const char* name;
    // Everything after the program's name, so one table can cover both commands.
    std::vector<std::string> args;
    // The whole message between the "glimmor: " prefix and the final newline; the test compares it
    // exactly, not as a fragment.
    const char* reason;
};

// GoogleTest finds this by argument type and uses it when it prints a parameter. Without it,
// failures would show the struct as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedTextTool : public TextTools, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTextTool, SaysWhyAndLeavesTheFolderAsItWas) {
    // One missing byte at the end is enough for the file to be refused.
    writeRaw(work.path() / "games" / "Cut.gworld", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
    // Used where the output's folder is missing, so the reason given must concern the output and
    // not the text.
    writeText("good.gtext", "format = glimmor world text 1\n\n[startup]\ncode = \"\"\n");
    // Serves twice: as the output of an export and as the text of an import.
    std::filesystem::create_directories(work.path() / "taken");
    // Listed after the setup above, so only what the run does can make a difference.
    const auto before = folderListing(work.path());
    const auto run = runProgram(work.path(), GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("glimmor: ") + GetParam().reason + "\n");
    EXPECT_EQ(lineCount(run.err), 1);
    EXPECT_EQ(folderListing(work.path()), before);
}

// Each case has one thing wrong and its other arguments usable, so the expected reason can have
// just one source.
INSTANTIATE_TEST_SUITE_P(
    TextTools, RefusedTextTool,
    ::testing::Values(RefusedCase{"no_such_world",
                                  {"export", "Nowhere", "out.gtext"},
                                  "cannot open the world file games/Nowhere.gworld: it does not exist"},
                      RefusedCase{"world_cut_short",
                                  {"export", "Cut", "out.gtext"},
                                  "games/Cut.gworld is not a complete world file"},
                      RefusedCase{"export_into_a_folder",
                                  {"export", "Rich", "taken"},
                                  "cannot write taken: it is a folder"},
                      RefusedCase{"no_such_text",
                                  {"import", "missing.gtext", "out.gworld"},
                                  "cannot open the text missing.gtext: it does not exist"},
                      RefusedCase{"text_is_a_folder",
                                  {"import", "taken", "out.gworld"},
                                  "cannot open the text taken: it is a folder"},
                      RefusedCase{"import_into_a_missing_folder",
                                  {"import", "good.gtext", "missing/out.gworld"},
                                  "cannot write missing/out.gworld: its folder does not exist"}),
    testing_support::CaseName());

}  // namespace
}  // namespace glimmor
