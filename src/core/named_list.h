#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/name_table.h"
#include "core/owning_list.h"

namespace glimmor {

// An ordered list that owns named records, with the name table that finds them; the
// operations keep the two in step. A list may hold several records of one name (a file
// can): the table then finds the first of them. A record's name changes only through
// rename, so that the table stays right.
template <class T>
class NamedList {
public:
    static constexpr int kAtEnd = 1 << 30;

    int count() const { return items_.count(); }
    bool empty() const { return items_.empty(); }
    T* at(int i) const { return items_.at(i); }
    int indexOf(const T* item) const { return items_.indexOf(item); }
    bool contains(const T* item) const { return items_.contains(item); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const OwningList<T>& list() const { return items_; }
    const NameTable<T>& names() const { return names_; }

    T* find(std::string_view name) const { return names_.find(name); }

    // Inserted before position index (at the end when past it). Refused (null, the record
    // is deleted) when null or its name is taken.
    T* add(std::unique_ptr<T> item, int index = kAtEnd) {
        if (!item || names_.find(item->name)) return nullptr;
        T* raw = items_.insertAt(index, std::move(item));
        names_.set(raw->name, raw);
        return raw;
    }

    // A record read from a file is always appended, so nothing the file holds is lost; it is
    // entered only when asked and its name is free.
    T* appendLoaded(std::unique_ptr<T> item, bool enter = true) {
        T* raw = items_.append(std::move(item));
        if (raw && enter) names_.add(raw->name, raw);
        return raw;
    }

    // Deletes the record the name finds; the next record of that name takes over the entry.
    void remove(std::string_view name) {
        if (T* item = names_.take(name)) {
            const std::string oldName = item->name;
            items_.remove(item);
            enterFirstNamed(oldName);
        }
    }

    // False (nothing changes) when the record is not here, the new name is empty or another
    // record has it (here, or in `alsoTaken`). The old name passes to the next record of it.
    bool rename(T* item, std::string_view newName, const NameTable<T>* alsoTaken = nullptr) {
        if (!item || !contains(item) || newName.empty()) return false;
        if (T* other = names_.find(newName); other && other != item) return false;
        if (alsoTaken && alsoTaken->find(newName)) return false;
        const std::string oldName = std::exchange(item->name, std::string(newName));
        if (names_.find(oldName) == item) {
            names_.take(oldName);
            enterFirstNamed(oldName);
        }
        names_.set(item->name, item);
        return true;
    }

    void clear() {
        names_.reset();
        items_.clear();
    }

    // Moves the record at `from` to position `to` (both clamped to the list).
    void move(int from, int to) { items_.move(from, to); }

private:
    void enterFirstNamed(std::string_view name) {
        for (T& item : items_) {
            if (equalsIgnoreCase(item.name, name)) {
                names_.add(item.name, &item);
                return;
            }
        }
    }

    OwningList<T> items_;
    NameTable<T> names_;
};

}  // namespace glimmor
