#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "world/builtin_kinds.h"
#include "world/resource_files.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor::testing_world {

// Whether the bytes of a file with this extension read back with the program's reader for
// its kind (a world into a fresh world holding the built-in kinds, as the editor loads
// one); none for an extension the program has no reader for.
inline std::optional<bool> readsBack(std::string_view extension, std::span<const std::uint8_t> bytes) {
    if (extension == ".gworld") {
        World world;
        buildDefaultWorld(world);
        return decodeWorld(bytes, world);
    }
    if (extension == ".gboard") return decodeBoard(bytes, "Read") != nullptr;
    if (extension == ".gtsource") return decodeType(bytes, "Read") != nullptr;
    if (extension == ".gcode") return decodeCode(bytes).has_value();
    if (extension == ".gcharset") return decodeCharset(bytes).has_value();
    if (extension == ".gtrack") return decodeTrack(bytes) != nullptr;
    return std::nullopt;
}

}  // namespace glimmor::testing_world
