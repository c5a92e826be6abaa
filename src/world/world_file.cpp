#include "world/world_file.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <span>
#include <vector>

#include "core/parallel_for.h"
#include "world/ids.h"
#include "world/world_records.h"

namespace glimmor {

namespace {

constexpr std::size_t kBoardRecordMin = 4 + 4 + 8 * 4 + 8 + 3 + 4;
constexpr std::size_t kTypeRecordMin = 4 + 3 + 4;
constexpr std::size_t kCommandRecordMin = 4 + 4;
constexpr std::size_t kTrackRecordMin = 4 + 4;

// The boards of a large world are read, written and freed on several threads; below
// this many bytes of board records starting the threads costs more than it saves.
constexpr std::size_t kBoardBytesWorthThreads = 1 << 20;
constexpr unsigned kMostBoardThreads = 16;

unsigned threadsForBoards(std::size_t boards, std::size_t recordBytes) {
    return boards > 1 && recordBytes >= kBoardBytesWorthThreads ? usefulThreads(kMostBoardThreads) : 1;
}

// About the size of a board's record: its tiles, and objects with a short script.
std::size_t estimatedRecordBytes(const Board& board) {
    return 256 + board.name.size() + board.tiles().size() * 3 + static_cast<std::size_t>(board.objectCount()) * 96;
}

std::size_t estimatedRecordBytes(const OwningList<Board>::Items& boards) {
    std::size_t bytes = 0;
    for (const auto& b : boards) bytes += estimatedRecordBytes(*b);
    return bytes;
}

// The bytes of a world file as they arrive: all at once from memory, or piece by piece
// from the disk while the boards already read are being built.
struct ArrivingBytes {
    std::function<std::span<const std::uint8_t>()> arrived;
    // Reads at least the given number of bytes more when there are any; false when
    // nothing more arrived.
    std::function<bool(std::size_t)> fetchMore;
    // The most bytes that can arrive.
    std::size_t most = 0;
};

// Reads the board count and the boards that start at `pos`, and moves pos past them.
bool readBoards(ArrivingBytes& source, std::size_t& pos, World& fresh, IdRange& objectIds,
                std::uint16_t& highestBoardId) {
    while (source.arrived().size() < pos + 4 && source.fetchMore(0)) {
    }
    ByteReader head(source.arrived().subspan(pos));
    const std::int32_t n = head.i32();
    // Each record takes at least kBoardRecordMin of the bytes that can still come.
    if (!head.ok() || n < 0 || static_cast<std::size_t>(n) > (source.most - pos - 4) / kBoardRecordMin) return false;
    pos += 4;
    const auto count = static_cast<std::size_t>(n);

    // This thread finds where each record ends, which needs only its lengths and counts,
    // reading more of the file whenever a record goes past what has arrived. The others
    // build each record as soon as its bytes are known.
    std::vector<std::span<const std::uint8_t>> records(count);
    std::atomic<std::size_t> found{0};
    std::atomic<bool> scanFailed{false};
    const auto scan = [&] {
        // Whatever ends the scan, even an exception, wakes whoever still waits for a
        // record that will never be found.
        struct WakeAll {
            std::atomic<std::size_t>& found;
            std::size_t past;
            ~WakeAll() {
                found.store(past, std::memory_order_release);
                found.notify_all();
            }
        } wakeAll{found, count + 1};
        for (std::size_t i = 0; i < count && !scanFailed.load(std::memory_order_relaxed); ++i) {
            for (;;) {
                const std::span<const std::uint8_t> rest = source.arrived().subspan(pos);
                ByteReader record(rest);
                if (skipBoardRecord(record, BoardHeader::NameAndId)) {
                    records[i] = rest.first(record.mark());
                    pos += record.mark();
                    break;
                }
                // At least as much again as this record has had, so that a long record is
                // scanned a few times at most.
                if (!source.fetchMore(rest.size())) {
                    scanFailed.store(true, std::memory_order_relaxed);
                    break;
                }
            }
            if (scanFailed.load(std::memory_order_relaxed)) break;
            found.store(i + 1, std::memory_order_release);
            found.notify_all();
        }
    };

    std::vector<std::unique_ptr<Board>> boards(count);
    std::vector<IdRange> ranges(count);
    const auto readOne = [&](std::size_t i) {
        for (std::size_t seen = found.load(std::memory_order_acquire); seen <= i;
             seen = found.load(std::memory_order_acquire))
            found.wait(seen, std::memory_order_acquire);
        if (scanFailed.load(std::memory_order_relaxed)) return;
        ByteReader record(records[i]);
        boards[i] = readBoardRecord(record, BoardHeader::NameAndId, ranges[i]);
        if (boards[i] && !record.atEnd()) boards[i].reset();
    };
    parallelFor(count, threadsForBoards(count, source.most - pos), readOne, scan);
    if (scanFailed.load(std::memory_order_relaxed)) return false;

    for (std::size_t i = 0; i < count; ++i) {
        if (!boards[i]) return false;
        if (ranges[i].anyObject) objectIds.note(ranges[i].highestObjectId);
        highestBoardId = std::max(highestBoardId, boards[i]->id);
        // Exits and passages name boards by id: two boards under one id cannot both be right.
        if (!fresh.addBoard(std::move(boards[i]), World::kAtEnd)) return false;
    }
    return true;
}

// The boards a load replaces can hold most of a large world; they are freed on as many
// threads as it was read with.
void destroyBoards(World& replaced) {
    replaced.boardsById.reset();
    OwningList<Board>::Items boards = replaced.boards.takeAll();
    parallelFor(boards.size(), threadsForBoards(boards.size(), estimatedRecordBytes(boards)),
                [&](std::size_t i) { boards[i].reset(); });
}

bool readCustomTypes(ByteReader& in, World& fresh, const World& target) {
    const int n = in.count(kTypeRecordMin);
    for (int i = 0; i < n; ++i) {
        auto type = std::make_unique<ObjectType>();
        type->name = in.string();
        if (!readTypeBody(in, *type)) return false;
        if (!target.builtinTypesByName.find(type->name)) fresh.addCustomType(std::move(type));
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
        fresh.addCommand(std::move(command));
    }
    return in.ok();
}

bool readTracks(ByteReader& in, World& fresh) {
    const int n = in.count(kTrackRecordMin);
    for (int i = 0; i < n; ++i) {
        auto track = std::make_unique<Track>();
        track->name = in.string();
        if (!readTrackBody(in, *track)) return false;
        fresh.addTrack(std::move(track));
    }
    return in.ok();
}

}  // namespace

namespace {

// The world file in pieces: the board count, each board record, then everything after
// the boards. The boards of a large world are written on several threads.
std::vector<ByteWriter> encodePieces(const World& world) {
    const auto boardCount = static_cast<std::size_t>(world.boards.count());
    std::vector<ByteWriter> pieces(boardCount + 2);
    pieces.front().i32(world.boards.count());

    parallelFor(boardCount, threadsForBoards(boardCount, estimatedRecordBytes(world.boards.items())), [&](std::size_t i) {
        const Board& b = *world.boards.at(static_cast<int>(i));
        ByteWriter& out = pieces[i + 1];
        out.reserve(estimatedRecordBytes(b));
        writeBoardRecord(out, b, BoardHeader::NameAndId);
    });

    ByteWriter& out = pieces.back();
    out.reserve(4096 + kCharsetBytes);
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
    if (hasOwnCharset(world)) {
        out.u8(1);
        out.bytes(world.charset.data(), world.charset.size());
    } else {
        out.u8(0);
    }
    out.i32(world.tracks.count());
    for (const Track& t : world.tracks) {
        out.string(t.name);
        writeTrackBody(out, t);
    }
    return pieces;
}

}  // namespace

std::vector<std::uint8_t> encodeWorld(const World& world) {
    const std::vector<ByteWriter> pieces = encodePieces(world);
    std::size_t total = 0;
    for (const ByteWriter& p : pieces) total += p.size();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(total);
    for (const ByteWriter& p : pieces) bytes.insert(bytes.end(), p.written().begin(), p.written().end());
    return bytes;
}

namespace {

bool decodeArriving(ArrivingBytes& source, World& world) {
    World fresh;
    IdRange objectIds;
    std::uint16_t highestBoardId = 0;
    std::size_t pos = 0;
    if (!readBoards(source, pos, fresh, objectIds, highestBoardId)) return false;
    while (source.fetchMore(source.most)) {
    }
    ByteReader in(source.arrived().subspan(pos));
    if (!readCustomTypes(in, fresh, world)) return false;
    if (!readCommands(in, fresh)) return false;
    fresh.code = in.string();
    const std::uint8_t charsetPresent = in.u8();
    if (charsetPresent != 0) {
        const std::uint8_t* glyphs = in.take(kCharsetBytes);
        if (!glyphs) return false;
        std::copy(glyphs, glyphs + kCharsetBytes, fresh.charset.begin());
    }
    if (!in.ok() || !readTracks(in, fresh)) return false;

    world.takeContentFrom(fresh);
    destroyBoards(fresh);
    if (!world.boards.empty()) advanceBoardIdPast(highestBoardId);
    if (objectIds.anyObject) advanceObjectIdPast(objectIds.highestObjectId);
    return true;
}

}  // namespace

bool decodeWorld(std::span<const std::uint8_t> bytes, World& world) {
    ArrivingBytes whole{[bytes] { return bytes; }, [](std::size_t) { return false; }, bytes.size()};
    return decodeArriving(whole, world);
}

bool writeWorld(ResourceStream& stream, std::string_view name, const World& world) {
    if (!stream.pathFor(name)) return false;
    const std::vector<ByteWriter> pieces = encodePieces(world);
    std::vector<std::span<const std::uint8_t>> spans;
    spans.reserve(pieces.size());
    for (const ByteWriter& p : pieces) spans.push_back(p.written());
    return stream.replaceFile(name, spans);
}

bool readWorld(ResourceStream& stream, std::string_view name, World& world) {
    ArrivingFile file(stream, name);
    if (!file.ok()) return false;
    ArrivingBytes source{[&file] { return file.arrived(); }, [&file](std::size_t atLeast) { return file.fetchMore(atLeast); },
                         file.capacity()};
    if (decodeArriving(source, world)) return true;
    // A file that grew after it was opened may not have fit its buffer: then read it whole.
    file.fetchAll();
    if (!file.outgrown()) return false;
    const auto whole = file.takeWhole();
    return whole && decodeWorld(whole->bytes(), world);
}

bool saveWorldFile(std::string_view name, const World& world) {
    ResourceStream stream(ResourceKind::World);
    return writeWorld(stream, name, world);
}

bool loadWorldFile(std::string_view name, World& world) {
    ResourceStream stream(ResourceKind::World);
    return readWorld(stream, name, world);
}

}  // namespace glimmor
