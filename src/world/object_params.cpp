#include "world/object_params.h"

#include <algorithm>

#include "core/name_table.h"

namespace glimmor {

namespace {

std::uint32_t bucketOf(std::string_view name) {
    return NameTable<ObjectParam>::bucketOf(name);
}

}  // namespace

ObjectParam* ObjectParams::find(std::string_view name) const {
    for (const auto& p : owned_)
        if (equalsIgnoreCase(p->name, name)) return p.get();
    return nullptr;
}

ObjectParam& ObjectParams::set(std::string_view name, std::int32_t value) {
    if (ObjectParam* existing = find(name)) {
        existing->value = value;
        return *existing;
    }
    // After the last param of the same or an earlier bucket: stored params come in this
    // order already, so a reader appends each after one look at the last.
    const std::uint32_t bucket = bucketOf(name);
    auto position = owned_.end();
    while (position != owned_.begin() && bucketOf((*(position - 1))->name) > bucket) --position;
    return **owned_.insert(position, std::make_unique<ObjectParam>(ObjectParam{std::string(name), value}));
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
    for (const auto& p : source.owned_)
        owned_.push_back(
            std::make_unique<ObjectParam>(ObjectParam{p->name, halve ? (p->value >> 1) : p->value}));
}

}  // namespace glimmor
