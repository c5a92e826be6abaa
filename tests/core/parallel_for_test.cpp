/*
 * Tests a loop that spreads its indices over shared threads, with an optional lead function that
 * runs beside the work. Calls count or wait through atomics, and what they did is checked after
 * parallelFor() returns, which it does only when all calls have ended. The cases cover uneven
 * splits, work that depends on the lead, errors from either side and loops within loops.
 */
#include "core/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace glimmor {
namespace {

TEST(ParallelFor, RunsEveryIndexExactlyOnce) {
    struct Case {
        std::size_t count;
        unsigned threads;
    };
    // Includes no work at all, a single thread and far more threads than indices, where a split
    // into equal shares could skip or repeat an index.
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{7, 1}, Case{7, 3}, Case{1000, 8}, Case{5, 64}}) {
        std::vector<std::atomic<int>> runs(c.count);
        parallelFor(c.count, c.threads, [&](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(runs[i].load(), 1) << c.count << " on " << c.threads << ", index " << i;
    }
}

TEST(ParallelFor, SpreadsOverSeveralThreadsWhenAsked) {
    // Each call waits until a second thread has joined in, so one thread alone would never finish.
    std::atomic<int> inside{0};
    std::atomic<bool> metAnother{false};
    parallelFor(2, 2, [&](std::size_t) {
        inside.fetch_add(1);
        // The spins are bounded, so a run on one thread ends with metAnother still false and fails
        // instead of hanging.
        for (int spins = 0; spins < 2000000 && inside.load() < 2; ++spins) std::this_thread::yield();
        if (inside.load() >= 2) metAnother = true;
    });
    EXPECT_TRUE(metAnother.load());
}

TEST(ParallelFor, WorkMayWaitForWhatTheLeadProduces) {
    // With one thread the lead has to run before the work, or the first call would wait for good.
    for (unsigned threads : {1u, 4u}) {
        constexpr std::size_t kCount = 50;
        std::vector<int> produced(kCount, 0);
        std::atomic<std::size_t> ready{0};
        std::vector<int> consumed(kCount, 0);
        parallelFor(
            kCount, threads,
            [&](std::size_t i) {
                // ready counts finished items, so item i can be read once it exceeds i. wait()
                // returns at once if the value has already moved on from seen, so an item stored
                // between load and wait is not missed.
                for (std::size_t seen = ready.load(); seen <= i; seen = ready.load()) ready.wait(seen);
                consumed[i] = produced[i] * 2;
            },
            [&] {
                for (std::size_t i = 0; i < kCount; ++i) {
                    produced[i] = static_cast<int>(i) + 1;
                    // Stored after the item is written: a thread that sees i + 1 also sees
                    // produced[i].
                    ready.store(i + 1);
                    // Several threads may wait for different items, and waking just one could pick
                    // a thread whose item is not ready.
                    ready.notify_all();
                }
            });
        for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(consumed[i], 2 * (static_cast<int>(i) + 1)) << threads;
    }
}

TEST(ParallelFor, RethrowsTheFirstErrorOnceAllThreadsHaveStopped) {
    std::atomic<int> running{0};
    EXPECT_THROW(parallelFor(200, 4,
                             [&](std::size_t i) {
                                 running.fetch_add(1);
                                 if (i == 3) {
                                     // Counted out before the throw, since the line at the end is
                                     // not reached.
                                     running.fetch_sub(1);
                                     throw std::runtime_error("bad record");
                                 }
                                 std::this_thread::yield();
                                 running.fetch_sub(1);
                             }),
                 std::runtime_error);
    // No call is still running once the error reaches the caller.
    EXPECT_EQ(running.load(), 0);

    // An error in the lead reaches the caller just as one in the work does.
    EXPECT_THROW(parallelFor(10, 4, [](std::size_t) {}, [] { throw std::logic_error("lead failed"); }), std::logic_error);
    // The shared threads are still there for the next job.
    std::atomic<int> sum{0};
    parallelFor(100, 4, [&](std::size_t i) { sum.fetch_add(static_cast<int>(i)); });
    EXPECT_EQ(sum.load(), 4950);
}

TEST(ParallelFor, WorkMayItselfRunParallelWork) {
    std::atomic<int> inner{0};
    // The outer calls may occupy the shared threads, so an inner loop must be able to finish
    // without waiting for a free one. 4 * 10 calls make 40.
    parallelFor(4, 4, [&](std::size_t) { parallelFor(10, 4, [&](std::size_t) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 40);
}

TEST(ParallelFor, UsefulThreadsStayWithinTheCap) {
    EXPECT_EQ(usefulThreads(1), 1u);
    EXPECT_GE(usefulThreads(16), 1u);
    EXPECT_LE(usefulThreads(16), 16u);
    // A cap of 0 still gives one thread, since the caller's work has to run somewhere.
    EXPECT_EQ(usefulThreads(0), 1u);
}

}  // namespace
}  // namespace glimmor
