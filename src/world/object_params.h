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

    bool operator==(const ObjectParam&) const = default;
};

// A param with the bucket of its name, as ObjectParams keeps it.
ObjectParam makeParam(std::string_view name, std::int32_t value);

// The params of a GameObject, names compared without case. They are kept in the order
// of a 19-bucket name table (bucket 0 first, insertion order within a bucket), which is
// the order they list and are stored in. Objects hold a handful of params, so a scan
// finds one as fast as a table would.
class ObjectParams {
public:
    // A repeated name replaces the earlier value; answers the param.
    ObjectParam& set(std::string_view name, std::int32_t value);
    ObjectParam* find(std::string_view name) const;
    std::optional<std::int32_t> value(std::string_view name) const;
    bool remove(std::string_view name);
    void clear() { owned_.clear(); }
    // Room for n params in all, for a reader that knows how many follow.
    void reserve(std::size_t n) { owned_.reserve(n); }

    // The params of a file (each made by makeParam), in its order: the same as set() on each
    // in turn into an empty table (the first of a name keeps its place, the last gives the
    // value), but in time linear in their number, however many a file holds.
    void setLoaded(std::vector<ObjectParam> params);

    using Entries = std::vector<ObjectParam>;
    // In table order: bucket 0 first, insertion order within a bucket.
    const Entries& entries() const { return owned_; }
    int count() const { return static_cast<int>(owned_.size()); }
    bool empty() const { return owned_.empty(); }

    // Each value shifted right one bit (arithmetic).
    void halve();

    bool operator==(const ObjectParams&) const = default;

private:
    Entries owned_;
};

}  // namespace glimmor
