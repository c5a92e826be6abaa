/*
 * Lists the files of one directory, without going into subdirectories, whose names fit the
 * wildcard in the last part of the pattern; errors only shorten the list, so a caller can't tell
 * them from a lack of matches.
 */
#include "ui/platform/directory_listing.h"

#include <filesystem>
#include <system_error>

namespace glimmor {

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    // Greedy matching with one back-track point: the last "*" seen.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Lets the star take one more character and tries again: "*ab" on "aab" fails at the
            // second "a", then matches from index 1.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> listMatchingFiles(std::string_view pattern) {
    namespace fs = std::filesystem;
    const std::size_t slash = pattern.find_last_of('/');
    // The slash stays with the directory, so "/x" searches "/" and not an empty path.
    const std::string directory =
        slash == std::string_view::npos ? "." : std::string(pattern.substr(0, slash + 1));
    const std::string_view filePattern =
        slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);

    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so an entry whose kind can't be read does not end the loop;
        // is_directory then gives false and the entry counts as a file.
        std::error_code kindError;
        if (it->is_directory(kindError)) continue;
        std::string name = it->path().filename().string();
        if (wildcardMatch(filePattern, name)) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace glimmor
