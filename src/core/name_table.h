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

// A 19-bucket table from case-insensitive names to records it does not own.
// Entries keep their insertion order within a bucket; entries() lists bucket 0
// first, which is the order every listing of a table shows.
template <class T>
class NameTable {
public:
    struct Entry {
        std::string name;
        T* value;
    };

    static std::uint32_t bucketOf(std::string_view name) { return nameHash(name) % kTableBuckets; }

    T* find(std::string_view name) const {
        for (const Entry& e : buckets_[bucketOf(name)])
            if (equalsIgnoreCase(e.name, name)) return e.value;
        return nullptr;
    }

    // Points the name at value; answers the record it referred to before (or null).
    // The table never deletes records: whoever owns the old one decides.
    T* set(std::string_view name, T* value) {
        auto& bucket = buckets_[bucketOf(name)];
        for (Entry& e : bucket) {
            if (equalsIgnoreCase(e.name, name)) return std::exchange(e.value, value);
        }
        bucket.push_back(Entry{std::string(name), value});
        return nullptr;
    }

    // Enters the name only when it is not there yet; false leaves the earlier entry.
    bool add(std::string_view name, T* value) {
        if (find(name)) return false;
        buckets_[bucketOf(name)].push_back(Entry{std::string(name), value});
        return true;
    }

    T* take(std::string_view name) {
        auto& bucket = buckets_[bucketOf(name)];
        for (auto it = bucket.begin(); it != bucket.end(); ++it) {
            if (equalsIgnoreCase(it->name, name)) {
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

private:
    std::array<std::vector<Entry>, kTableBuckets> buckets_;
};

// Enters the first record of `list` named `name`, if any, unless the name is entered.
template <class T, class List>
void enterFirstNamed(const List& list, NameTable<T>& table, std::string_view name) {
    for (T& item : list) {
        if (equalsIgnoreCase(item.name, name)) {
            table.add(item.name, &item);
            return;
        }
    }
}

// Deletes the record `name` finds from the list that owns it. A list may hold several
// records of one name (a file can): the next of them then takes over the entry.
template <class T, class List>
void removeNamed(List& list, NameTable<T>& table, std::string_view name) {
    if (T* item = table.take(name)) {
        const std::string oldName = item->name;
        list.remove(item);
        enterFirstNamed(list, table, oldName);
    }
}

// The same table keyed by an unsigned 32-bit id; the bucket is id mod 19.
template <class T>
class IdTable {
public:
    struct Entry {
        std::uint32_t key;
        T* value;
    };

    T* find(std::uint32_t key) const {
        for (const Entry& e : buckets_[key % kTableBuckets])
            if (e.key == key) return e.value;
        return nullptr;
    }

    T* set(std::uint32_t key, T* value) {
        auto& bucket = buckets_[key % kTableBuckets];
        for (Entry& e : bucket) {
            if (e.key == key) return std::exchange(e.value, value);
        }
        bucket.push_back(Entry{key, value});
        return nullptr;
    }

    // Enters the key only when it is not there yet; false leaves the earlier entry.
    bool add(std::uint32_t key, T* value) {
        if (find(key)) return false;
        buckets_[key % kTableBuckets].push_back(Entry{key, value});
        return true;
    }

    T* take(std::uint32_t key) {
        auto& bucket = buckets_[key % kTableBuckets];
        for (auto it = bucket.begin(); it != bucket.end(); ++it) {
            if (it->key == key) {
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

private:
    std::array<std::vector<Entry>, kTableBuckets> buckets_;
};

}  // namespace glimmor
