#pragma once

#include <array>
#include <cstdint>

namespace glimmor {

struct Rgb {
    std::uint8_t r, g, b;
};

// The 16 colours in 8-bit components. Colour 5 is a dark violet and 6 a dark
// brown rather than half-intensity values.
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {96, 0, 96},
    {96, 64, 0},
    {160, 160, 160},
    {80, 80, 80},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

// The palette's components in the 6-bit range of the VGA palette registers.
constexpr std::uint8_t sixBit(std::uint8_t component) {
    return static_cast<std::uint8_t>(component / 4);
}

}  // namespace glimmor
