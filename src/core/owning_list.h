#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace glimmor {

// An ordered list that owns its records. Positions are checked: at() answers
// null outside 0..count-1, and removing a record that is not in the list does nothing.
template <class T>
class OwningList {
public:
    using Items = std::vector<std::unique_ptr<T>>;

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    T* at(int i) const {
        if (i < 0 || i >= count()) return nullptr;
        return items_[static_cast<std::size_t>(i)].get();
    }

    int indexOf(const T* item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item) return static_cast<int>(i);
        return -1;
    }

    bool contains(const T* item) const { return indexOf(item) >= 0; }

    T* append(std::unique_ptr<T> item) {
        T* raw = item.get();
        if (raw) items_.push_back(std::move(item));
        return raw;
    }

    // After the first `position` records; at the end when position >= count.
    T* insertAt(int position, std::unique_ptr<T> item) {
        T* raw = item.get();
        if (!raw) return nullptr;
        const int p = std::clamp(position, 0, count());
        items_.insert(items_.begin() + p, std::move(item));
        return raw;
    }

    // Unlinks the record and hands it to the caller; null if it was not here.
    std::unique_ptr<T> remove(const T* item) {
        const int i = indexOf(item);
        if (i < 0) return nullptr;
        std::unique_ptr<T> out = std::move(items_[static_cast<std::size_t>(i)]);
        items_.erase(items_.begin() + i);
        return out;
    }

    // Deletes n consecutive records starting at `first` (fewer if the list ends).
    void removeRun(int n, const T* first) {
        const int i = indexOf(first);
        if (i < 0 || n <= 0) return;
        const int end = std::min(count(), i + n);
        items_.erase(items_.begin() + i, items_.begin() + end);
    }

    void clear() { items_.clear(); }
    void reserve(int n) { items_.reserve(static_cast<std::size_t>(std::max(0, n))); }

    // Moves the record at `from` to position `to` (both clamped to the list).
    void move(int from, int to) {
        if (from < 0 || from >= count()) return;
        to = std::clamp(to, 0, count() - 1);
        auto item = std::move(items_[static_cast<std::size_t>(from)]);
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, std::move(item));
    }

    const Items& items() const { return items_; }

    class Iterator {
    public:
        explicit Iterator(typename Items::const_iterator it) : it_(it) {}
        T& operator*() const { return **it_; }
        T* operator->() const { return it_->get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return it_ == o.it_; }

    private:
        typename Items::const_iterator it_;
    };

    Iterator begin() const { return Iterator(items_.begin()); }
    Iterator end() const { return Iterator(items_.end()); }

private:
    Items items_;
};

}  // namespace glimmor
