/*
 * Paces the program by timing each frame with the given clock and sleeping for what is left of its
 * 20 ms.
 */
#include "app/main_loop.h"

#include <chrono>

#include "display/run_flag.h"
#include "ui/framework/frame_runner.h"

namespace glimmor {

std::int64_t millisecondClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int frameDelay(std::uint32_t t0, std::uint32_t t1) {
    // Unsigned subtraction stays right across a wrap: from 0xFFFFFFFA to 4 is 10 ms, which leaves
    // a delay of 10. A frame of 20 ms or more gets none.
    const std::uint32_t spent = t1 - t0;
    return spent >= static_cast<std::uint32_t>(kFrameMilliseconds)
               ? 0
               : kFrameMilliseconds - static_cast<int>(spent);
}

void runMainLoop(FrameRunner& frames, const std::function<std::int64_t()>& clock,
                 const std::function<void(int)>& sleep) {
    while (runFlag != 0) {
        const auto t0 = static_cast<std::uint32_t>(clock());
        frames.runFrame();
        const auto t1 = static_cast<std::uint32_t>(clock());
        const int delay = frameDelay(t0, t1);
        if (delay > 0) sleep(delay);
    }
}

}  // namespace glimmor
