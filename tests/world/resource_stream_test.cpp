/*
 * Checks that a stream reads whole files by name from its folder, adding the extension if needed,
 * and opens neither folders nor names that lead elsewhere.
 */
#include "world/resource_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "support/temp_dir.h"

namespace glimmor {
namespace {

using testing_world::TempDir;

std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    // The first term alone repeats every 256 bytes. The second shifts it, so byte 0 is 0 but byte
    // 65,536 is 5, and repeated or swapped pieces of 64 KB would show.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ResourceStream, ReadsAWholeFileLargerThanOnePiece) {
    TempDir temp;
    const auto bytes = pattern(3 * 64 * 1024 + 123);
    writeFile(temp.dir() + "big.bin", bytes);
    ResourceStream stream(temp.dir(), ".bin");
    EXPECT_EQ(stream.readAll("big"), bytes);
    EXPECT_EQ(stream.readAll("big.bin"), bytes) << "the extension is not added twice";
}

TEST(ResourceStream, MissingFilesFoldersAndUnsafeNamesDoNotOpen) {
    TempDir temp;
    std::filesystem::create_directories(temp.path() / "inner" / "folder.bin");
    // This file exists, so "../escape" must fail because of its name, not for want of a file.
    writeFile(temp.dir() + "escape.bin", pattern(10));
    ResourceStream stream(temp.dir("inner"), ".bin");
    for (const char* name : {"missing", "folder", "../escape", ""})
        EXPECT_FALSE(stream.readAll(name)) << name;
    // An empty file opens and reads as no bytes.
    writeFile(temp.dir("inner") + "empty.bin", {});
    const auto empty = stream.readAll("empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace glimmor
