#include "world/object_params.h"

namespace glimmor {

ObjectParam& ObjectParams::set(std::string_view name, std::int32_t value) {
    if (ObjectParam* existing = byName_.find(name)) {
        existing->value = value;
        return *existing;
    }
    ObjectParam* param = owned_.append(std::make_unique<ObjectParam>(ObjectParam{std::string(name), value}));
    byName_.set(name, param);
    return *param;
}

std::optional<std::int32_t> ObjectParams::value(std::string_view name) const {
    if (const ObjectParam* p = byName_.find(name)) return p->value;
    return std::nullopt;
}

bool ObjectParams::remove(std::string_view name) {
    ObjectParam* p = byName_.take(name);
    if (!p) return false;
    owned_.remove(p);
    return true;
}

void ObjectParams::clear() {
    byName_.reset();
    owned_.clear();
}

std::vector<ObjectParam*> ObjectParams::entries() const {
    std::vector<ObjectParam*> out;
    out.reserve(static_cast<std::size_t>(owned_.count()));
    for (const auto& e : byName_.entries()) out.push_back(e.value);
    return out;
}

void ObjectParams::copyFrom(const ObjectParams& source, bool halve) {
    clear();
    for (const ObjectParam* p : source.entries()) set(p->name, halve ? (p->value >> 1) : p->value);
}

}  // namespace glimmor
