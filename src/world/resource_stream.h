#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/file_access.h"

namespace glimmor {

enum class ResourceKind { World, Board, Type, Code, CharsetFile, Track };

std::string_view resourceDirectory(ResourceKind kind);  // "./games/" or "./resources/"
std::string_view resourceExtension(ResourceKind kind);  // ".gworld", ".gboard", ...
std::string resourcePattern(ResourceKind kind);         // "games/*.gworld", for the file dialogs

// A name the user typed is used as one file name inside the directory: empty names,
// path separators, "." and ".." and control characters are refused.
bool isSafeResourceName(std::string_view name);
// Why such a name is refused, in the words of file_access.h.
inline constexpr std::string_view kRefusedNameReason =
    "the name may not be empty, \".\" or \"..\", nor hold / or \\ or control characters";

// The largest file of the kind (file_access.h); a charset file is exactly this size.
std::uint64_t maxFileBytes(ResourceKind kind);

// Joins a fixed directory, a name and a fixed extension (not added again when the
// name already contains it). Constructing one creates the directory when missing.
// Files are read and written whole, up to the size cap of the extension's kind (the
// world cap for an extension of no kind). On failure *why (when given) says why in
// words (see file_access.h).
class ResourceStream {
public:
    ResourceStream(std::string directory, std::string extension);
    explicit ResourceStream(ResourceKind kind);

    // The file a name stands for, or none when the name is refused.
    std::optional<std::filesystem::path> pathFor(std::string_view name) const;
    // The file as messages name it ("games/A.gworld"), or the name itself when refused.
    std::string shownName(std::string_view name) const;
    std::uint64_t maxBytes() const { return maxBytes_; }

    // The whole file, or none when it cannot be read (see readWholeFile).
    std::optional<std::vector<std::uint8_t>> readAll(std::string_view name, std::string* why = nullptr) const;
    // Replaces the file with the bytes as replaceWholeFile does; bytes past the cap are
    // refused before anything is written. On any failure the old file stays as it was
    // and the answer is false.
    bool replaceFile(std::string_view name, std::span<const std::uint8_t> bytes,
                     std::string* why = nullptr) const;

private:
    std::string directory_;
    std::string extension_;
    std::uint64_t maxBytes_;
};

}  // namespace glimmor
