#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

// The names (without their directory) of the files matching a pattern such as
// "games/*.gworld", in the order the directory gives them. Directories are left out;
// a missing or unreadable directory gives no names. "*" and "?" work in the file part.
std::vector<std::string> listMatchingFiles(std::string_view pattern);

// Whether the name matches the wildcard pattern ("*" any run, "?" any one character).
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace glimmor
