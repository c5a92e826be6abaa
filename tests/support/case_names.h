#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace glimmor::testing_support {

// A test name made of a case's words: letters and digits kept, every run of anything
// else one '_' ("two tracks, one name" -> "two_tracks_one_name").
inline std::string testNameOf(std::string_view words) {
    std::string name;
    for (char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// The name generator of a parametrised test over a table of cases with a `name`. The
// printed parameter comes from a PrintTo beside each case type, which prints the same
// name, so a failure or a test listing shows which case it is instead of its raw bytes.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return testNameOf(info.param.name);
    }
};

}  // namespace glimmor::testing_support
