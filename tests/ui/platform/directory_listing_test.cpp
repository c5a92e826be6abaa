/*
 * Checks the file listing behind a wildcard pattern: first the matching of names as plain strings,
 * then the listing of real folders. The folder tests create their files in a temporary directory,
 * so the expected names are exactly the ones written there.
 */
#include "ui/platform/directory_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/temp_dir.h"

namespace glimmor {
namespace {

TEST(DirectoryListing, WildcardsMatchWholeNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A star may stand for nothing, as in ".gworld", while a question mark needs one character. In
    // "xxaxxbc" the final c is left over after the b, so the match fails.
    const Case cases[] = {
        {"*.gworld", "demo.gworld", true},
        {"*.gworld", "demo.gworld.bak", false},
        {"*.gworld", ".gworld", true},
        {"*.gworld", "demo.gboard", false},
        {"*", "", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b", "xxaxxb", true},
        {"*a*b", "xxaxxbc", false},
        {"*.gsave", "a.b.gsave", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(DirectoryListing, ListsMatchingFilesButNotDirectories) {
    testing_world::TempDir tmp;
    // This folder's name fits the pattern, so only its being a directory keeps it out of the
    // result.
    std::filesystem::create_directories(tmp.path() / "sub.gworld");
    for (const char* name : {"one.gworld", "two.gworld", "three.txt"})
        std::ofstream(tmp.path() / name) << "x";
    std::vector<std::string> names = listMatchingFiles((tmp.path() / "*.gworld").string());
    // Directory iteration has no specified order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.gworld", "two.gworld"}));
    EXPECT_TRUE(listMatchingFiles((tmp.path() / "missing" / "*.gworld").string()).empty());
}

TEST(DirectoryListing, PatternWithoutFolderReadsTheWorkingDirectory) {
    testing_world::TempDir tmp;
    std::ofstream(tmp.path() / "here.gcode") << "x";
    // Declared after `tmp`, so it is destroyed before it.
    testing_world::WorkingDirectory cd(tmp.path());
    EXPECT_EQ(listMatchingFiles("*.gcode"), (std::vector<std::string>{"here.gcode"}));
}

}  // namespace
}  // namespace glimmor
