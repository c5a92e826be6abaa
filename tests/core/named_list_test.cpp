/*
 * Exercises a list that owns its records and keeps a table of their names, and checks that the two
 * stay in step. Names are unique without regard to case when records are added or renamed, but
 * loaded records may repeat a name; the table then points to one of them while the list keeps all.
 * Each test therefore looks both at the order of the list and at what find() answers.
 */
#include "core/named_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace glimmor {
namespace {

struct Item {
    std::string name;
};

std::vector<std::string> namesOf(const NamedList<Item>& list) {
    std::vector<std::string> out;
    for (const Item& item : list) out.push_back(item.name);
    return out;
}

TEST(NamedList, AddRefusesATakenNameAndInsertsAtThePosition) {
    NamedList<Item> list;
    Item* a = list.add(std::make_unique<Item>(Item{"a"}));
    ASSERT_NE(a, nullptr);
    list.add(std::make_unique<Item>(Item{"c"}));
    // Position 1 puts the record between the two already there; without a position a record goes
    // to the end.
    Item* b = list.add(std::make_unique<Item>(Item{"b"}), 1);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.add(std::make_unique<Item>(Item{"B"})), nullptr) << "letter case is ignored";
    EXPECT_EQ(list.add(nullptr), nullptr);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.find("A"), a);
    EXPECT_EQ(list.indexOf(b), 1);
    // The record is taken out before it is put back, so 2 is its final position: a, b, c becomes
    // b, c, a.
    list.move(0, 2);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(list.find("a"), a) << "moving keeps the entry";
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.find("a"), nullptr);
}

// A file may hold two records of one name: both stay, the first has the entry, and it
// passes to the second when the first is removed or renamed.
TEST(NamedList, NamesakesFromAFileHandTheNameOn) {
    NamedList<Item> list;
    Item* first = list.appendLoaded(std::make_unique<Item>(Item{"Twin"}));
    Item* second = list.appendLoaded(std::make_unique<Item>(Item{"TWIN"}));
    // The false keeps the record out of the name table, so it can be reached only through the
    // list.
    Item* hidden = list.appendLoaded(std::make_unique<Item>(Item{"Kept"}), false);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.find("twin"), first);
    EXPECT_EQ(list.find("Kept"), nullptr) << "kept in the list but not entered";
    EXPECT_EQ(list.names().size(), 1u);

    // Giving up "Twin" must enter the second record under that name, or it could no longer be
    // found.
    EXPECT_TRUE(list.rename(first, "Solo"));
    EXPECT_EQ(list.find("solo"), first);
    EXPECT_EQ(list.find("twin"), second);
    EXPECT_TRUE(list.rename(first, "Twin2"));
    EXPECT_EQ(list.find("solo"), nullptr) << "the old name leaves with the last record of it";
    // Removes the second record, which holds the name by now; the first goes by "Twin2".
    list.remove("twin");
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Twin2", "Kept"}));
    EXPECT_EQ(list.find("Twin"), nullptr);
    list.remove("twin");
    EXPECT_EQ(list.count(), 2) << "a name nothing has removes nothing";
    EXPECT_EQ(hidden->name, "Kept");
}

TEST(NamedList, RenameRefusals) {
    NamedList<Item> list;
    NamedList<Item> others;
    Item* a = list.add(std::make_unique<Item>(Item{"a"}));
    list.add(std::make_unique<Item>(Item{"b"}));
    others.add(std::make_unique<Item>(Item{"Reserved"}));
    // It lives on the stack and was not handed to the list, so a rename has to look for the
    // pointer among its records before it changes anything.
    Item stranger{"x"};
    EXPECT_FALSE(list.rename(a, "B")) << "taken";
    EXPECT_FALSE(list.rename(a, "")) << "empty";
    EXPECT_FALSE(list.rename(a, "reserved", &others.names())) << "taken in the other table";
    EXPECT_FALSE(list.rename(&stranger, "y")) << "not in the list";
    EXPECT_FALSE(list.rename(nullptr, "y"));
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(list.find("a"), a);
    // The name is found in the table, but it belongs to the same record, so it does not count as
    // taken.
    EXPECT_TRUE(list.rename(a, "A")) << "its own name in other letters";
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(list.find("a"), a);
}

}  // namespace
}  // namespace glimmor
