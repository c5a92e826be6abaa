#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

// The largest world file the program reads or writes, and the largest file of a single
// item (a board, an object type, a command script, a track). Far above anything the
// editor makes in practice (the benchmarks' largest world, 32 boards of 240 x 100 with
// 1500 objects each, is under 8 MB); a save that would pass its cap is refused, so the
// editor never writes a file it would not read back.
inline constexpr std::uint64_t kMaxWorldFileBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMaxItemFileBytes = std::uint64_t{64} << 20;

// Reasons are plain words that complete "Could not save games/A.gworld: ...", such as
// "the disk is full"; the functions below set *why (when given) on failure only.

// The reason for an errno value.
std::string reasonOfError(int error);
// "256 MB" for whole megabytes, else "3,584 bytes".
std::string describeSize(std::uint64_t bytes);
// A path as messages show it: "games/A.gworld" for "./games/A.gworld".
std::string shownPath(const std::filesystem::path& path);
// "Could not load games/A.gworld: the file is damaged." and the same with "save".
std::string loadFailure(std::string_view shown, std::string_view why);
std::string saveFailure(std::string_view shown, std::string_view why);

// The whole file when it is a regular file (or a link to one) of at most maxBytes:
// a FIFO, a device or a folder is refused without waiting on it, a larger file before
// anything of it is read, and running out of memory is a refusal too.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                       std::uint64_t maxBytes = kMaxWorldFileBytes,
                                                       std::string* why = nullptr);

// Replaces the file at path with the bytes, so that at any moment, a power cut
// included, the file holds either the old bytes or all of the new ones. A link is
// followed to the file it leads to, which is the one replaced. The bytes go to a new
// temporary file of its own exclusive name beside that file (never through a link
// planted there), which is written, flushed and synced, given the old file's
// permission bits (a new file gets the usual 0666 less the umask) and renamed over the
// file; then the folder is synced. Anything already there that is not a regular file
// (a folder, a FIFO, a device) is refused. On failure the temporary file is gone, the
// old file is as it was and the answer is false. On success the stale temporary files
// of earlier saves of the same file (a save that was killed) are removed too.
bool replaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string* why = nullptr);

// Whether a name in a folder is one of the temporary files replaceWholeFile makes for
// `fileName` in that folder.
bool isTemporaryFileOf(std::string_view name, std::string_view fileName);
// Whether the name has the form of any such temporary file.
bool isTemporaryFileName(std::string_view name);

}  // namespace glimmor
