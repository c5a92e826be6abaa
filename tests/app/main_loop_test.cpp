/*
 * Checks the frame pacing with made-up times instead of real waiting: first the delay on its own,
 * then the main loop with a fake clock and sleep.
 */
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/headless_display.h"
#include "display/run_flag.h"
#include "ui/framework/frame_runner.h"

namespace glimmor {
namespace {

TEST(FrameDelay, SleepsTheRestOfTwentyMilliseconds) {
    struct Case {
        std::uint32_t t0, t1;
        int delay;
    } cases[] = {
        {100, 105, 15}, {100, 100, 20},       {100, 119, 1}, {100, 120, 0},
        {100, 160, 0},  {0xfffffffeu, 3, 15},  // the low 32 bits wrapped between the two readings
    };
    // From 0xfffffffe to 3 is 5 ms modulo 2^32, which leaves 15.
    for (const Case& c : cases) EXPECT_EQ(frameDelay(c.t0, c.t1), c.delay) << c.t0 << ".." << c.t1;
}

TEST(MainLoop, PacesFramesAndEndsWhenTheRunFlagIsCleared) {
    HeadlessDisplay display;
    FrameRunner frames(display);
    // Frame work times in milliseconds; the clock advances by them between the two readings.
    const std::vector<int> work = {5, 25, 0};
    std::size_t frame = 0;
    bool firstReading = true;
    std::int64_t now = 1000;
    std::vector<int> sleeps;
    auto clock = [&]() -> std::int64_t {
        // Every second reading ends a frame and adds its work time; the last one also clears the
        // run flag.
        if (!firstReading) {
            now += work[frame];
            if (++frame == work.size()) runFlag = 0;
        }
        firstReading = !firstReading;
        return now;
    };
    auto sleep = [&](int ms) {
        sleeps.push_back(ms);
        now += ms;
    };
    runMainLoop(frames, clock, sleep);
    EXPECT_EQ(frame, work.size());
    // 20 - 5 = 15; 25 ms overruns, so sleep is not called; the last frame still sleeps 20.
    EXPECT_EQ(sleeps, (std::vector<int>{15, 20}));
}

}  // namespace
}  // namespace glimmor
