#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

enum class ResourceKind { World, Board, Type, Code, CharsetFile, Track };

std::string_view resourceDirectory(ResourceKind kind);  // "./games/" or "./resources/"
std::string_view resourceExtension(ResourceKind kind);  // ".gworld", ".gboard", ...
std::string resourcePattern(ResourceKind kind);         // "games/*.gworld", for the file dialogs

// A name the user typed is used as one file name inside the directory: empty names,
// path separators, "." and ".." and control characters are refused.
bool isSafeResourceName(std::string_view name);

// The whole file, or none when it cannot be opened or read (a folder cannot).
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);
// Writes path + ".saving", flushes it and renames it over the path; on any failure the
// temporary file is removed, the old file stays as it was and the answer is false.
bool replaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Joins a fixed directory, a name and a fixed extension (not added again when the
// name already contains it). Constructing one creates the directory when missing.
class ResourceStream {
public:
    ResourceStream(std::string directory, std::string extension);
    explicit ResourceStream(ResourceKind kind);

    // The file a name stands for, or none when the name is refused.
    std::optional<std::filesystem::path> pathFor(std::string_view name) const;

    // The whole file, or none when it cannot be opened or read.
    std::optional<std::vector<std::uint8_t>> readAll(std::string_view name) const;
    // Writes a temporary file beside the target, flushes it and renames it over the
    // target; on any failure the old file stays as it was and the answer is false.
    bool replaceFile(std::string_view name, std::span<const std::uint8_t> bytes) const;

private:
    std::string directory_;
    std::string extension_;
};

}  // namespace glimmor
