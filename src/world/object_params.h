#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/record_pool.h"

namespace glimmor {

// One named number of an object. Fields bind to `value` (IntValue::bind) to edit it in
// place, so a param keeps its address for as long as it exists.
struct ObjectParam {
    std::string name;
    std::int32_t value = 0;
    std::uint32_t bucket = 0;  // nameHash(name) % 19, the bucket a name table would use

    // Params come from a RecordPool, like the objects that hold them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
};

// The params of a GameObject, names compared without case. They are kept in the order
// of a 19-bucket name table (bucket 0 first, insertion order within a bucket), which is
// the order they list and are stored in. Objects hold a handful of params, so a scan
// finds one faster than a table would.
class ObjectParams {
public:
    ObjectParams() = default;
    ObjectParams(const ObjectParams&) = delete;
    ObjectParams& operator=(const ObjectParams&) = delete;
    ObjectParams(ObjectParams&&) noexcept = default;
    ObjectParams& operator=(ObjectParams&&) noexcept = default;

    // A repeated name replaces the earlier value; answers the param.
    ObjectParam& set(std::string_view name, std::int32_t value);
    // The same as set, quicker for names that come in table order, as stored ones do.
    ObjectParam& setNext(std::string_view name, std::int32_t value);
    ObjectParam* find(std::string_view name) const;
    std::optional<std::int32_t> value(std::string_view name) const;
    bool remove(std::string_view name);
    void clear() { owned_.clear(); }
    void reserve(int n) { owned_.reserve(static_cast<std::size_t>(std::max(0, n))); }

    using Entries = std::vector<std::unique_ptr<ObjectParam>, SmallArrayAllocator<std::unique_ptr<ObjectParam>>>;
    // In table order: bucket 0 first, insertion order within a bucket.
    const Entries& entries() const { return owned_; }
    int count() const { return static_cast<int>(owned_.size()); }
    bool empty() const { return owned_.empty(); }

    // The same names and values, each shifted right one bit (arithmetic) when halve is set.
    void copyFrom(const ObjectParams& source, bool halve);

private:
    ObjectParam* findInBucket(std::string_view name, std::uint32_t bucket) const;

    Entries owned_;
};

}  // namespace glimmor
