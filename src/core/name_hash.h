#pragma once

#include <cstdint>
#include <string_view>

#include "core/ascii_case.h"

namespace glimmor {

// Hash of a name with letter case ignored; tables take it mod their 19 buckets.
std::uint32_t nameHash(std::string_view name);

// ASCII comparison with letter case ignored: negative, 0 or positive.
int compareIgnoreCase(std::string_view a, std::string_view b);

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

}  // namespace glimmor
