#include "core/name_hash.h"

namespace glimmor {

namespace {

// Characters enter as signed bytes, so a byte above 127 is sign-extended.
std::uint32_t hashByte(char c) {
    return static_cast<std::uint32_t>(static_cast<signed char>(asciiLower(c)));
}

}  // namespace

std::uint32_t nameHash(std::string_view name) {
    // Characters at even and odd positions mix in differently; taken two at a time.
    std::uint32_t h = 0;
    std::size_t i = 0;
    for (; i + 1 < name.size(); i += 2) {
        h ^= hashByte(name[i]) ^ (h << 7) ^ (h >> 3);
        h ^= ~(hashByte(name[i + 1]) ^ (h << 11) ^ (h >> 5));
    }
    if (i < name.size()) h ^= hashByte(name[i]) ^ (h << 7) ^ (h >> 3);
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
