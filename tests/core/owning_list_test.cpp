/*
 * Checks who owns the records of a list, by counting the live ones, and how it treats positions
 * and records outside its range. Appending hands a record over, remove() gives it back alive, and
 * removeRun() and the destructor delete. The last test covers an integer that either holds its
 * value or writes through to a field elsewhere.
 */
#include "core/owning_list.h"

#include <gtest/gtest.h>

#include "core/int_value.h"

namespace glimmor {
namespace {

// Keeps a reference to the test's counter, so the counter has to be declared before the list and
// outlive it.
struct Counted {
    explicit Counted(int& counter, int n = 0) : live(counter), id(n) { ++live; }
    ~Counted() { --live; }
    int& live;
    int id;
};

TEST(OwningList, PositionsOutsideTheListAnswerNull) {
    int live = 0;
    OwningList<Counted> list;
    EXPECT_EQ(list.at(0), nullptr);
    list.append(std::make_unique<Counted>(live, 1));
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_EQ(list.at(0)->id, 1);
}

TEST(OwningList, InsertAtClampsAndRemoveHandsBackOwnership) {
    int live = 0;
    OwningList<Counted> list;
    list.insertAt(5, std::make_unique<Counted>(live, 1));  // past the end: appended
    list.insertAt(0, std::make_unique<Counted>(live, 0));  // at the head
    list.insertAt(1, std::make_unique<Counted>(live, 9));  // after the first
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0)->id, 0);
    EXPECT_EQ(list.at(1)->id, 9);
    EXPECT_EQ(list.at(2)->id, 1);

    Counted stranger(live, 42);
    EXPECT_EQ(list.remove(&stranger), nullptr);
    EXPECT_EQ(list.count(), 3);

    auto taken = list.remove(list.at(1));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->id, 9);
    EXPECT_EQ(list.count(), 2);
    // Two in the list, the one in taken and the stranger.
    EXPECT_EQ(live, 4);  // removed, not deleted
}

TEST(OwningList, RemoveRunAndDestructionDeleteRecords) {
    int live = 0;
    {
        OwningList<Counted> list;
        for (int i = 0; i < 5; ++i) list.append(std::make_unique<Counted>(live, i));
        // The run starts at record 3 and stops at the end, so only 3 and 4 go and 0, 1, 2 remain.
        list.removeRun(10, list.at(3));  // fewer remain than asked
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(live, 3);
        list.move(0, 2);
        EXPECT_EQ(list.at(2)->id, 0);
        EXPECT_EQ(list.at(0)->id, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST(IntValue, OwnedAndBorrowed) {
    IntValue own(5);
    EXPECT_FALSE(own.borrowed());
    own.set(6);
    EXPECT_EQ(own.get(), 6);

    int field = 3;
    IntValue bound = IntValue::bind(field);
    EXPECT_TRUE(bound.borrowed());
    bound.set(11);
    EXPECT_EQ(field, 11);
}

}  // namespace
}  // namespace glimmor
