#include "core/name_hash.h"

namespace glimmor {

std::uint32_t nameHash(std::string_view name) {
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Characters enter as signed bytes, so a byte above 127 is sign-extended.
        const auto c = static_cast<std::uint32_t>(static_cast<signed char>(asciiLower(name[i])));
        if (i % 2 == 0)
            h ^= c ^ (h << 7) ^ (h >> 3);
        else
            h ^= ~(c ^ (h << 11) ^ (h >> 5));
    }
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
