#include "world/object_params.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/name_table.h"

namespace glimmor {

namespace {

// Past this many params a name is looked up in a map instead of by a scan of those before.
constexpr std::size_t kScanLimit = 16;

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = asciiLower(c);
    return out;
}

// Keeps the first param of each name (with the value of its last), in their order.
void keepFirstOfEachName(std::vector<ObjectParam>& params) {
    std::size_t kept = 0;
    const auto keep = [&](std::size_t i) {
        if (kept != i) params[kept] = std::move(params[i]);
        ++kept;
    };
    if (params.size() <= kScanLimit) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            const auto earlier = std::find_if(
                params.begin(), params.begin() + static_cast<std::ptrdiff_t>(kept),
                [&](const ObjectParam& p) {
                    // Names of different buckets differ.
                    return p.bucket == params[i].bucket && equalsIgnoreCase(p.name, params[i].name);
                });
            if (earlier == params.begin() + static_cast<std::ptrdiff_t>(kept))
                keep(i);
            else
                earlier->value = params[i].value;
        }
    } else {
        std::unordered_map<std::string, std::size_t> firstOf;
        firstOf.reserve(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            const auto [at, isNew] = firstOf.try_emplace(folded(params[i].name), kept);
            if (isNew)
                keep(i);
            else
                params[at->second].value = params[i].value;
        }
    }
    params.resize(kept);
}

}  // namespace

ObjectParam makeParam(std::string_view name, std::int32_t value) {
    return ObjectParam{std::string(name), value, NameTable<ObjectParam>::bucketOf(name)};
}

ObjectParams::ObjectParams(ObjectParams&& other) noexcept
    : inPlace_(std::move(other.inPlace_)), inPlaceCount_(other.inPlaceCount_), heap_(std::move(other.heap_)) {
    other.clear();
}

ObjectParams& ObjectParams::operator=(ObjectParams&& other) noexcept {
    if (this != &other) {
        inPlace_ = std::move(other.inPlace_);
        inPlaceCount_ = other.inPlaceCount_;
        heap_ = std::move(other.heap_);
        other.clear();
    }
    return *this;
}

ObjectParam* ObjectParams::find(std::string_view name) const {
    for (const ObjectParam& p : entries())
        if (equalsIgnoreCase(p.name, name)) return const_cast<ObjectParam*>(&p);
    return nullptr;
}

ObjectParam& ObjectParams::set(std::string_view name, std::int32_t value) {
    return set(name, value, NameTable<ObjectParam>::bucketOf(name));
}

ObjectParam& ObjectParams::setInItsPlace(std::string_view name, std::int32_t value, std::uint32_t bucket) {
    const std::span<ObjectParam> params = held();
    // Names of different buckets differ, so only those of its bucket are compared.
    for (ObjectParam& p : params) {
        if (p.bucket == bucket && equalsIgnoreCase(p.name, name)) {
            p.value = value;
            return p;
        }
    }
    // After the last param of the same or an earlier bucket: stored params come in this
    // order already, so a reader appends each one.
    std::size_t at = params.size();
    while (at > 0 && params[at - 1].bucket > bucket) --at;
    if (!onHeap() && inPlaceCount_ < kInPlace) {
        // Made in the first free place, then turned into its own; a name that finds no
        // memory leaves the params as they were.
        ObjectParam& made = inPlace_[inPlaceCount_];
        made.name.assign(name);
        made.value = value;
        made.bucket = bucket;
        const auto first = inPlace_.begin() + static_cast<std::ptrdiff_t>(at);
        std::rotate(first, inPlace_.begin() + inPlaceCount_, inPlace_.begin() + inPlaceCount_ + 1);
        ++inPlaceCount_;
        return *first;
    }
    return insertOnHeap(at, ObjectParam{std::string(name), value, bucket});
}

ObjectParam& ObjectParams::insertOnHeap(std::size_t at, ObjectParam made) {
    if (!onHeap()) {
        // All move to the heap; nothing changes here until the room for them is there.
        std::vector<ObjectParam> moved;
        moved.reserve(std::max<std::size_t>(heap_.capacity(), 2 * kInPlace));
        for (std::size_t i = 0; i < inPlaceCount_; ++i) moved.push_back(std::move(inPlace_[i]));
        moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
        clear();
        heap_ = std::move(moved);
        return heap_[at];
    }
    return *heap_.insert(heap_.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
}

void ObjectParams::clearHeld() noexcept {
    // Names are let go of, so that a later copy copies nothing but the params.
    for (std::size_t i = 0; i < inPlaceCount_; ++i) inPlace_[i] = ObjectParam{};
    inPlaceCount_ = 0;
    heap_.clear();
}

void ObjectParams::setLoaded(std::vector<ObjectParam> params) {
    keepFirstOfEachName(params);
    // Files the editor writes are in table order already; any other order is put into it
    // bucket by bucket, keeping the order within each.
    const auto byBucket = [](const ObjectParam& a, const ObjectParam& b) { return a.bucket < b.bucket; };
    if (!std::is_sorted(params.begin(), params.end(), byBucket)) {
        std::array<std::size_t, kTableBuckets + 1> start{};
        for (const ObjectParam& p : params) ++start[p.bucket + 1];
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        std::vector<ObjectParam> ordered(params.size());
        for (ObjectParam& p : params) ordered[start[p.bucket]++] = std::move(p);
        params = std::move(ordered);
    }
    clear();
    if (params.size() > kInPlace) {
        heap_ = std::move(params);
        return;
    }
    std::move(params.begin(), params.end(), inPlace_.begin());
    inPlaceCount_ = static_cast<std::uint32_t>(params.size());
}

std::optional<std::int32_t> ObjectParams::value(std::string_view name) const {
    if (const ObjectParam* p = find(name)) return p->value;
    return std::nullopt;
}

bool ObjectParams::remove(std::string_view name) {
    const ObjectParam* p = find(name);
    if (!p) return false;
    if (onHeap()) {
        heap_.erase(heap_.begin() + (p - heap_.data()));
        return true;
    }
    const auto at = inPlace_.begin() + (p - inPlace_.data());
    std::move(at + 1, inPlace_.begin() + inPlaceCount_, at);
    --inPlaceCount_;
    inPlace_[inPlaceCount_] = ObjectParam{};
    return true;
}

void ObjectParams::halve() {
    for (ObjectParam& p : held()) p.value >>= 1;
}

bool ObjectParams::operator==(const ObjectParams& other) const {
    return std::ranges::equal(entries(), other.entries());
}

}  // namespace glimmor
