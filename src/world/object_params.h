#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_table.h"
#include "core/owning_list.h"

namespace glimmor {

// One named number of an object. Fields bind to `value` (IntValue::bind) to edit it in place.
struct ObjectParam {
    std::string name;
    std::int32_t value = 0;
};

// The params of a GameObject: owned records behind a 19-bucket name table, so
// they list (and are stored) in bucket order.
class ObjectParams {
public:
    ObjectParams() = default;
    ObjectParams(const ObjectParams&) = delete;
    ObjectParams& operator=(const ObjectParams&) = delete;
    ObjectParams(ObjectParams&&) noexcept = default;
    ObjectParams& operator=(ObjectParams&&) noexcept = default;

    // A repeated name replaces the earlier value; answers the param.
    ObjectParam& set(std::string_view name, std::int32_t value);
    ObjectParam* find(std::string_view name) const { return byName_.find(name); }
    std::optional<std::int32_t> value(std::string_view name) const;
    bool remove(std::string_view name);
    void clear();

    // Bucket 0 first, insertion order within a bucket.
    std::vector<ObjectParam*> entries() const;
    int count() const { return owned_.count(); }
    bool empty() const { return owned_.empty(); }

    // The same names and values, each shifted right one bit when halve is set.
    void copyFrom(const ObjectParams& source, bool halve);

private:
    OwningList<ObjectParam> owned_;
    NameTable<ObjectParam> byName_;
};

}  // namespace glimmor
