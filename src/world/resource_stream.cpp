/*
 * Turns a user's file name and a resource kind into a path, then reads or replaces that file whole
 * under a size cap. One table gives the directory, extension and cap of a kind, and both the
 * lookup functions and the constructors draw on it. Reading and writing both go through pathFor
 * first, so a refused name leads to no file access.
 */
#include "world/resource_stream.h"

#include <system_error>

#include "core/charset.h"

namespace glimmor {

namespace {

struct KindPlace {
    std::string_view directory;
    std::string_view extension;
    std::uint64_t maxBytes;
};

// Indexed by the enum's value in placeOf, so the rows must stand in the order of ResourceKind.
constexpr KindPlace kPlaces[] = {
    {"./games/", ".gworld", kMaxWorldFileBytes},      {"./resources/", ".gboard", kMaxItemFileBytes},
    {"./resources/", ".gtsource", kMaxItemFileBytes}, {"./resources/", ".gcode", kMaxItemFileBytes},
    {"./resources/", ".gcharset", kCharsetBytes},     {"./resources/", ".gtrack", kMaxItemFileBytes},
};

const KindPlace& placeOf(ResourceKind kind) {
    return kPlaces[static_cast<int>(kind)];
}

std::uint64_t maxBytesOfExtension(std::string_view extension) {
    for (const KindPlace& place : kPlaces)
        if (place.extension == extension) return place.maxBytes;
    return kMaxWorldFileBytes;
}

}  // namespace

std::string_view resourceDirectory(ResourceKind kind) {
    return placeOf(kind).directory;
}
std::string_view resourceExtension(ResourceKind kind) {
    return placeOf(kind).extension;
}

std::uint64_t maxFileBytes(ResourceKind kind) {
    return placeOf(kind).maxBytes;
}

std::string resourcePattern(ResourceKind kind) {
    std::string_view dir = placeOf(kind).directory;
    if (dir.starts_with("./")) dir.remove_prefix(2);
    return std::string(dir) + "*" + std::string(placeOf(kind).extension);
}

bool isSafeResourceName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        // Where char is signed, byte 0xE9 would be negative and fall below 0x20; as unsigned it is
        // 233 and passes.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

// maxBytes_ is worked out from the member extension_, as the parameter has been moved from by
// then; this relies on extension_ being declared before it.
ResourceStream::ResourceStream(std::string directory, std::string extension)
    : directory_(std::move(directory)),
      extension_(std::move(extension)),
      maxBytes_(maxBytesOfExtension(extension_)) {
    // A directory that cannot be created does not stop construction; the error is dropped here.
    std::error_code ignored;
    std::filesystem::create_directory(directory_, ignored);
}

ResourceStream::ResourceStream(ResourceKind kind)
    : ResourceStream(std::string(resourceDirectory(kind)), std::string(resourceExtension(kind))) {}

std::optional<std::filesystem::path> ResourceStream::pathFor(std::string_view name) const {
    if (!isSafeResourceName(name)) return std::nullopt;
    std::string file(name);
    // With the extension .gworld, both A and A.gworld end up as A.gworld.
    if (file.find(extension_) == std::string::npos) file += extension_;
    return std::filesystem::path(directory_) / file;
}

std::string ResourceStream::shownName(std::string_view name) const {
    const auto path = pathFor(name);
    return path ? shownPath(*path) : std::string(name);
}

std::optional<std::vector<std::uint8_t>> ResourceStream::readAll(std::string_view name,
                                                                 std::string* why) const {
    const auto path = pathFor(name);
    if (!path) {
        if (why) *why = kRefusedNameReason;
        return std::nullopt;
    }
    return readWholeFile(*path, maxBytes_, why);
}

bool ResourceStream::replaceFile(std::string_view name, std::span<const std::uint8_t> bytes,
                                 std::string* why) const {
    const auto path = pathFor(name);
    if (!path) {
        if (why) *why = kRefusedNameReason;
        return false;
    }
    // Exactly maxBytes_ bytes still pass; one more is refused.
    if (bytes.size() > maxBytes_) {
        if (why) *why = "it would be larger than " + describeSize(maxBytes_);
        return false;
    }
    return replaceWholeFile(*path, bytes, why);
}

}  // namespace glimmor
