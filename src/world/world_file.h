#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

// The whole world file: boards, custom types, commands, start-up script, charset, tracks.
std::vector<std::uint8_t> encodeWorld(const World& world);

// Reads a world file into fresh records and replaces the world's boards, custom types,
// commands, code, charset and tracks only when the whole file was read. A file that
// ends inside a record, holds counts or sizes that cannot fit, a board size outside
// 1..256 or two boards of one id is refused and the world stays as it was. Custom
// types, commands and tracks whose name was already read (or names a built-in type)
// are dropped. On success the id counters move past the ids read.
bool decodeWorld(std::span<const std::uint8_t> bytes, World& world);

// The file `name` (+ ".gworld" when missing) in the stream's directory.
bool writeWorld(ResourceStream& stream, std::string_view name, const World& world);
bool readWorld(ResourceStream& stream, std::string_view name, World& world);

// The same in "./games/".
bool saveWorldFile(std::string_view name, const World& world);
bool loadWorldFile(std::string_view name, World& world);

}  // namespace glimmor
