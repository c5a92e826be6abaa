#pragma once

#include <cstddef>
#include <string_view>

#include "core/ascii_case.h"

namespace glimmor {

// Whether two words are the same with letter case ignored. Only the ASCII letters fold;
// every keyword of the language is compared this way.
constexpr bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

// The first row of a keyword table, in table order, whose word this is; null when none is.
template <class Row, std::size_t N>
constexpr const Row* findWord(const Row (&table)[N], std::string_view word) {
    for (const Row& row : table)
        if (sameWord(row.word, word)) return &row;
    return nullptr;
}

// Whether the word is one of the listed words.
template <std::size_t N>
constexpr bool isOneOf(std::string_view word, const std::string_view (&words)[N]) {
    for (std::string_view w : words)
        if (sameWord(w, word)) return true;
    return false;
}

}  // namespace glimmor
