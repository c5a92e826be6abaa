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

ArrivingFile::ArrivingFile(const ResourceStream& stream, std::string_view name) {
    const auto path = stream.pathFor(name);
    if (!path) return;
    std::error_code ec;
    if (std::filesystem::is_directory(*path, ec)) return;
    file_.reset(std::fopen(path->c_str(), "rb"));
    if (!file_) return;
    const auto size = std::filesystem::file_size(*path, ec);
    // At least one byte more than the size told, so a file that grew meanwhile shows.
    capacity_ = block_cache::shareableSize(ec ? 1 : static_cast<std::size_t>(size) + 1);
    buffer_ = block_cache::takeBytes(capacity_);
}

bool ArrivingFile::fetchMore(std::size_t atLeast) {
    // Pieces small enough that the reader starts early, large enough to read quickly.
    constexpr std::size_t kPiece = 1024 * 1024;
    if (!file_ || ended_ || failed_) return false;
    if (size_ == capacity_) {
        const int next = std::fgetc(file_.get());
        if (next == EOF) {
            ended_ = true;
            failed_ = std::ferror(file_.get()) != 0;
        } else {
            std::ungetc(next, file_.get());
            outgrown_ = true;
        }
        return false;
    }
    const std::size_t want = std::min(capacity_ - size_, std::max(kPiece, atLeast));
    const std::size_t got = std::fread(buffer_.get() + size_, 1, want, file_.get());
    size_ += got;
    if (got < want) {
        ended_ = true;
        failed_ = std::ferror(file_.get()) != 0;
    }
    return got > 0;
}

bool ArrivingFile::fetchAll() {
    while (fetchMore(capacity_)) {
    }
    if (size_ == capacity_) fetchMore();  // tells a file that ends here from one that goes on
    return ok() && !failed_ && !outgrown_;
}

std::optional<WholeFile> ArrivingFile::takeWhole() {
    if (!ok()) return std::nullopt;
    while (!fetchAll() && outgrown_ && !failed_) {
        block_cache::Bytes grown = block_cache::takeBytes(capacity_ * 2);
        std::memcpy(grown.get(), buffer_.get(), size_);
        buffer_ = std::move(grown);
        capacity_ *= 2;
        outgrown_ = false;
    }
    if (failed_) return std::nullopt;
    WholeFile whole;
    whole.data = std::move(buffer_);
    whole.size = size_;
    capacity_ = size_ = 0;
    return whole;
}

std::optional<WholeFile> ResourceStream::readBytes(std::string_view name) { return ArrivingFile(*this, name).takeWhole(); }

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
