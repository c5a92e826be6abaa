/*
 * Pins down the name hash to exact values and then the two tables keyed by name and by number.
 * Both tables link to values they do not own, so set() and take() hand the old pointer back to the
 * caller, and ints on the stack can serve as values. The order of entries() is part of the
 * contract: by bucket, and within a bucket by insertion.
 */
#include "core/name_table.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmor {
namespace {

TEST(NameHash, KnownValues) {
    EXPECT_EQ(nameHash(""), 0u);
    EXPECT_EQ(nameHash("a"), 0x61u);
    // "ab": h = 0x61 after 'a'; then h ^= ~(0x62 ^ (0x61 << 11) ^ (0x61 >> 5)).
    const std::uint32_t h1 = 0x61;
    const std::uint32_t h2 = h1 ^ ~(0x62u ^ (h1 << 11) ^ (h1 >> 5));
    // The top bit is cleared, so a hash also fits a signed 32-bit integer.
    EXPECT_EQ(nameHash("ab"), h2 & 0x7fffffffu);
    EXPECT_EQ(nameHash("Player"), nameHash("pLAYER"));
    EXPECT_LE(nameHash("a much longer name with spaces"), 0x7fffffffu);
}

TEST(NameHash, HighBytesAreSignExtended) {
    // A byte above 127 is a negative char: it enters the hash sign-extended.
    const std::uint32_t c = static_cast<std::uint32_t>(-56);  // 0xc8
    EXPECT_EQ(nameHash("\xc8"), c & 0x7fffffffu);
    // Only ASCII letters fold: bytes above 127 are never taken as letters of any case.
    EXPECT_NE(nameHash("\xc9"), nameHash("\xe9"));
    EXPECT_NE(compareIgnoreCase("\xc9", "\xe9"), 0);
    // These two lie 0x20 apart, just as upper and lower case letters do, so folding by that bit
    // alone would make them equal.
    EXPECT_EQ(compareIgnoreCase("[", "{"), '[' - '{') << "no folding outside A..Z";
}

TEST(NameTable, FindIgnoresCaseAndSetReplacesWithoutDeleting) {
    int first = 1, second = 2;
    NameTable<int> table;
    EXPECT_EQ(table.set("Bear", &first), nullptr);
    EXPECT_EQ(table.find("bEAR"), &first);
    EXPECT_EQ(table.set("BEAR", &second), &first);  // answered back to its owner
    EXPECT_EQ(table.find("bear"), &second);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(table.find("Lion"), nullptr);
}

TEST(NameTable, TakeUnlinksAndAnswersValue) {
    int v = 7;
    NameTable<int> table;
    table.set("Gem", &v);
    EXPECT_EQ(table.take("GEM"), &v);
    EXPECT_EQ(table.find("Gem"), nullptr);
    EXPECT_EQ(table.take("Gem"), nullptr);
}

TEST(NameTable, EntriesInBucketOrderThenInsertionOrder) {
    NameTable<int> table;
    int values[40];
    std::vector<std::string> names;
    // Forty names make it likely that some share a bucket, which the check of insertion order
    // needs.
    for (int i = 0; i < 40; ++i) {
        names.push_back("item" + std::to_string(i));
        table.set(names.back(), &values[i]);
    }
    const auto entries = table.entries();
    ASSERT_EQ(entries.size(), 40u);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const auto prev = NameTable<int>::bucketOf(entries[i - 1].key);
        const auto cur = NameTable<int>::bucketOf(entries[i].key);
        ASSERT_LE(prev, cur);
        if (prev == cur) {  // same bucket: in the order they were set
            // Skips the four letters of "item" to get the number, which is the order of insertion.
            const int a = std::stoi(entries[i - 1].key.substr(4));
            const int b = std::stoi(entries[i].key.substr(4));
            EXPECT_LT(a, b);
        }
    }
    table.reset();
    EXPECT_TRUE(table.entries().empty());
}

TEST(IdTable, BucketsByKeyModNineteen) {
    int a = 0, b = 0, c = 0;
    IdTable<int> table;
    // 20 % 19 and 1 % 19 are both 1, so the larger key comes first because it was set first.
    table.set(20, &a);  // bucket 1
    table.set(1, &b);   // bucket 1, after 20
    table.set(0, &c);   // bucket 0
    const auto entries = table.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, 0u);
    EXPECT_EQ(entries[1].key, 20u);
    EXPECT_EQ(entries[2].key, 1u);
    EXPECT_EQ(table.set(1, &a), &b);
    EXPECT_EQ(table.find(1), &a);
    EXPECT_EQ(table.take(20), &a);
    EXPECT_EQ(table.find(20), nullptr);
}

}  // namespace
}  // namespace glimmor
