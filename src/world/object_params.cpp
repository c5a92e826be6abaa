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
void keepFirstOfEachName(ObjectParams::Entries& params) {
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

ObjectParam* ObjectParams::find(std::string_view name) const {
    for (const ObjectParam& p : owned_)
        if (equalsIgnoreCase(p.name, name)) return const_cast<ObjectParam*>(&p);
    return nullptr;
}

ObjectParam& ObjectParams::set(std::string_view name, std::int32_t value) {
    const std::uint32_t bucket = NameTable<ObjectParam>::bucketOf(name);
    // Names of different buckets differ, so only those of its bucket are compared.
    for (ObjectParam& p : owned_) {
        if (p.bucket == bucket && equalsIgnoreCase(p.name, name)) {
            p.value = value;
            return p;
        }
    }
    // After the last param of the same or an earlier bucket: stored params come in this
    // order already, so a reader appends each one.
    auto position = owned_.end();
    while (position != owned_.begin() && (position - 1)->bucket > bucket) --position;
    // Made in its place, so that the name is copied once; a name that finds no memory
    // leaves the params as they were.
    const auto made = owned_.emplace(position);
    try {
        made->name.assign(name);
    } catch (...) {
        owned_.erase(made);
        throw;
    }
    made->value = value;
    made->bucket = bucket;
    return *made;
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
        Entries ordered(params.size());
        for (ObjectParam& p : params) ordered[start[p.bucket]++] = std::move(p);
        params = std::move(ordered);
    }
    owned_ = std::move(params);
}

std::optional<std::int32_t> ObjectParams::value(std::string_view name) const {
    if (const ObjectParam* p = find(name)) return p->value;
    return std::nullopt;
}

bool ObjectParams::remove(std::string_view name) {
    const ObjectParam* p = find(name);
    return std::erase_if(owned_, [p](const ObjectParam& q) { return &q == p; }) > 0;
}

void ObjectParams::halve() {
    for (ObjectParam& p : owned_) p.value >>= 1;
}

}  // namespace glimmor
