#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/charset.h"
#include "world/board.h"
#include "world/object_type.h"
#include "world/resource_stream.h"
#include "world/track.h"

namespace glimmor {

// Single items moved between worlds through "./resources/". No file stores the item's
// name: a read item is named after its file. Readers answer none when the file cannot
// be opened, the name is refused, the file passes its size cap, or the bytes do not
// hold a whole record; writers answer false when the file cannot be written (the old
// file then stays as it was). Either then sets *why, when given, to the reason in
// words (see file_access.h).

// A board file: the world file's board record without name and id. The board gets a
// new id from the counter and is named `name`.
std::vector<std::uint8_t> encodeBoard(const Board& board);
std::unique_ptr<Board> decodeBoard(std::span<const std::uint8_t> bytes, std::string_view name);
std::unique_ptr<Board> readBoardFile(ResourceStream& stream, std::string_view name,
                                     std::string* why = nullptr);
bool writeBoardFile(ResourceStream& stream, std::string_view name, const Board& board,
                    std::string* why = nullptr);

// An object type file: kind, glyph, colour and members; the type and its members take
// the name. A name that is a built-in type name is refused.
std::vector<std::uint8_t> encodeType(const ObjectType& type);
std::unique_ptr<ObjectType> decodeType(std::span<const std::uint8_t> bytes, std::string_view name);
std::unique_ptr<ObjectType> readTypeFile(ResourceStream& stream, std::string_view name,
                                         std::string* why = nullptr);
bool writeTypeFile(ResourceStream& stream, std::string_view name, const ObjectType& type,
                   std::string* why = nullptr);

// A command script file: one string.
std::vector<std::uint8_t> encodeCode(std::string_view code);
std::optional<std::string> decodeCode(std::span<const std::uint8_t> bytes);
std::optional<std::string> readCodeFile(ResourceStream& stream, std::string_view name,
                                        std::string* why = nullptr);
bool writeCodeFile(ResourceStream& stream, std::string_view name, std::string_view code,
                   std::string* why = nullptr);

// A charset file: exactly the 3584 glyph bytes; a shorter or longer file is refused.
std::optional<Charset> decodeCharset(std::span<const std::uint8_t> bytes);
std::optional<Charset> readCharsetFile(ResourceStream& stream, std::string_view name,
                                       std::string* why = nullptr);
bool writeCharsetFile(ResourceStream& stream, std::string_view name, const Charset& charset,
                      std::string* why = nullptr);

// A track file: measure count and measures. The track keeps its constructed name;
// the caller names it after the file.
std::vector<std::uint8_t> encodeTrack(const Track& track);
std::unique_ptr<Track> decodeTrack(std::span<const std::uint8_t> bytes);
std::unique_ptr<Track> readTrackFile(ResourceStream& stream, std::string_view name,
                                     std::string* why = nullptr);
bool writeTrackFile(ResourceStream& stream, std::string_view name, const Track& track,
                    std::string* why = nullptr);

}  // namespace glimmor
