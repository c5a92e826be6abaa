#include "world/byte_io.h"

#include <algorithm>
#include <cstring>

namespace glimmor {

void ByteWriter::enlarge(std::size_t n) { resize(std::max(capacity_ * 2, used_ + n + 4096)); }

void ByteWriter::resize(std::size_t wanted) {
    const std::size_t capacity = block_cache::shareableSize(wanted);
    block_cache::Bytes grown = block_cache::takeBytes(capacity);
    if (used_ != 0) std::memcpy(grown.get(), buffer_.get(), used_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

std::optional<std::string_view> ByteReader::optionalText() {
    const std::int32_t length = i32();
    if (!ok_ || length < 0) {
        ok_ = false;
        return std::nullopt;
    }
    if (length == 0) return std::nullopt;
    const auto n = static_cast<std::size_t>(length);
    const std::uint8_t* p = take(n);
    if (!p) return std::nullopt;
    // The text ends at the first NUL of the stored bytes (normally the last one). Stored
    // texts are mostly names and short scripts: eight bytes are tested at a time, which
    // beats both a byte loop and a call for them; long scripts go to memchr.
    if (n > 256) {
        const void* nul = std::memchr(p, 0, n);
        const std::size_t end = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : n;
        return std::string_view(reinterpret_cast<const char*>(p), end);
    }
    std::size_t textLength = 0;
    for (; textLength + 8 <= n; textLength += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + textLength, 8);
        if (((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0) break;
    }
    while (textLength < n && p[textLength] != 0) ++textLength;
    return std::string_view(reinterpret_cast<const char*>(p), textLength);
}

int ByteReader::count(std::size_t minRecordBytes) {
    const std::int32_t n = i32();
    if (!ok_) return 0;
    if (n < 0 || (minRecordBytes > 0 && static_cast<std::size_t>(n) > remaining() / minRecordBytes)) {
        ok_ = false;
        return 0;
    }
    return n;
}

}  // namespace glimmor
