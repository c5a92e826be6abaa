#pragma once

#include <cstdint>
#include <optional>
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
};

// The params of a GameObject, names compared without case. They are kept in the order
// of a 19-bucket name table (bucket 0 first, insertion order within a bucket), which is
// the order they list and are stored in. Objects hold a handful of params, so a scan
// finds one as fast as a table would.
class ObjectParams {
public:
    ObjectParams() = default;
    ObjectParams(const ObjectParams&) = delete;
    ObjectParams& operator=(const ObjectParams&) = delete;
    ObjectParams(ObjectParams&&) noexcept = default;
    ObjectParams& operator=(ObjectParams&&) noexcept = default;

    // A repeated name replaces the earlier value; answers the param.
    ObjectParam& set(std::string_view name, std::int32_t value);
    ObjectParam* find(std::string_view name) const;
    std::optional<std::int32_t> value(std::string_view name) const;
    bool remove(std::string_view name);
    void clear() { owned_.clear(); }
    void reserve(int n) { owned_.reserve(static_cast<std::size_t>(n)); }

    using Entries = std::vector<ObjectParam>;
    // In table order: bucket 0 first, insertion order within a bucket.
    const Entries& entries() const { return owned_; }
    int count() const { return static_cast<int>(owned_.size()); }
    bool empty() const { return owned_.empty(); }

    // The same names and values, each shifted right one bit (arithmetic) when halve is set.
    void copyFrom(const ObjectParams& source, bool halve);

private:
    Entries owned_;
};

}  // namespace glimmor
