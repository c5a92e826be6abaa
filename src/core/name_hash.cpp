/*
 * Orders names by their case-folded bytes; when one is a prefix of the other, the shorter comes
 * first.
 */
#include "core/name_hash.h"

namespace glimmor {

int compareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned values put bytes above 127 after ASCII, even where char is signed.
        const int ca = static_cast<unsigned char>(asciiLower(a[i]));
        const int cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca != cb) return ca - cb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace glimmor
