#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

// The whole world file: boards, custom types, commands, start-up script, charset, tracks.
std::vector<std::uint8_t> encodeWorld(const World& world);

// Decodes a whole world file into fresh records and replaces the world's boards, custom
// types, commands, code, charset and tracks only when all of it was read. A file that
// ends inside a record, holds counts or sizes that cannot fit, a board size outside
// 1..256 or two boards of one id is refused (*why, when given, says which in words;
// running out of memory is a refusal too) and the world stays as it was. Every
// custom type, command and track the file holds is kept in file order, also under a
// name read before (see World::appendLoadedCustomType). On success the id counters
// move past the ids read.
bool decodeWorld(std::span<const std::uint8_t> bytes, World& world, std::string* why = nullptr);

// The file `name` (+ ".gworld" when missing) in the stream's directory, read whole and
// then decoded, or encoded whole and then written. On failure *why (when given) says
// why in words, as "the disk is full" (see file_access.h).
bool writeWorld(ResourceStream& stream, std::string_view name, const World& world,
                std::string* why = nullptr);
bool readWorld(ResourceStream& stream, std::string_view name, World& world, std::string* why = nullptr);

// The same in "./games/".
bool saveWorldFile(std::string_view name, const World& world, std::string* why = nullptr);
bool loadWorldFile(std::string_view name, World& world, std::string* why = nullptr);

}  // namespace glimmor
