#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/builtin_kinds.h"
#include "world/world_file.h"

// A world read from any bytes is either refused with the world unchanged, or it is a
// consistent world that writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    World world;
    buildDefaultWorld(world);
    const auto before = encodeWorld(world);
    if (!decodeWorld(std::span(data, size), world)) {
        if (encodeWorld(world) != before) std::abort();
        return 0;
    }
    const auto written = encodeWorld(world);
    World again;
    buildDefaultWorld(again);
    if (!decodeWorld(written, again) || encodeWorld(again) != written) std::abort();
    return 0;
}
