#include "world/resource_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>

namespace glimmor {

namespace {

struct KindPlace {
    std::string_view directory;
    std::string_view extension;
};

constexpr KindPlace kPlaces[] = {
    {"./games/", ".gworld"},      {"./resources/", ".gboard"},   {"./resources/", ".gtsource"},
    {"./resources/", ".gcode"},   {"./resources/", ".gcharset"}, {"./resources/", ".gtrack"},
};

const KindPlace& placeOf(ResourceKind kind) { return kPlaces[static_cast<int>(kind)]; }

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string_view resourceDirectory(ResourceKind kind) { return placeOf(kind).directory; }
std::string_view resourceExtension(ResourceKind kind) { return placeOf(kind).extension; }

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

ResourceStream::~ResourceStream() { close(); }

std::optional<std::filesystem::path> ResourceStream::pathFor(std::string_view name) const {
    if (!isSafeResourceName(name)) return std::nullopt;
    std::string file(name);
    if (file.find(extension_) == std::string::npos) file += extension_;
    return std::filesystem::path(directory_) / file;
}

bool ResourceStream::open(std::string_view name, const char* mode) {
    close();
    const auto path = pathFor(name);
    if (!path) return false;
    file_ = std::fopen(path->c_str(), mode);
    return file_ != nullptr;
}

void ResourceStream::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

std::optional<WholeFile> ResourceStream::readBytes(std::string_view name) {
    const auto path = pathFor(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (std::filesystem::is_directory(*path, ec)) return std::nullopt;
    FileHandle f(std::fopen(path->c_str(), "rb"));
    if (!f) return std::nullopt;
    const auto size = std::filesystem::file_size(*path, ec);
    // At least one byte more than the size told, so a file that grew meanwhile shows in the
    // first read; rounded up, so that a file read again after a small change fits the
    // block its last read left in the cache.
    constexpr std::size_t kStep = 64 * 1024;
    std::size_t capacity = ec ? kStep : (static_cast<std::size_t>(size) + 1 + kStep - 1) / kStep * kStep;
    WholeFile file;
    file.data = block_cache::takeBytes(capacity);
    for (;;) {
        const std::size_t room = capacity - file.size;
        const std::size_t got = std::fread(file.data.get() + file.size, 1, room, f.get());
        file.size += got;
        if (got < room) break;
        auto grown = block_cache::takeBytes(capacity * 2);
        std::memcpy(grown.get(), file.data.get(), file.size);
        file.data = std::move(grown);
        capacity *= 2;
    }
    if (std::ferror(f.get())) return std::nullopt;
    return file;
}

std::optional<std::vector<std::uint8_t>> ResourceStream::readAll(std::string_view name) {
    auto file = readBytes(name);
    if (!file) return std::nullopt;
    return std::vector<std::uint8_t>(file->data.get(), file->data.get() + file->size);
}

bool ResourceStream::replaceFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::span<const std::uint8_t> whole[] = {bytes};
    return replaceFile(name, whole);
}

bool ResourceStream::replaceFile(std::string_view name, std::span<const std::span<const std::uint8_t>> pieces) {
    const auto path = pathFor(name);
    if (!path) return false;
    std::filesystem::path temp = *path;
    temp += ".saving";
    bool written = false;
    if (FileHandle f{std::fopen(temp.c_str(), "wb")}) {
        written = std::all_of(pieces.begin(), pieces.end(),
                              [&](std::span<const std::uint8_t> piece) {
                                  return piece.empty() || std::fwrite(piece.data(), 1, piece.size(), f.get()) == piece.size();
                              }) &&
                  std::fflush(f.get()) == 0;
        written = std::fclose(f.release()) == 0 && written;
    } else {
        return false;
    }
    std::error_code ec;
    if (written) std::filesystem::rename(temp, *path, ec);
    if (!written || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace glimmor
