#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/ascii_case.h"

namespace glimmor {

namespace detail {
// Each byte as it enters the hash: letter case folded, then sign-extended (characters enter
// as signed bytes, so a byte above 127 is negative). A table, since the hash of every name
// read from a file goes through it.
inline constexpr auto kHashBytes = [] {
    std::array<std::uint32_t, 256> bytes{};
    for (int b = 0; b < 256; ++b)
        bytes[static_cast<std::size_t>(b)] =
            static_cast<std::uint32_t>(static_cast<signed char>(asciiLower(static_cast<char>(b))));
    return bytes;
}();
}  // namespace detail

// Hash of a name with letter case ignored; tables take it mod their 19 buckets. Constant
// where the name is, so that tables of known names carry their buckets.
constexpr std::uint32_t nameHash(std::string_view name) {
    // Characters at even and odd positions mix in differently; taken two at a time.
    const std::size_t n = name.size();
    const auto byte = [&](std::size_t i) { return detail::kHashBytes[static_cast<unsigned char>(name[i])]; };
    std::uint32_t h = 0;
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        h ^= byte(i) ^ (h << 7) ^ (h >> 3);
        h ^= ~(byte(i + 1) ^ (h << 11) ^ (h >> 5));
    }
    if (i < n) h ^= byte(i) ^ (h << 7) ^ (h >> 3);
    return h & 0x7fffffffu;
}

// ASCII comparison with letter case ignored: negative, 0 or positive.
int compareIgnoreCase(std::string_view a, std::string_view b);

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

}  // namespace glimmor
