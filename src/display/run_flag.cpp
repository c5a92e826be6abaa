#include "display/run_flag.h"

namespace glimmor {

std::atomic<int> runFlag{0};

}  // namespace glimmor
