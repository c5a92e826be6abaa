#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/world_file.h"
#include "world/world_text.h"

// Any bytes the editor reads as a world have a text that turns back into the same bytes;
// any other bytes have no text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    const std::span bytes(data, size);
    World world;
    const bool read = decodeWorld(bytes, world);
    const auto text = worldFileToText(bytes);
    if (text.has_value() != read) std::abort();
    if (!text) return 0;
    const WorldTextImport back = worldTextToFile(*text);
    if (back.fault || !std::equal(back.fileBytes.begin(), back.fileBytes.end(), bytes.begin(), bytes.end()))
        std::abort();
    return 0;
}
