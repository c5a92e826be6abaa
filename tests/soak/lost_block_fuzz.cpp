// A fuzz target that loses a block on every input: the fuzz runner must stop with a leak
// report, which shows that the real fuzz targets have their leaks checked too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void* volatile sink = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t size) {
    sink = std::malloc(16 + size);
    sink = nullptr;
    return 0;
}
