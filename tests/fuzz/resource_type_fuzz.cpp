#include <cstdint>
#include <span>

#include "world/resource_files.h"
#include "world_fuzz_check.h"

// Any bytes are refused or give an item that writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    const std::span<const std::uint8_t> bytes(data, size);
    fuzz_check::expectStableRoundTrip(
        decodeType(bytes, "fuzz"), [](const ObjectType& t) { return encodeType(t); },
        [](std::span<const std::uint8_t> b) { return decodeType(b, "fuzz"); });
    return 0;
}
