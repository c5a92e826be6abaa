#include "world/byte_io.h"

#include <algorithm>

namespace glimmor {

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
    const auto* text = reinterpret_cast<const char*>(p);
    return std::string_view(text, static_cast<std::size_t>(std::find(text, text + n, '\0') - text));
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
