#include "world/resource_stream.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace glimmor {

namespace {

struct KindPlace {
    std::string_view directory;
    std::string_view extension;
};

constexpr KindPlace kPlaces[] = {
    {"./games/", ".gworld"},    {"./resources/", ".gboard"},   {"./resources/", ".gtsource"},
    {"./resources/", ".gcode"}, {"./resources/", ".gcharset"}, {"./resources/", ".gtrack"},
};

const KindPlace& placeOf(ResourceKind kind) {
    return kPlaces[static_cast<int>(kind)];
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string_view resourceDirectory(ResourceKind kind) {
    return placeOf(kind).directory;
}
std::string_view resourceExtension(ResourceKind kind) {
    return placeOf(kind).extension;
}

std::string resourcePattern(ResourceKind kind) {
    std::string_view dir = placeOf(kind).directory;
    if (dir.starts_with("./")) dir.remove_prefix(2);
    return std::string(dir) + "*" + std::string(placeOf(kind).extension);
}

bool isSafeResourceName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

ResourceStream::ResourceStream(std::string directory, std::string extension)
    : directory_(std::move(directory)), extension_(std::move(extension)) {
    std::error_code ignored;
    std::filesystem::create_directory(directory_, ignored);
}

ResourceStream::ResourceStream(ResourceKind kind)
    : ResourceStream(std::string(resourceDirectory(kind)), std::string(resourceExtension(kind))) {}

std::optional<std::filesystem::path> ResourceStream::pathFor(std::string_view name) const {
    if (!isSafeResourceName(name)) return std::nullopt;
    std::string file(name);
    if (file.find(extension_) == std::string::npos) file += extension_;
    return std::filesystem::path(directory_) / file;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    const FileHandle f{std::fopen(path.c_str(), "rb")};
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // The size is only a hint: the file is read to its end, whatever that turns out to be.
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(static_cast<std::size_t>(size));
    std::uint8_t piece[64 * 1024];
    while (const std::size_t got = std::fread(piece, 1, sizeof piece, f.get()))
        bytes.insert(bytes.end(), piece, piece + got);
    if (std::ferror(f.get())) return std::nullopt;
    return bytes;
}

bool replaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temp = path;
    temp += ".saving";
    FileHandle f{std::fopen(temp.c_str(), "wb")};
    if (!f) return false;
    bool written = (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size()) &&
                   std::fflush(f.get()) == 0;
    written = std::fclose(f.release()) == 0 && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temp, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ResourceStream::readAll(std::string_view name) const {
    const auto path = pathFor(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

bool ResourceStream::replaceFile(std::string_view name, std::span<const std::uint8_t> bytes) const {
    const auto path = pathFor(name);
    return path && replaceWholeFile(*path, bytes);
}

}  // namespace glimmor
