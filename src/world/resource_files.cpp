#include "world/resource_files.h"

#include <algorithm>

#include "world/builtin_kinds.h"
#include "world/world_records.h"

namespace glimmor {

std::vector<std::uint8_t> encodeBoard(const Board& board) {
    ByteWriter out;
    writeBoardRecord(out, board, BoardHeader::None);
    return out.take();
}

std::unique_ptr<Board> decodeBoard(std::span<const std::uint8_t> bytes, std::string_view name) {
    ByteReader in(bytes);
    std::unique_ptr<Board> board = readBoardRecord(in, BoardHeader::None);
    // Bytes after the record mean the file is not a board file.
    if (!board || !in.atEnd()) return nullptr;
    board->name = std::string(name);
    advanceObjectIdPast(*board);
    return board;
}

std::unique_ptr<Board> readBoardFile(ResourceStream& stream, std::string_view name) {
    const auto bytes = stream.readAll(name);
    return bytes ? decodeBoard(*bytes, name) : nullptr;
}

bool writeBoardFile(ResourceStream& stream, std::string_view name, const Board& board) {
    return stream.replaceFile(name, encodeBoard(board));
}

std::vector<std::uint8_t> encodeType(const ObjectType& type) {
    ByteWriter out;
    writeTypeBody(out, type);
    return out.take();
}

std::unique_ptr<ObjectType> decodeType(std::span<const std::uint8_t> bytes, std::string_view name) {
    if (isBuiltinTypeName(name)) return nullptr;
    ByteReader in(bytes);
    auto type = std::make_unique<ObjectType>();
    type->name = std::string(name);
    if (!readTypeBody(in, *type)) return nullptr;
    return type;
}

std::unique_ptr<ObjectType> readTypeFile(ResourceStream& stream, std::string_view name) {
    if (isBuiltinTypeName(name)) return nullptr;
    const auto bytes = stream.readAll(name);
    return bytes ? decodeType(*bytes, name) : nullptr;
}

bool writeTypeFile(ResourceStream& stream, std::string_view name, const ObjectType& type) {
    return stream.replaceFile(name, encodeType(type));
}

std::vector<std::uint8_t> encodeCode(std::string_view code) {
    ByteWriter out;
    out.string(code);
    return out.take();
}

std::optional<std::string> decodeCode(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    std::string code = in.string();
    if (!in.ok()) return std::nullopt;
    return code;
}

std::optional<std::string> readCodeFile(ResourceStream& stream, std::string_view name) {
    const auto bytes = stream.readAll(name);
    return bytes ? decodeCode(*bytes) : std::nullopt;
}

bool writeCodeFile(ResourceStream& stream, std::string_view name, std::string_view code) {
    return stream.replaceFile(name, encodeCode(code));
}

std::optional<Charset> decodeCharset(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kCharsetBytes) return std::nullopt;
    Charset charset;
    std::copy_n(bytes.begin(), kCharsetBytes, charset.begin());
    return charset;
}

std::optional<Charset> readCharsetFile(ResourceStream& stream, std::string_view name) {
    const auto bytes = stream.readAll(name);
    return bytes ? decodeCharset(*bytes) : std::nullopt;
}

bool writeCharsetFile(ResourceStream& stream, std::string_view name, const Charset& charset) {
    return stream.replaceFile(name, charset);
}

std::vector<std::uint8_t> encodeTrack(const Track& track) {
    ByteWriter out;
    writeTrackBody(out, track);
    return out.take();
}

std::unique_ptr<Track> decodeTrack(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    auto track = std::make_unique<Track>();
    // Bytes after the last measure mean the file is not a track file.
    if (!readTrackBody(in, *track) || !in.atEnd()) return nullptr;
    return track;
}

std::unique_ptr<Track> readTrackFile(ResourceStream& stream, std::string_view name) {
    const auto bytes = stream.readAll(name);
    return bytes ? decodeTrack(*bytes) : nullptr;
}

bool writeTrackFile(ResourceStream& stream, std::string_view name, const Track& track) {
    return stream.replaceFile(name, encodeTrack(track));
}

}  // namespace glimmor
