#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace glimmor {

// Remembers, for one compilation, what a world's name table answered for the words met.
// Scripts name the same few kinds and commands over and over, and the tables compare
// names with the locale's case folding, many times the cost of comparing the bytes. The
// world does not change while a script compiles; the words are views into its text, so
// the memo is cleared when a compilation starts. A word found in a slot held by another
// simply takes the slot over.
class NameMemo {
public:
    void clear() {
        for (Entry& e : entries_) e.valid = false;
    }

    template <class Lookup>
    bool find(std::string_view word, Lookup&& lookup) {
        Entry& e = entries_[slot(word)];
        if (e.valid && e.word.size() == word.size() && std::memcmp(e.word.data(), word.data(), word.size()) == 0)
            return e.found;
        e.word = word;
        e.found = lookup(word);
        e.valid = true;
        return e.found;
    }

private:
    struct Entry {
        std::string_view word;
        bool valid = false;
        bool found = false;
    };
    static constexpr std::size_t kSlots = 64;

    static std::size_t slot(std::string_view word) {
        if (word.empty()) return 0;
        const auto first = static_cast<unsigned char>(word.front());
        const auto last = static_cast<unsigned char>(word.back());
        return (word.size() * 31 + first * 7 + last) % kSlots;
    }

    std::array<Entry, kSlots> entries_{};
};

}  // namespace glimmor
