#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/block_cache.h"

namespace glimmor {

enum class ResourceKind { World, Board, Type, Code, CharsetFile, Track };

std::string_view resourceDirectory(ResourceKind kind);  // "./games/" or "./resources/"
std::string_view resourceExtension(ResourceKind kind);  // ".gworld", ".gboard", ...
std::string resourcePattern(ResourceKind kind);         // "games/*.gworld", for the file dialogs

// A name the user typed is used as one file name inside the directory: empty names,
// path separators, "." and ".." and control characters are refused.
bool isSafeResourceName(std::string_view name);

// The bytes of a whole file, in a buffer that was not cleared before the file was read
// into it (a world file runs to megabytes). The buffer comes from the block cache, so
// reading the same world again reuses the memory of the last read.
struct WholeFile {
    block_cache::Bytes data;
    std::size_t size = 0;
    std::span<const std::uint8_t> bytes() const { return {data.get(), size}; }
};

class ResourceStream;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// A file read piece by piece into one buffer sized from the file's size when it was
// opened, so a reader can work on the first part while the rest is still being read.
// The buffer never moves: spans of what has arrived stay valid while the file lives.
class ArrivingFile {
public:
    // Opens the file `name` stands for; ok() is false when that fails.
    ArrivingFile(const ResourceStream& stream, std::string_view name);
    ArrivingFile(const ArrivingFile&) = delete;
    ArrivingFile& operator=(const ArrivingFile&) = delete;

    bool ok() const { return file_ != nullptr; }
    std::span<const std::uint8_t> arrived() const { return {buffer_.get(), size_}; }
    // The most bytes that can arrive: the buffer's size.
    std::size_t capacity() const { return capacity_; }

    // Reads at least `atLeast` more bytes (and at least a piece's worth) when the file and
    // the buffer have them; false when nothing more arrived.
    bool fetchMore(std::size_t atLeast = 0);
    // Reads the rest; false on a read error or when the file is larger than the buffer.
    bool fetchAll();
    // The buffer is full and the file goes on: it grew after it was opened.
    bool outgrown() const { return outgrown_; }
    bool failed() const { return failed_; }

    // Reads everything, growing the buffer as the file demands (no span of it may be held
    // then), and hands the bytes over; none on a read error.
    std::optional<WholeFile> takeWhole();

private:
    std::unique_ptr<std::FILE, FileCloser> file_;
    block_cache::Bytes buffer_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;
    bool outgrown_ = false;
    bool failed_ = false;
};

// Joins a fixed directory, a name and a fixed extension (not added again when the
// name already contains it). Constructing one creates the directory when missing.
class ResourceStream {
public:
    ResourceStream(std::string directory, std::string extension);
    explicit ResourceStream(ResourceKind kind);
    ~ResourceStream();
    ResourceStream(const ResourceStream&) = delete;
    ResourceStream& operator=(const ResourceStream&) = delete;

    // The file a name stands for, or none when the name is refused.
    std::optional<std::filesystem::path> pathFor(std::string_view name) const;

    // The whole file, or none when it cannot be opened or read.
    std::optional<std::vector<std::uint8_t>> readAll(std::string_view name);
    std::optional<WholeFile> readBytes(std::string_view name);
    // Writes a temporary file beside the target, flushes it and renames it over the
    // target; on any failure the old file stays as it was and the answer is false.
    bool replaceFile(std::string_view name, std::span<const std::uint8_t> bytes);
    // The same for a file made of several pieces, written one after the other.
    bool replaceFile(std::string_view name, std::span<const std::span<const std::uint8_t>> pieces);

    // A C stream on the file, for callers that read or write it themselves.
    bool open(std::string_view name, const char* mode);
    void close();
    std::FILE* file() const { return file_; }

    const std::string& directory() const { return directory_; }
    const std::string& extension() const { return extension_; }

private:
    std::string directory_;
    std::string extension_;
    std::FILE* file_ = nullptr;
};

}  // namespace glimmor
