#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/world_file.h"
#include "world/world_text.h"

// Any text either has a first fault at a place inside it, or stands for a world file the
// editor reads, whose own text stands for the same file again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const WorldTextImport result = worldTextToFile(text);
    if (result.fault) {
        if (!result.fileBytes.empty() || result.fault->line < 1 || result.fault->column < 1) std::abort();
        return 0;
    }
    World world;
    if (!decodeWorld(result.fileBytes, world)) std::abort();
    const auto again = worldFileToText(result.fileBytes);
    if (!again || worldTextToFile(*again).fileBytes != result.fileBytes) std::abort();
    return 0;
}
