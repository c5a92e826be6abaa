#include "world/object_params.h"

#include <algorithm>

#include "core/name_table.h"

namespace glimmor {

ObjectParam* ObjectParams::find(std::string_view name) const {
    for (const ObjectParam& p : owned_)
        if (equalsIgnoreCase(p.name, name)) return const_cast<ObjectParam*>(&p);
    return nullptr;
}

ObjectParam& ObjectParams::set(std::string_view name, std::int32_t value) {
    if (ObjectParam* existing = find(name)) {
        existing->value = value;
        return *existing;
    }
    // After the last param of the same or an earlier bucket: stored params come in this
    // order already, so a reader appends each one.
    const std::uint32_t bucket = NameTable<ObjectParam>::bucketOf(name);
    auto position = owned_.end();
    while (position != owned_.begin() && (position - 1)->bucket > bucket) --position;
    return *owned_.insert(position, ObjectParam{std::string(name), value, bucket});
}

std::optional<std::int32_t> ObjectParams::value(std::string_view name) const {
    if (const ObjectParam* p = find(name)) return p->value;
    return std::nullopt;
}

bool ObjectParams::remove(std::string_view name) {
    const ObjectParam* p = find(name);
    return std::erase_if(owned_, [p](const ObjectParam& q) { return &q == p; }) > 0;
}

void ObjectParams::copyFrom(const ObjectParams& source, bool halve) {
    if (&source == this) return;
    owned_.clear();
    for (const ObjectParam& p : source.owned_)
        owned_.push_back(ObjectParam{p.name, halve ? (p.value >> 1) : p.value, p.bucket});
}

}  // namespace glimmor
