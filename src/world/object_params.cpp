#include "world/object_params.h"

#include "core/name_table.h"
#include "world/record_pool.h"

#include <array>

namespace glimmor {

namespace {

// Objects reuse a few param names over and over; remembering their buckets keeps
// loading a large world from hashing every name again. Each thread has its own cache.
std::uint32_t bucketOfName(std::string_view name) {
    struct Slot {
        std::uint8_t length;  // a zeroed slot holds "", whose bucket is 0
        char text[27];
        std::uint32_t bucket;
    };
    constexpr std::size_t kSlots = 64;
    static constinit thread_local Slot cache[kSlots] = {};
    const std::size_t n = name.size();
    if (n > sizeof(Slot::text)) return NameTable<ObjectParam>::bucketOf(name);
    const auto at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
    std::size_t mix = n * 131;
    if (n != 0) mix += at(0) * 31 + at(n / 2) * 7 + at(n >= 4 ? n - 4 : 0) * 3 + at(n - 1);
    Slot& slot = cache[mix % kSlots];
    bool same = slot.length == n;
    for (std::size_t i = 0; same && i < n; ++i) same = slot.text[i] == name[i];
    if (!same) {
        slot.length = static_cast<std::uint8_t>(n);
        std::copy(name.begin(), name.end(), slot.text);
        slot.bucket = NameTable<ObjectParam>::bucketOf(name);
    }
    return slot.bucket;
}

}  // namespace

void* ObjectParam::operator new(std::size_t size) { return RecordPool::forParams().takeSized(size); }

void ObjectParam::operator delete(void* block, std::size_t size) { RecordPool::forParams().giveSized(block, size); }

namespace {

// Names equal without case hash alike, so only the names of one bucket can match.
bool sameName(const ObjectParam& p, std::string_view name, std::uint32_t bucket) {
    return p.bucket == bucket && p.name.size() == name.size() && (p.name == name || equalsIgnoreCase(p.name, name));
}

}  // namespace

ObjectParam* ObjectParams::findInBucket(std::string_view name, std::uint32_t bucket) const {
    for (const auto& p : owned_)
        if (sameName(*p, name, bucket)) return p.get();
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

ObjectParam& ObjectParams::setNext(std::string_view name, std::int32_t value) {
    const std::uint32_t bucket = bucketOfName(name);
    // Past the last bucket in use, no earlier param can share the name; in the last bucket
    // only its own entries need a look. Anything else takes the general way.
    if (!owned_.empty() && owned_.back()->bucket > bucket) return set(name, value);
    for (auto it = owned_.rbegin(); it != owned_.rend() && (*it)->bucket == bucket; ++it) {
        if (sameName(**it, name, bucket)) {
            (*it)->value = value;
            return **it;
        }
    }
    return *owned_.emplace_back(std::make_unique<ObjectParam>(ObjectParam{std::string(name), value, bucket}));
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
