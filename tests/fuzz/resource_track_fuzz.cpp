#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/resource_files.h"

// Any bytes are refused or give an item that writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    const std::span<const std::uint8_t> bytes(data, size);
    auto item = decodeTrack(bytes);
    if (item) {
        const auto written = encodeTrack(*item);
        auto again = decodeTrack(written);
        if (!again || encodeTrack(*again) != written) std::abort();
    }
    return 0;
}
