#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

// The text form of a world file, for version control: plain UTF-8, the file's records in
// file order, one field a line. It is written from the file's bytes rather than from a
// loaded World, so what the reader accepts but would store differently (a name of length
// 0, bytes after a string's NUL, the high bits of a board id, params out of table order,
// a measure count of 0, a charset flag other than 1, bytes after the last track) is kept,
// and the text turns back into the very same bytes. The README describes the form.

// The text of a world file, or none when the editor would not read the bytes.
std::optional<std::string> worldFileToText(std::span<const std::uint8_t> fileBytes);

// Where a text stops being the text of a world file; lines and columns count from 1,
// columns in characters.
struct WorldTextFault {
    int line = 0;
    int column = 0;
    std::string expected;  // "expected ..."
};

struct WorldTextImport {
    std::vector<std::uint8_t> fileBytes;  // empty when there is a fault
    std::optional<WorldTextFault> fault;
};

// The world file a text stands for, or its first fault. Every file it gives is one the
// editor reads.
WorldTextImport worldTextToFile(std::string_view text);

}  // namespace glimmor
