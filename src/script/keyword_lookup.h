#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/token_access.h"

namespace glimmor {

constexpr std::string_view keywordOf(std::string_view word) { return word; }
template <class Entry>
constexpr std::string_view keywordOf(const Entry& entry) {
    return entry.word;
}

// Finds a word, in any letter case, among a constant table of keywords with one or two
// probes of a small open-addressed index built at compile time, where a scan of the
// table would compare the word with every entry of its length. Words are told apart by
// length and their folded first and last letters; the table is only read.
template <class Entry, std::size_t N>
class KeywordLookup {
    static_assert(N < 255, "entries are numbered in a byte");

public:
    constexpr explicit KeywordLookup(const Entry (&entries)[N]) : entries_(entries) {
        for (std::size_t i = 0; i < N; ++i) {
            // Not a constant expression, so a table of another form does not compile.
            if (!isUpperCaseWord(keywordOf(entries[i]))) throw "keywords are upper-case letters";
            std::size_t h = hash(keywordOf(entries[i]));
            while (slots_[h] != 0) h = (h + 1) & kMask;
            slots_[h] = static_cast<std::uint8_t>(i + 1);
        }
    }

    // The entry whose word this is, or null.
    constexpr const Entry* find(std::string_view word) const {
        if (word.empty()) return nullptr;
        for (std::size_t h = hash(word); slots_[h] != 0; h = (h + 1) & kMask) {
            const Entry& e = entries_[slots_[h] - 1];
            if (isKeyword(word, keywordOf(e))) return &e;
        }
        return nullptr;
    }

private:
    // At most a quarter full, so a word that is no keyword mostly meets an empty slot.
    static constexpr std::size_t kSlots = [] {
        std::size_t s = 16;
        while (s < 4 * N) s *= 2;
        return s;
    }();
    static constexpr std::size_t kMask = kSlots - 1;

    static constexpr std::size_t hash(std::string_view word) {
        const auto first = static_cast<unsigned char>(word.front()) & 0xDFu;  // as isKeyword folds
        const auto last = static_cast<unsigned char>(word.back()) & 0xDFu;
        return (word.size() * 37 + first * 7 + last) & kMask;
    }

    const Entry* entries_;
    std::array<std::uint8_t, kSlots> slots_{};
};

}  // namespace glimmor
