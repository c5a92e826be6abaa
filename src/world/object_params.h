#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

// One named number of an object. Fields bind to `value` (IntValue::bind) to edit it in
// place; the address holds until a param is added to or removed from the object.
struct ObjectParam {
    std::string name;
    std::int32_t value = 0;
    std::uint32_t bucket = 0;  // of the name in a 19-bucket name table; kept by ObjectParams

    bool operator==(const ObjectParam&) const = default;
};

// A param with the bucket of its name, as ObjectParams keeps it.
ObjectParam makeParam(std::string_view name, std::int32_t value);

// The params of a GameObject, names compared without case. They are kept in the order
// of a 19-bucket name table (bucket 0 first, insertion order within a bucket), which is
// the order they list and are stored in. Objects hold a handful of params, so a scan
// finds one as fast as a table would.
//
// Every built-in kind has at most three params, so up to three are kept inside the object
// itself: loading a world then makes no allocation for them, which is a third of the
// allocations of a large world. A fourth moves them all to the heap.
class ObjectParams {
public:
    static constexpr std::size_t kInPlace = 3;

    ObjectParams() = default;
    ObjectParams(const ObjectParams&) = default;
    ObjectParams& operator=(const ObjectParams&) = default;
    // The params moved from are left empty.
    ObjectParams(ObjectParams&& other) noexcept;
    ObjectParams& operator=(ObjectParams&& other) noexcept;

    // A repeated name replaces the earlier value; answers the param.
    ObjectParam& set(std::string_view name, std::int32_t value);
    // The same, for a caller that knows the name's bucket (NameTable::bucketOf) already.
    ObjectParam& set(std::string_view name, std::int32_t value, std::uint32_t bucket) {
        // What a reader mostly meets: room in place, and a later bucket than the last param
        // held, so a name none has and whose place is at the end.
        if (!onHeap() && inPlaceCount_ < kInPlace &&
            (inPlaceCount_ == 0 || inPlace_[inPlaceCount_ - 1].bucket < bucket)) {
            ObjectParam& made = inPlace_[inPlaceCount_];
            made.name.assign(name);
            made.value = value;
            made.bucket = bucket;
            ++inPlaceCount_;
            return made;
        }
        return setInItsPlace(name, value, bucket);
    }
    ObjectParam* find(std::string_view name) const;
    std::optional<std::int32_t> value(std::string_view name) const;
    bool remove(std::string_view name);
    void clear() noexcept {
        // A reader clears the params of each fresh object, which hold none.
        if (!empty()) clearHeld();
    }
    // Room for n params in all, for a reader that knows how many follow.
    void reserve(std::size_t n) {
        if (n > kInPlace) heap_.reserve(n);
    }

    // The params of a file (each made by makeParam), in its order: the same as set() on each
    // in turn into an empty table (the first of a name keeps its place, the last gives the
    // value), but in time linear in their number, however many a file holds.
    void setLoaded(std::vector<ObjectParam> params);

    using Entries = std::span<const ObjectParam>;
    // In table order: bucket 0 first, insertion order within a bucket.
    Entries entries() const { return onHeap() ? Entries(heap_) : Entries(inPlace_.data(), inPlaceCount_); }
    int count() const { return static_cast<int>(entries().size()); }
    bool empty() const { return entries().empty(); }
    // Bytes held outside the object: none while the params fit in place.
    std::size_t heapBytes() const { return heap_.capacity() * sizeof(ObjectParam); }

    // Each value shifted right one bit (arithmetic).
    void halve();

    bool operator==(const ObjectParams& other) const;

private:
    bool onHeap() const { return !heap_.empty(); }
    std::span<ObjectParam> held() {
        return onHeap() ? std::span<ObjectParam>(heap_) : std::span(inPlace_.data(), inPlaceCount_);
    }
    void clearHeld() noexcept;
    ObjectParam& setInItsPlace(std::string_view name, std::int32_t value, std::uint32_t bucket);
    // Takes a param made for position `at` when the params are, or are to be, on the heap.
    ObjectParam& insertOnHeap(std::size_t at, ObjectParam made);

    // Either the first inPlaceCount_ of inPlace_ hold the params (the rest are empty) or,
    // past kInPlace, heap_ holds them all and inPlaceCount_ is 0.
    std::array<ObjectParam, kInPlace> inPlace_{};
    std::uint32_t inPlaceCount_ = 0;
    std::vector<ObjectParam> heap_;
};

}  // namespace glimmor
