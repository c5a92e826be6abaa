#include "world/resource_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "world/temp_dir.h"

namespace glimmor {
namespace {

using testing_world::TempDir;

std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream out(path, std::ios::binary | mode);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ArrivingFile, ArrivesPieceByPieceInOneBufferThatNeverMoves) {
    TempDir temp;
    const auto bytes = pattern(3 * 1024 * 1024 + 123);
    writeFile(temp.dir() + "big.bin", bytes);
    ResourceStream stream(temp.dir(), ".bin");
    ArrivingFile file(stream, "big");
    ASSERT_TRUE(file.ok());
    EXPECT_GE(file.capacity(), bytes.size() + 1);
    EXPECT_TRUE(file.arrived().empty());

    ASSERT_TRUE(file.fetchMore());
    const std::uint8_t* start = file.arrived().data();
    const std::size_t first = file.arrived().size();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, bytes.size());
    // Asking for more than a piece gets at least that much.
    ASSERT_TRUE(file.fetchMore(first + 1));
    EXPECT_GE(file.arrived().size(), 2 * first + 1);
    EXPECT_TRUE(file.fetchAll());
    EXPECT_EQ(file.arrived().data(), start);
    EXPECT_EQ(std::vector(file.arrived().begin(), file.arrived().end()), bytes);
    EXPECT_FALSE(file.fetchMore());
    EXPECT_FALSE(file.outgrown());
}

TEST(ArrivingFile, AFileThatGrewAfterOpeningIsToldAndCanStillBeReadWhole) {
    TempDir temp;
    const auto bytes = pattern(200000);
    writeFile(temp.dir() + "grow.bin", bytes);
    ResourceStream stream(temp.dir(), ".bin");
    ArrivingFile file(stream, "grow");
    ASSERT_TRUE(file.ok());
    const auto extra = pattern(file.capacity());
    writeFile(temp.dir() + "grow.bin", extra, std::ios::app);

    EXPECT_FALSE(file.fetchAll());
    EXPECT_TRUE(file.outgrown());
    EXPECT_FALSE(file.failed());
    const auto whole = file.takeWhole();
    ASSERT_TRUE(whole);
    std::vector<std::uint8_t> expected = bytes;
    expected.insert(expected.end(), extra.begin(), extra.end());
    EXPECT_EQ(std::vector(whole->bytes().begin(), whole->bytes().end()), expected);
}

TEST(ArrivingFile, MissingFilesFoldersAndUnsafeNamesDoNotOpen) {
    TempDir temp;
    std::filesystem::create_directories(temp.path() / "folder.bin");
    ResourceStream stream(temp.dir(), ".bin");
    for (const char* name : {"missing", "folder", "../escape", ""}) {
        ArrivingFile file(stream, name);
        EXPECT_FALSE(file.ok()) << name;
        EXPECT_FALSE(file.fetchMore()) << name;
        EXPECT_FALSE(file.takeWhole()) << name;
    }
    // An empty file opens and reads as no bytes.
    writeFile(temp.dir() + "empty.bin", {});
    const auto empty = stream.readBytes("empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size, 0u);
}

}  // namespace
}  // namespace glimmor
