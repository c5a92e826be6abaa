// The program's arguments: help, and usage after an argument it does not understand.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tool_run.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace glimmor {
namespace {

using testing_app::folderListing;
using testing_app::runProgram;

// The output is compared with usageText() as a whole, so the parts looked for afterwards test the
// wording of that text.
TEST(CommandLine, HelpPrintsTheUsageOfTheEditorAndEveryTool) {
    testing_world::TempDir work;
    const auto run = runProgram(work.path(), {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, usageText());
    for (const char* part :
         {"  glimmor  ", "glimmor check WORLD", "glimmor picture WORLD BOARD OUT",
          "glimmor render WORLD TRACK OUT", "glimmor export WORLD OUT.gtext",
          "glimmor import IN.gtext OUT.gworld", "glyphs =\n", "code = <<<\n", "./games/WORLD.gworld",
          "the one\nwith the lowest id", "<file>:<script>:<line>:<column>"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    EXPECT_TRUE(folderListing(work.path()).empty());
}

TEST(CommandLine, TheEditorWithoutADisplaySaysSoAndEndsWithAFailure) {
    testing_world::TempDir work;
    const auto run = runProgram(work.path(), {});
    // Two checks are needed, because -1, which stands for an end by a signal, is also different
    // from 0.
    EXPECT_NE(run.status, 0) << run.err;
    EXPECT_NE(run.status, -1) << "ended by a signal";
    // The message may come on either stream, so both are searched together.
    EXPECT_NE((run.out + run.err).find("Cannot initalize Allegro Device."), std::string::npos)
        << run.out << run.err;
}

// Nothing is run: the usage goes to the standard error after one line saying what was
// wrong, and the status is 2.
class WrongArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WrongArguments, PrintTheUsageOnTheStandardError) {
    testing_world::TempDir work;
    const auto run = runProgram(work.path(), GetParam());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    ASSERT_EQ(run.err.rfind("glimmor: ", 0), 0u) << run.err;
    const std::size_t firstLineEnd = run.err.find('\n');
    // What follows the reason must be its line end, an empty line and the usage, with nothing
    // after it. Without a line end, substr throws and the test fails.
    EXPECT_EQ(run.err.substr(firstLineEnd), "\n\n" + std::string(usageText()));
    EXPECT_TRUE(folderListing(work.path()).empty());
}

// Covers an unknown option, a bare world name, tools with too few or too many arguments, help with
// an extra word and an argument of no characters.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, WrongArguments,
    ::testing::Values(std::vector<std::string>{"--edit"}, std::vector<std::string>{"Demo"},
                      std::vector<std::string>{"check"}, std::vector<std::string>{"check", "A", "B"},
                      std::vector<std::string>{"picture", "Demo", "1"},
                      std::vector<std::string>{"render", "Demo", "Tune"},
                      std::vector<std::string>{"export", "Demo"},
                      std::vector<std::string>{"import", "a.gtext"},
                      std::vector<std::string>{"import", "a.gtext", "b.gworld", "c"},
                      std::vector<std::string>{"--help", "check"}, std::vector<std::string>{""}),
    [](const auto& info) {
        std::string words;
        // Joining every argument keeps the names apart, which googletest requires: {"check"} gives
        // "check " and {"check", "A", "B"} gives "check A B ".
        for (const std::string& arg : info.param) words += arg + " ";
        const std::string name = testing_support::testNameOf(words);
        // googletest refuses an empty test name, so the case whose words leave nothing needs one
        // of its own.
        return name.empty() ? std::string("an_empty_argument") : name;
    });

}  // namespace
}  // namespace glimmor
