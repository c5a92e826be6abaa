/*
 * Turns boards, object types, command scripts, charsets and tracks into the bytes of single files
 * and back. The encoders fill a ByteWriter; the decoders check the bytes and give an empty result
 * when they do not fit. The file functions join these to a ResourceStream through two helpers,
 * which also turn running out of memory into a reason for the caller. A charset is written without
 * an encoder, as it already is its bytes.
 */
#include "world/resource_files.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "world/builtin_kinds.h"
#include "world/world_records.h"

namespace glimmor {

namespace {

// The item read whole and decoded, or empty with *why set: the file's problem, or
// that it does not hold a whole `kind` record.
template <class Decode>
auto readItem(ResourceStream& stream, std::string_view name, std::string* why, std::string_view kind,
              Decode decode) -> decltype(decode(std::span<const std::uint8_t>())) {
    try {
        const auto bytes = stream.readAll(name, why);
        // The result type is that of decode, so {} is a null pointer for a board and an empty
        // optional for a script.
        if (!bytes) return {};
        auto item = decode(std::span<const std::uint8_t>(*bytes));
        if (!item && why) *why = "it is not a complete " + std::string(kind) + " file";
        return item;
    } catch (const std::bad_alloc&) {
        if (why) *why = reasonOfError(ENOMEM);
        return {};
    }
}

template <class Encode>
bool writeItem(ResourceStream& stream, std::string_view name, std::string* why, Encode encode) {
    try {
        // The encoding is finished before replaceFile is called, so running out of memory in it
        // leaves the stored file untouched.
        return stream.replaceFile(name, encode(), why);
    } catch (const std::bad_alloc&) {
        if (why) *why = reasonOfError(ENOMEM);
        return false;
    }
}

}  // namespace

std::vector<std::uint8_t> encodeBoard(const Board& board) {
    ByteWriter out;
    // The header choice must stay the same as in decodeBoard, which reads this record back.
    writeBoardRecord(out, board, BoardHeader::None);
    return out.take();
}

std::unique_ptr<Board> decodeBoard(std::span<const std::uint8_t> bytes, std::string_view name) {
    ByteReader in(bytes);
    std::unique_ptr<Board> board = readBoardRecord(in, BoardHeader::None);
    // Bytes after the record mean the file is not a board file.
    if (!board || !in.atEnd()) return nullptr;
    board->name = std::string(name);
    // Reached only by a board that is accepted whole, so that objects made later do not repeat the
    // ids it brought in.
    advanceObjectIdPast(*board);
    return board;
}

std::unique_ptr<Board> readBoardFile(ResourceStream& stream, std::string_view name, std::string* why) {
    return readItem(stream, name, why, "board", [&](auto bytes) { return decodeBoard(bytes, name); });
}

bool writeBoardFile(ResourceStream& stream, std::string_view name, const Board& board, std::string* why) {
    return writeItem(stream, name, why, [&] { return encodeBoard(board); });
}

std::vector<std::uint8_t> encodeType(const ObjectType& type) {
    ByteWriter out;
    writeTypeBody(out, type);
    return out.take();
}

std::unique_ptr<ObjectType> decodeType(std::span<const std::uint8_t> bytes, std::string_view name) {
    // Refused here too, for callers that decode bytes without going through readTypeFile.
    if (isBuiltinTypeName(name)) return nullptr;
    ByteReader in(bytes);
    auto type = std::make_unique<ObjectType>();
    type->name = std::string(name);
    // Only the body has to be whole: unlike a board or a track, a type is not refused for bytes
    // that follow it.
    if (!readTypeBody(in, *type)) return nullptr;
    return type;
}

std::unique_ptr<ObjectType> readTypeFile(ResourceStream& stream, std::string_view name, std::string* why) {
    // Asked before the file is read, to give the real reason: decodeType would refuse the name as
    // well, but readItem would then call the file incomplete.
    if (isBuiltinTypeName(name)) {
        if (why) *why = "its name is the name of a built-in type";
        return nullptr;
    }
    return readItem(stream, name, why, "object type", [&](auto bytes) { return decodeType(bytes, name); });
}

bool writeTypeFile(ResourceStream& stream, std::string_view name, const ObjectType& type, std::string* why) {
    return writeItem(stream, name, why, [&] { return encodeType(type); });
}

std::vector<std::uint8_t> encodeCode(std::string_view code) {
    ByteWriter out;
    out.string(code);
    return out.take();
}

std::optional<std::string> decodeCode(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    std::string code = in.string();
    // The reader's state decides, not the text: an empty script is a valid result, different from
    // nullopt.
    if (!in.ok()) return std::nullopt;
    return code;
}

std::optional<std::string> readCodeFile(ResourceStream& stream, std::string_view name, std::string* why) {
    return readItem(stream, name, why, "command script", [](auto bytes) { return decodeCode(bytes); });
}

bool writeCodeFile(ResourceStream& stream, std::string_view name, std::string_view code, std::string* why) {
    return writeItem(stream, name, why, [&] { return encodeCode(code); });
}

std::optional<Charset> decodeCharset(std::span<const std::uint8_t> bytes) {
    // The size is the only check, and it must be exact: one byte more or less is refused, so the
    // copy below fills the charset completely.
    if (bytes.size() != kCharsetBytes) return std::nullopt;
    Charset charset;
    std::copy_n(bytes.begin(), kCharsetBytes, charset.begin());
    return charset;
}

std::optional<Charset> readCharsetFile(ResourceStream& stream, std::string_view name, std::string* why) {
    std::optional<Charset> charset =
        readItem(stream, name, why, "charset", [](auto bytes) { return decodeCharset(bytes); });
    // A file that is too long fails as well, which the general message would misreport. Only that
    // message is replaced, so a reason from the stream itself is passed on; the text compared here
    // must match the start of the one readItem builds.
    if (!charset && why && why->starts_with("it is not a complete"))
        *why = "a charset file holds exactly " + describeSize(kCharsetBytes);
    return charset;
}

bool writeCharsetFile(ResourceStream& stream, std::string_view name, const Charset& charset,
                      std::string* why) {
    return stream.replaceFile(name, charset, why);
}

std::vector<std::uint8_t> encodeTrack(const Track& track) {
    ByteWriter out;
    writeTrackBody(out, track);
    return out.take();
}

std::unique_ptr<Track> decodeTrack(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    // The track is filled as it is read, and a failure part of the way drops it whole, so no
    // caller gets half a track.
    auto track = std::make_unique<Track>();
    // Bytes after the last measure mean the file is not a track file.
    if (!readTrackBody(in, *track) || !in.atEnd()) return nullptr;
    return track;
}

std::unique_ptr<Track> readTrackFile(ResourceStream& stream, std::string_view name, std::string* why) {
    return readItem(stream, name, why, "track", [](auto bytes) { return decodeTrack(bytes); });
}

bool writeTrackFile(ResourceStream& stream, std::string_view name, const Track& track, std::string* why) {
    return writeItem(stream, name, why, [&] { return encodeTrack(track); });
}

}  // namespace glimmor
