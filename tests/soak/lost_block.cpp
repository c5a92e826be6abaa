// Loses one block on purpose. The test command must report it; if it does not, the leak
// checks of every other test program are not running either.
#include <cstdlib>

namespace {
void* volatile sink = nullptr;
}

int main() {
    sink = std::malloc(64);
    sink = nullptr;
    return 0;
}
