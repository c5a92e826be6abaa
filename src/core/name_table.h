#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/name_hash.h"

namespace glimmor {

inline constexpr std::uint32_t kTableBuckets = 19;

// How a table keys its entries: names with letter case ignored (nameHash picks the bucket)
// or unsigned 32-bit ids (the bucket is id mod 19).
struct NameKeys {
    using Key = std::string;
    using Lookup = std::string_view;
    static std::uint32_t bucketOf(std::string_view name) { return nameHash(name) % kTableBuckets; }
    static bool same(std::string_view a, std::string_view b) { return equalsIgnoreCase(a, b); }
};

struct IdKeys {
    using Key = std::uint32_t;
    using Lookup = std::uint32_t;
    static std::uint32_t bucketOf(std::uint32_t id) { return id % kTableBuckets; }
    static bool same(std::uint32_t a, std::uint32_t b) { return a == b; }
};

// A 19-bucket table from keys to records it does not own. Entries keep their insertion
// order within a bucket; entries() lists bucket 0 first, which is the order every listing
// of a table shows.
template <class Keys, class T>
class KeyedTable {
public:
    using Key = typename Keys::Key;
    using Lookup = typename Keys::Lookup;

    struct Entry {
        Key key;
        T* value;
    };

    static std::uint32_t bucketOf(Lookup key) { return Keys::bucketOf(key); }

    T* find(Lookup key) const {
        for (const Entry& e : buckets_[bucketOf(key)])
            if (Keys::same(e.key, key)) return e.value;
        return nullptr;
    }

    // Points the key at value; answers the record it referred to before (or null).
    // The table never deletes records: whoever owns the old one decides.
    T* set(Lookup key, T* value) {
        auto& bucket = buckets_[bucketOf(key)];
        for (Entry& e : bucket) {
            if (Keys::same(e.key, key)) return std::exchange(e.value, value);
        }
        bucket.push_back(Entry{Key(key), value});
        return nullptr;
    }

    // Enters the key only when it is not there yet; false leaves the earlier entry.
    bool add(Lookup key, T* value) {
        if (find(key)) return false;
        buckets_[bucketOf(key)].push_back(Entry{Key(key), value});
        return true;
    }

    // Enters a key the caller knows is not there (no look in the bucket first).
    void addNew(Lookup key, T* value) { buckets_[bucketOf(key)].push_back(Entry{Key(key), value}); }

    T* take(Lookup key) {
        auto& bucket = buckets_[bucketOf(key)];
        for (auto it = bucket.begin(); it != bucket.end(); ++it) {
            if (Keys::same(it->key, key)) {
                T* value = it->value;
                bucket.erase(it);
                return value;
            }
        }
        return nullptr;
    }

    std::vector<Entry> entries() const {
        std::vector<Entry> all;
        for (const auto& bucket : buckets_) all.insert(all.end(), bucket.begin(), bucket.end());
        return all;
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& bucket : buckets_) n += bucket.size();
        return n;
    }

    void reset() {
        for (auto& bucket : buckets_) bucket.clear();
    }

    // Room for about n entries of evenly spread keys, so that filling the table moves nothing.
    void reserve(std::size_t n) {
        if (n == 0) return;
        for (auto& bucket : buckets_) bucket.reserve(n / kTableBuckets + 1);
    }

    // The room the buckets hold beyond their entries.
    std::size_t spareBytes() const {
        std::size_t n = 0;
        for (const auto& bucket : buckets_) n += (bucket.capacity() - bucket.size()) * sizeof(Entry);
        return n;
    }

private:
    std::array<std::vector<Entry>, kTableBuckets> buckets_;
};

template <class T>
using NameTable = KeyedTable<NameKeys, T>;
template <class T>
using IdTable = KeyedTable<IdKeys, T>;

}  // namespace glimmor
