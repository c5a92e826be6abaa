#include "world/object_params.h"

#include "core/name_table.h"

#include <array>

namespace glimmor {

namespace {

// Objects reuse a few param names over and over; remembering their buckets keeps
// loading a large world from hashing every name again.
std::uint32_t bucketOfName(std::string_view name) {
    struct Slot {
        std::string name;
        std::uint32_t bucket = 0;
        bool used = false;
    };
    static std::array<Slot, 64> cache;
    std::size_t mix = name.size() * 131;
    if (!name.empty()) {
        const auto at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
        mix += at(0) * 31 + at(name.size() / 2) * 7 + at(name.size() >= 4 ? name.size() - 4 : 0) * 3 + at(name.size() - 1);
    }
    Slot& slot = cache[mix % cache.size()];
    if (!slot.used || slot.name != name) {
        slot.name = std::string(name);
        slot.bucket = NameTable<ObjectParam>::bucketOf(name);
        slot.used = true;
    }
    return slot.bucket;
}

}  // namespace

ObjectParam* ObjectParams::findInBucket(std::string_view name, std::uint32_t bucket) const {
    // Names equal without case hash alike, so only the names of one bucket can match.
    for (const auto& p : owned_)
        if (p->bucket == bucket && p->name.size() == name.size() && (p->name == name || equalsIgnoreCase(p->name, name)))
            return p.get();
    return nullptr;
}

ObjectParam* ObjectParams::find(std::string_view name) const { return findInBucket(name, bucketOfName(name)); }

ObjectParam& ObjectParams::set(std::string_view name, std::int32_t value) {
    const std::uint32_t bucket = bucketOfName(name);
    if (ObjectParam* existing = findInBucket(name, bucket)) {
        existing->value = value;
        return *existing;
    }
    auto position = owned_.end();
    while (position != owned_.begin() && (*(position - 1))->bucket > bucket) --position;
    return **owned_.insert(position, std::make_unique<ObjectParam>(ObjectParam{std::string(name), value, bucket}));
}

std::optional<std::int32_t> ObjectParams::value(std::string_view name) const {
    if (const ObjectParam* p = find(name)) return p->value;
    return std::nullopt;
}

bool ObjectParams::remove(std::string_view name) {
    const ObjectParam* p = find(name);
    return std::erase_if(owned_, [p](const std::unique_ptr<ObjectParam>& q) { return q.get() == p; }) > 0;
}

void ObjectParams::copyFrom(const ObjectParams& source, bool halve) {
    if (&source == this) return;
    owned_.clear();
    owned_.reserve(source.owned_.size());
    for (const auto& p : source.owned_)
        owned_.push_back(std::make_unique<ObjectParam>(ObjectParam{p->name, halve ? (p->value >> 1) : p->value, p->bucket}));
}

}  // namespace glimmor
