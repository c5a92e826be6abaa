/*
 * Reads a record count bounded by the bytes left.
 */
#include "world/byte_io.h"

namespace glimmor {

int ByteReader::count(std::size_t minRecordBytes) {
    const std::int32_t n = i32();
    if (!ok_) return 0;
    // Dividing avoids overflow: 10 bytes left at 4 each allow 2.
    if (n < 0 || (minRecordBytes > 0 && static_cast<std::size_t>(n) > remaining() / minRecordBytes)) {
        ok_ = false;
        return 0;
    }
    return n;
}

}  // namespace glimmor
