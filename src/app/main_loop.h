#pragma once

#include <cstdint>
#include <functional>

namespace glimmor {

class FrameRunner;

inline constexpr int kFrameMilliseconds = 20;

// Milliseconds from the platform's steady high-resolution clock.
std::int64_t millisecondClock();

// How long to sleep after a frame that started at t0 and ended at t1 (low 32 bits
// of the clock, so a wrap between them is harmless); 0 or less means no sleep.
int frameDelay(std::uint32_t t0, std::uint32_t t1);

// Runs frames while the run flag is set: input, dispatch, composition and render,
// then sleep for the rest of the 20 ms frame.
void runMainLoop(FrameRunner& frames, const std::function<std::int64_t()>& clock,
                 const std::function<void(int)>& sleep);

}  // namespace glimmor
