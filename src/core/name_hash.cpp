#include "core/name_hash.h"

#include <array>

namespace glimmor {

namespace {

// Each byte as it enters the hash: letter case folded, then sign-extended (characters enter
// as signed bytes, so a byte above 127 is negative). A table, since the hash of every name
// read from a file goes through it.
constexpr auto kHashBytes = [] {
    std::array<std::uint32_t, 256> bytes{};
    for (int b = 0; b < 256; ++b)
        bytes[static_cast<std::size_t>(b)] =
            static_cast<std::uint32_t>(static_cast<signed char>(asciiLower(static_cast<char>(b))));
    return bytes;
}();

}  // namespace

std::uint32_t nameHash(std::string_view name) {
    // Characters at even and odd positions mix in differently; taken two at a time.
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t n = name.size();
    std::uint32_t h = 0;
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        h ^= kHashBytes[p[i]] ^ (h << 7) ^ (h >> 3);
        h ^= ~(kHashBytes[p[i + 1]] ^ (h << 11) ^ (h >> 5));
    }
    if (i < n) h ^= kHashBytes[p[i]] ^ (h << 7) ^ (h >> 3);
    return h & 0x7fffffffu;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = static_cast<unsigned char>(asciiLower(a[i]));
        const int cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca != cb) return ca - cb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace glimmor
