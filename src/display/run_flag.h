#pragma once

#include <atomic>

namespace glimmor {

// 1 while the main loop runs. The window's close button may clear it from another thread.
extern std::atomic<int> runFlag;

}  // namespace glimmor
