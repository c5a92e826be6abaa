/*
 * Runs fixed word pairs through sameWord, then searches small local tables with findWord and
 * isOneOf. The expected results pin three rules: case is ignored for ASCII letters, lengths must
 * agree, and the earliest matching row is the answer.
 */
#include "script/words.h"

#include <gtest/gtest.h>

#include <string_view>

namespace glimmor {
namespace {

struct SameWordCase {
    std::string_view a;
    std::string_view b;
    bool same;
};

// Only the ASCII letters fold: bytes that differ by the case bit but are no letters, and
// letters beyond ASCII, stay apart whatever the locale says.
TEST(SameWord, FoldsOnlyAsciiLetters) {
    const SameWordCase cases[] = {
        {"GO", "go", true},   {"Go", "gO", true}, {"", "", true},         {"x<5", "X<5", true},
        {"GO", "GOO", false}, {"GO", "G", false}, {"GO", "", false},      {"END", "ENE", false},
        {"@", "`", false},    {"[", "{", false},  {"^", "~", false},      {"\xC4", "\xE4", false},
        {"Z", "z", true},     {"A", "a", true},   {"\x7A", "\x5A", true}, {"\xDA", "\xFA", false},
    };
    // Both orders are asked, so a comparison that stops at the end of its first argument fails on
    // pairs like "GO" and "GOO".
    for (const SameWordCase& c : cases) {
        EXPECT_EQ(sameWord(c.a, c.b), c.same) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(sameWord(c.b, c.a), c.same) << "'" << c.b << "' vs '" << c.a << "'";
    }
}

struct Row {
    std::string_view word;
    int value;
};

// "North" matches rows 1 and 3 of the table once case is ignored, so the value 1 shows that the
// search stops at the earlier one.
TEST(FindWord, FirstRowInTableOrderDecides) {
    constexpr Row table[] = {{"NORTH", 1}, {"N", 2}, {"north", 3}, {"EAST", 4}};
    const Row* north = findWord(table, "North");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->value, 1);
    ASSERT_NE(findWord(table, "east"), nullptr);
    EXPECT_EQ(findWord(table, "EAST")->value, 4);
    EXPECT_EQ(findWord(table, "NORT"), nullptr);
    EXPECT_EQ(findWord(table, ""), nullptr);

    constexpr std::string_view words[] = {"PLAY", "BOARD"};
    EXPECT_TRUE(isOneOf("board", words));
    EXPECT_FALSE(isOneOf("boards", words));
}

}  // namespace
}  // namespace glimmor
