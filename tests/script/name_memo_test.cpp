#include "script/name_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmor {
namespace {

// The memo answers what the table would, however words share its slots, and asks the
// table again only for words it does not hold byte for byte.
TEST(NameMemo, AnswersAsTheTableDoesAndAsksOncePerHeldWord) {
    std::vector<std::string> words;
    for (int i = 0; i < 300; ++i) words.push_back("w" + std::to_string(i));
    words.push_back("");
    int asked = 0;
    auto isEven = [&](std::string_view w) {
        ++asked;
        return !w.empty() && (w.back() - '0') % 2 == 0;
    };
    NameMemo memo;
    for (int round = 0; round < 2; ++round)
        for (const std::string& w : words) EXPECT_EQ(memo.find(w, isEven), !w.empty() && (w.back() - '0') % 2 == 0) << w;

    asked = 0;
    EXPECT_TRUE(memo.find("Key", [&](std::string_view) { ++asked; return true; }));
    EXPECT_TRUE(memo.find("Key", [&](std::string_view) { ++asked; return false; }));
    EXPECT_EQ(asked, 1);
    // Another spelling is another word to the memo; the table decides what case means.
    EXPECT_FALSE(memo.find("KEY", [&](std::string_view) { ++asked; return false; }));
    EXPECT_EQ(asked, 2);

    memo.clear();
    EXPECT_FALSE(memo.find("Key", [&](std::string_view) { ++asked; return false; }));
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace glimmor
