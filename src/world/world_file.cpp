/*
 * Turns a world into one run of bytes and back. decodeWorld runs the section readers in the order
 * encodeWorld writes the sections, all on one ByteReader, into a separate World that replaces the
 * caller's content only at the end. A reader answers false at the first bad record, which stops
 * the ones after it. The id counters move last, so a refused file leaves them alone. The stream
 * functions add file access around these two, and the save and load functions fix the directory.
 */
#include "world/world_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <optional>

#include "world/ids.h"
#include "world/world_records.h"

namespace glimmor {

namespace {

// Smallest record sizes in bytes, against which in.count holds a stored count. A board needs 55:
// name length 4, id 4, eight settings 32, width and height 8, one tile 3, object count 4.
constexpr std::size_t kBoardRecordMin = 4 + 4 + 8 * 4 + 8 + 3 + 4;
constexpr std::size_t kTypeRecordMin = 4 + 3 + 4;
constexpr std::size_t kCommandRecordMin = 4 + 4;
constexpr std::size_t kTrackRecordMin = 4 + 4;

constexpr std::string_view kIncomplete = "it is not a complete world file";

// The highest board and object ids read, for the counters to pass once the world is taken;
// the largest value of each type is left out, as the counters never pass it.
struct HighestIds {
    std::optional<std::uint16_t> board;
    std::optional<std::int32_t> object;
};

template <class Id>
void noteHighest(std::optional<Id>& highest, Id id) {
    // Board ids 3, 65535 and 7 give 7; if 65535 is the only one, highest stays empty and the
    // counter is not moved.
    if (id != std::numeric_limits<Id>::max() && (!highest || id > *highest)) highest = id;
}

bool readBoards(ByteReader& in, World& fresh, HighestIds& highest, std::string& why) {
    const int n = in.count(kBoardRecordMin);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Board> board = readBoardRecord(in, BoardHeader::NameAndId);
        if (!board) return false;
        // Copied now, because the board is moved away before the message may need its id.
        const std::uint16_t id = board->id;
        // While the board's objects are fresh in the cache.
        noteHighest(highest.board, id);
        for (const GameObject& o : board->objects()) noteHighest(highest.object, o.id);
        // Exits and passages name boards by id: two boards under one id cannot both be right.
        if (!fresh.addBoard(std::move(board), World::kAtEnd)) {
            why = "two of its boards have the id " + std::to_string(id);
            return false;
        }
    }
    return in.ok();
}

bool readCustomTypes(ByteReader& in, World& fresh) {
    const int n = in.count(kTypeRecordMin);
    for (int i = 0; i < n; ++i) {
        auto type = std::make_unique<ObjectType>();
        // Set before the body is read, as readTypeBody names the members after the type.
        type->name = in.string();
        if (!readTypeBody(in, *type)) return false;
        fresh.appendLoadedCustomType(std::move(type));
    }
    return in.ok();
}

bool readCommands(ByteReader& in, World& fresh) {
    const int n = in.count(kCommandRecordMin);
    for (int i = 0; i < n; ++i) {
        auto command = std::make_unique<Command>();
        command->name = in.string();
        command->code = in.string();
        if (!in.ok()) return false;
        fresh.commands.appendLoaded(std::move(command));
    }
    return in.ok();
}

bool readTracks(ByteReader& in, World& fresh) {
    const int n = in.count(kTrackRecordMin);
    for (int i = 0; i < n; ++i) {
        auto track = std::make_unique<Track>();
        track->name = in.string();
        if (!readTrackBody(in, *track)) return false;
        fresh.tracks.appendLoaded(std::move(track));
    }
    return in.ok();
}

bool readCharset(ByteReader& in, World& fresh) {
    // A flag of 0 leaves the charset all zero, and in.ok() tells a stored 0 from a failed read.
    if (in.u8() == 0) return in.ok();
    const std::uint8_t* glyphs = in.take(kCharsetBytes);
    if (!glyphs) return false;
    std::copy(glyphs, glyphs + kCharsetBytes, fresh.charset.begin());
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeWorld(const World& world) {
    ByteWriter out;
    out.i32(world.boards.count());
    for (const Board& b : world.boards) writeBoardRecord(out, b, BoardHeader::NameAndId);
    out.i32(world.customTypes.count());
    for (const ObjectType& t : world.customTypes) {
        out.string(t.name);
        writeTypeBody(out, t);
    }
    out.i32(world.commands.count());
    for (const Command& c : world.commands) {
        out.string(c.name);
        out.string(c.code);
    }
    out.string(world.code);
    // An all-zero charset is stored as this one byte; otherwise the flag is 1 and the glyph bytes
    // follow.
    out.u8(hasOwnCharset(world) ? 1 : 0);
    if (hasOwnCharset(world)) out.bytes(world.charset);
    out.i32(world.tracks.count());
    for (const Track& t : world.tracks) {
        out.string(t.name);
        writeTrackBody(out, t);
    }
    return out.take();
}

bool decodeWorld(std::span<const std::uint8_t> bytes, World& world, std::string* why) {
    // Stands unless two boards share an id or memory runs out.
    std::string reason(kIncomplete);
    World fresh;
    HighestIds highest;
    bool read = false;
    try {
        ByteReader in(bytes);
        read =
            readBoards(in, fresh, highest, reason) && readCustomTypes(in, fresh) && readCommands(in, fresh);
        if (read) fresh.code = in.string();
        read = read && in.ok() && readCharset(in, fresh) && readTracks(in, fresh);
    } catch (const std::bad_alloc&) {
        reason = reasonOfError(ENOMEM);
    }
    if (!read) {
        if (why) *why = reason;
        return false;
    }

    // Comes after the last read, so a failure above leaves the world and the id counters
    // untouched. The old content is freed with fresh on return.
    world.takeContentFrom(fresh);
    if (highest.board) advanceBoardIdPast(*highest.board);
    if (highest.object) advanceObjectIdPast(*highest.object);
    return true;
}

bool writeWorld(ResourceStream& stream, std::string_view name, const World& world, std::string* why) {
    try {
        // The encoding is complete before replaceFile is entered, so running out of memory during
        // it touches no file.
        return stream.replaceFile(name, encodeWorld(world), why);
    } catch (const std::bad_alloc&) {
        if (why) *why = reasonOfError(ENOMEM);
        return false;
    }
}

bool readWorld(ResourceStream& stream, std::string_view name, World& world, std::string* why) {
    const auto bytes = stream.readAll(name, why);
    return bytes && decodeWorld(*bytes, world, why);
}

bool saveWorldFile(std::string_view name, const World& world, std::string* why) {
    ResourceStream stream(ResourceKind::World);
    return writeWorld(stream, name, world, why);
}

bool loadWorldFile(std::string_view name, World& world, std::string* why) {
    ResourceStream stream(ResourceKind::World);
    return readWorld(stream, name, world, why);
}

}  // namespace glimmor
