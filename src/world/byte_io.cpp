#include "world/byte_io.h"

#include <algorithm>

namespace glimmor {

void ByteWriter::enlarge(std::size_t n) {
    buffer_.resize(std::max(buffer_.size() * 2, used_ + n + 4096));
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
    // The text ends at the first NUL of the stored bytes (normally the last one). Most
    // stored texts are names and short scripts, which a plain loop scans faster than a call.
    std::size_t textLength = 0;
    if (n <= 64) {
        while (textLength < n && p[textLength] != 0) ++textLength;
    } else {
        const void* nul = std::memchr(p, 0, n);
        textLength = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : n;
    }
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
