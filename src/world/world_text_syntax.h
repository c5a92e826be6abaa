#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The words and marks of the world's text form, shared by its writer and its reader.
namespace glimmor::world_text {

inline constexpr std::string_view kFormatKey = "format";
inline constexpr std::string_view kFormatName = "glimmor world text 1";

inline constexpr std::string_view kBoard = "[board]";
inline constexpr std::string_view kObject = "[object]";
inline constexpr std::string_view kType = "[type]";
inline constexpr std::string_view kMember = "[member]";
inline constexpr std::string_view kCommand = "[command]";
inline constexpr std::string_view kStartup = "[startup]";
inline constexpr std::string_view kCharset = "[charset]";
inline constexpr std::string_view kTrack = "[track]";
inline constexpr std::string_view kMeasure = "[measure]";
inline constexpr std::string_view kTrailing = "[trailing]";

// The board's eight numbers between its id and its size, in file order.
inline constexpr std::array<std::string_view, 8> kBoardNumbers = {
    "lighting",  "reenterWhenZapped", "timeLimit", "maxShots",
    "exitNorth", "exitSouth",         "exitEast",  "exitWest",
};
inline constexpr std::array<std::string_view, 4> kVoiceKeys = {"voice1", "voice2", "voice3", "voice4"};

// String values: L = 0, stored bytes that do not end in a NUL, and a text block.
inline constexpr std::string_view kNone = "none";
inline constexpr std::string_view kBytes = "bytes";
inline constexpr char kBlockOpen = '<';
inline constexpr char kBlockClose = '>';
inline constexpr int kBlockMarkMin = 3;

// A glyph, or a byte in a quoted string, written as \ and two hex digits.
inline constexpr char kEscape = '\\';
inline constexpr char kRowEdge = '|';
inline constexpr char kPixelSet = '#';
inline constexpr char kPixelClear = '.';
inline constexpr std::string_view kEmptyCell = "..";
inline constexpr std::string_view kMarkCell = "xx";
inline constexpr char kCellValue = ':';

// The fields of placed objects that hold the same value in every file the editor writes;
// the text shows them only when a file holds another.
inline constexpr std::uint8_t kUsualReservedA = 0;
inline constexpr std::uint8_t kUsualReservedB = 0;
inline constexpr std::uint8_t kUsualReservedC = 3;
inline constexpr std::uint8_t kUsualCharsetFlag = 1;

inline constexpr int kTrailingBytesPerLine = 32;

constexpr char hexDigit(int v) {
    return "0123456789ABCDEF"[v & 0xF];
}

// The value of a hex digit (either case), or -1.
constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace glimmor::world_text
