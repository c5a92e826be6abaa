/*
 * Builds the default colour tables from short lists of index ranges and holds the process-wide
 * scheme. The scheme's member initialisers call the two table functions, so a fresh ColourScheme
 * already carries every default.
 */
#include "display/colour_scheme.h"

namespace glimmor {

namespace {

// Both ends are inclusive: {4, 7, 0x0e} sets the four entries 4, 5, 6 and 7.
struct Run {
    int first;
    int last;
    Attr attr;
};

template <std::size_t N, std::size_t R>
std::array<Attr, N> fromRuns(const std::array<Run, R>& runs) {
    // Entries that no run covers stay 0. A run must end below N, because the index is not checked.
    std::array<Attr, N> table{};
    for (const Run& run : runs)
        for (int i = run.first; i <= run.last; ++i) table[static_cast<std::size_t>(i)] = run.attr;
    return table;
}

}  // namespace

std::array<Attr, kTokenColourCount> defaultTokenColours() {
    static constexpr std::array<Run, 12> kRuns = {{
        {0, 0, 0x00},
        {1, 1, 0x00},
        {2, 2, 0x0a},
        {3, 3, 0x00},
        {4, 7, 0x0e},
        {8, 8, 0x0b},
        {9, 9, 0x0c},
        {10, 10, 0x0e},
        {11, 11, 0x8f},
        {12, 20, 0x00},
        {21, 22, 0x8f},
        {23, 26, 0x07},
    }};
    auto table = fromRuns<kTokenColourCount>(kRuns);
    // The runs stop at 26; this fills the remaining ten entries up to the last index, 36.
    for (int i = 27; i <= 36; ++i) table[static_cast<std::size_t>(i)] = 0x0f;
    return table;
}

std::array<Attr, kWordClassColourCount> defaultWordClassColours() {
    static constexpr std::array<Run, 18> kRuns = {{
        {0, 0, 0x00},
        {1, 1, 0xcf},
        {2, 2, 0x0f},
        {3, 3, 0x6f},
        {4, 4, 0x3f},
        {5, 5, 0x8f},
        {6, 6, 0x00},
        {7, 31, 0x0a},
        {32, 32, 0x0d},
        {33, 45, 0x0a},
        {46, 46, 0x0c},
        {47, 47, 0x0b},
        {48, 48, 0x0d},
        {49, 63, 0x00},
        {64, 69, 0x4f},
        {70, 80, 0x0e},
        {81, 88, 0x4e},
        {89, 96, 0x4d},
    }};
    return fromRuns<kWordClassColourCount>(kRuns);
}

ColourScheme colourScheme;

// Replaces the whole scheme, so changes made to single roles are lost too.
void setDefaultColours() {
    colourScheme = ColourScheme{};
}

}  // namespace glimmor
