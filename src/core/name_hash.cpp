#include "core/name_hash.h"

#include <cctype>

namespace glimmor {

std::uint32_t nameHash(std::string_view name) {
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Characters are taken as signed bytes, as the C library's tolower sees them.
        // Lowered inline: for 0..127 every locale's tolower is the ASCII one, and bytes
        // above (negative as signed bytes) are left as they are.
        const auto signedByte = static_cast<signed char>(name[i]);
        const int lowered = (signedByte >= 'A' && signedByte <= 'Z') ? signedByte + ('a' - 'A') : signedByte;
        const auto c = static_cast<std::uint32_t>(lowered);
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
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace glimmor
