/*
 * Checks the pool that game objects are allocated from: blocks are distinct and aligned, the last
 * one freed is the next one given, and other sizes bypass it. Blocks freed by a thread that ends
 * move to a depot from which other threads draw.
 */
#include "world/record_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <thread>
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
    // Read back only after all objects exist, so that overlapping blocks would show as overwritten
    // values.
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(objects[static_cast<std::size_t>(i)]->params.value("P"), i);

    const GameObject* freed = objects.back().get();
    objects.pop_back();
    auto again = std::make_unique<GameObject>();
    // The same address must hold a freshly constructed object, with no trace of the old name or
    // parameters.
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
    // Had the odd block entered the pool, it would be the last one freed and so come back here.
    EXPECT_NE(pooled, odd);
    pool.giveSized(pooled, sizeof(GameObject));
}

TEST(RecordPool, BlocksFreedOnAnotherThreadServeTheOthers) {
    RecordPool& pool = RecordPool::forObjects();
    constexpr int kCount = 10000;
    std::vector<std::unique_ptr<GameObject>> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<GameObject>());

    // A thread that frees them and ends hands every block to the shared depot.
    const std::size_t depotBefore = pool.depotCount();
    std::thread([&] { objects.clear(); }).join();
    const std::size_t depotAfterFree = pool.depotCount();
    EXPECT_GE(depotAfterFree, depotBefore + kCount);

    // A fresh thread draws on them instead of carving new slabs.
    std::thread([&] {
        std::vector<std::unique_ptr<GameObject>> again;
        for (int i = 0; i < kCount; ++i) again.push_back(std::make_unique<GameObject>());
        // Measured while the objects are alive. With a localCount() of 0, for example, the depot
        // must have shrunk by all 10,000 blocks; carving new slabs instead would leave it fuller
        // and fail this.
        EXPECT_LE(pool.depotCount() + kCount, depotAfterFree + pool.localCount());
        for (const auto& o : again) EXPECT_EQ(o->name, "Object");
    }).join();
}

}  // namespace
}  // namespace glimmor
