#pragma once

#include <array>
#include <cstdint>

namespace glimmor {

inline constexpr int kGlyphRows = 14;
inline constexpr int kGlyphCount = 256;
inline constexpr int kCharsetBytes = kGlyphRows * kGlyphCount;  // 3584

// 256 glyphs of 14 row bytes; bit 7 of a row byte is the leftmost pixel.
using Charset = std::array<std::uint8_t, kCharsetBytes>;

}  // namespace glimmor
