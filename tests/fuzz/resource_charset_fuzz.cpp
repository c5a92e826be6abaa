#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/resource_files.h"

// Exactly one glyph table gives an item holding those bytes; any other length is refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    const std::span<const std::uint8_t> bytes(data, size);
    auto item = decodeCharset(bytes);
    if (item.has_value() != (bytes.size() == kCharsetBytes)) std::abort();
    if (item && !std::equal(item->begin(), item->end(), bytes.begin())) std::abort();
    return 0;
}
