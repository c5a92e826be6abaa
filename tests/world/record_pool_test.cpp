#include "world/record_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "world/game_object.h"

namespace glimmor {
namespace {

TEST(RecordPool, BlocksAreDistinctAlignedAndReusedAfterDelete) {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::set<const GameObject*> seen;
    // More than one slab's worth, so carving moves on to a fresh slab too.
    for (int i = 0; i < 5000; ++i) {
        objects.push_back(std::make_unique<GameObject>());
        objects.back()->params.set("P", i);
        ASSERT_TRUE(seen.insert(objects.back().get()).second);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(objects.back().get()) % alignof(GameObject), 0u);
    }
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(objects[static_cast<std::size_t>(i)]->params.value("P"), i);

    const GameObject* freed = objects.back().get();
    objects.pop_back();
    auto again = std::make_unique<GameObject>();
    EXPECT_EQ(again.get(), freed);
    EXPECT_EQ(again->name, "Object");
    EXPECT_TRUE(again->params.empty());
}

TEST(RecordPool, OtherSizesGoToTheGeneralHeap) {
    RecordPool& pool = RecordPool::forObjects();
    void* odd = pool.takeSized(sizeof(GameObject) + 1);
    ASSERT_NE(odd, nullptr);
    pool.giveSized(odd, sizeof(GameObject) + 1);
    void* pooled = pool.takeSized(sizeof(GameObject));
    EXPECT_NE(pooled, odd);
    pool.giveSized(pooled, sizeof(GameObject));
}

}  // namespace
}  // namespace glimmor
