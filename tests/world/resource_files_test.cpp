/*
 * Checks the files that hold one board, type, program, charset or track each. Tests write through
 * a stream for the kind and compare the file with bytes built by hand, then read it back and
 * compare with the source in a richly filled world. Names are not stored, so boards and types take
 * theirs from the file name. The remaining tests feed the readers bad names, cut-off data, wrong
 * sizes and files that are not regular, and expect a refusal.
 */
#include "world/resource_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support/file_bytes.h"
#include "support/rich_world.h"
#include "support/temp_dir.h"
#include "support/world_compare.h"
#include "world/builtin_kinds.h"
#include "world/ids.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using namespace testing_world;

// Each test gets its own folder and its own filled world, so a test may add to the world or leave
// files behind without affecting the next.
class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override { fillRichWorld(world); }

    // Streams work in the same folder that file() points into, so a test can inspect what a writer
    // made or plant raw bytes for a reader. The stream adds the kind's extension, whereas file()
    // needs it spelled out.
    ResourceStream stream(ResourceKind kind) {
        return ResourceStream(temp.dir("resources"), std::string(resourceExtension(kind)));
    }
    std::filesystem::path file(const std::string& name) const { return temp.path() / "resources" / name; }

    TempDir temp;
    World world;
};

TEST_F(ResourceFiles, BoardFileIsTheRecordWithoutNameAndId) {
    Board board;
    board.name = "ignored";
    board.setSize(2, 1);
    board.lighting = 1;
    board.timeLimit = 9;
    board.tileAt(1, 0)->kind = 3;
    FileBytes expected;
    // Ten 32-bit fields: the lighting of 1 comes first, the time limit of 9 third, and the width 2
    // and height 1 last.
    expected.i32(1).i32(0).i32(9).i32(255).i32(-1).i32(-1).i32(-1).i32(-1).i32(2).i32(1);
    // Three bytes for each tile, (0,0) before (1,0). Only the kind differs, 2 by default and 3 as
    // set above. The final zero is the number of objects, so the file has 40 + 6 + 4 = 50 bytes.
    expected.u8(2).u8(32).u8(0).u8(3).u8(32).u8(0).i32(0);
    auto s = stream(ResourceKind::Board);
    ASSERT_TRUE(writeBoardFile(s, "plain", board));
    EXPECT_EQ(fileContent(file("plain.gboard")), expected.b);
}

TEST_F(ResourceFiles, BoardReadsBackUnderTheFileNameWithANewId) {
    const Board& source = *world.boards.at(0);
    auto s = stream(ResourceKind::Board);
    ASSERT_TRUE(writeBoardFile(s, "Castle", source));
    // Peeking does not use up the id, so the board read next must receive exactly this one. No
    // other board may be created in between.
    const std::uint16_t next = peekBoardId();
    auto read = readBoardFile(s, "Castle");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "Castle");
    EXPECT_EQ(read->id, next);
    expectSameBoardContent(source, *read);
    // The board moves into the world here, so everything checked through `read` has to come before
    // this line.
    EXPECT_NE(world.addBoard(std::move(read), World::kAtEnd), nullptr);
    EXPECT_EQ(world.boards.at(world.boards.count() - 1)->name, "Castle");
}

TEST_F(ResourceFiles, TypeFileIsTheRecordWithoutName) {
    ObjectType type("Anything", 14, 33, 0x1F);
    auto member = std::make_unique<GameObject>("Anything", 12, 65, 0x2E);
    member->dx = -1;
    member->dy = 2;
    member->pushType = 4;
    member->params.set("P", 7);
    type.members.append(std::move(member));
    FileBytes expected;
    // The type's three bytes and its member count of 1. The name "Anything" appears nowhere,
    // neither for the type nor for its member.
    expected.u8(14).u8(33).u8(0x1F).i32(1);
    // The push type 4 follows the member's own three bytes. Steps take one signed byte each, so a
    // dx of -1 is stored as 0xFF and a dy of 2 as 2. The record ends with one parameter: the count
    // 1, the name and the value 7.
    expected.u8(12).u8(65).u8(0x2E).u8(4).u8(0xFF).u8(2).i32(0).i32(1).str("P").i32(7);
    auto s = stream(ResourceKind::Type);
    ASSERT_TRUE(writeTypeFile(s, "t", type));
    EXPECT_EQ(fileContent(file("t.gtsource")), expected.b);
}

TEST_F(ResourceFiles, TypeReadsBackNamedAfterTheFile) {
    const ObjectType& mine = *world.findType("Mine");
    auto s = stream(ResourceKind::Type);
    ASSERT_TRUE(writeTypeFile(s, "Trap", mine));
    auto read = readTypeFile(s, "Trap");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "Trap");
    // The counts must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(read->members.count(), mine.members.count());
    for (int i = 0; i < mine.members.count(); ++i) {
        expectSameMember(*mine.members.at(i), *read->members.at(i));
        // Members carry no name in the file either, so each one has to be given the new name of
        // its type.
        EXPECT_EQ(read->members.at(i)->name, "Trap");
    }
}

// Writing under such a name works; it is reading that refuses it. The lower-case "bear" and
// upper-case "LION" show that the case of the letters makes no difference.
TEST_F(ResourceFiles, TypeFileUnderABuiltinNameIsRefused) {
    auto s = stream(ResourceKind::Type);
    ASSERT_TRUE(writeTypeFile(s, "bear", *world.findType("Mine")));
    EXPECT_EQ(readTypeFile(s, "bear"), nullptr);
    EXPECT_EQ(decodeType(encodeType(*world.findType("Mine")), "LION"), nullptr);
}

TEST_F(ResourceFiles, CodeFileIsOneString) {
    auto s = stream(ResourceKind::Code);
    ASSERT_TRUE(writeCodeFile(s, "walk", "/n\n"));
    EXPECT_EQ(fileContent(file("walk.gcode")), FileBytes{}.str("/n\n").b);
    EXPECT_EQ(readCodeFile(s, "walk"), "/n\n");
    ASSERT_TRUE(writeCodeFile(s, "empty", ""));
    // A string is a byte of 1, a 32-bit length and then its characters, so even an empty program
    // takes five bytes.
    EXPECT_EQ(fileContent(file("empty.gcode")), (std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
    // An empty program and a missing file must stay apart: the first gives an empty string, the
    // second no value.
    EXPECT_EQ(readCodeFile(s, "empty"), "");
    EXPECT_EQ(readCodeFile(s, "absent"), std::nullopt);
}

TEST_F(ResourceFiles, CharsetFileIsExactlyTheGlyphs) {
    auto s = stream(ResourceKind::CharsetFile);
    ASSERT_TRUE(writeCharsetFile(s, "font", world.charset));
    const auto bytes = fileContent(file("font.gcharset"));
    ASSERT_EQ(bytes.size(), 3584u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), world.charset.begin()));
    EXPECT_EQ(readCharsetFile(s, "font"), world.charset);

    // One byte less and one byte more than 3,584 are both refused. The file has no header or
    // count, so its size is what shows that the glyphs are complete.
    writeRaw(file("short.gcharset"), std::vector<std::uint8_t>(3583, 0xAA));
    EXPECT_EQ(readCharsetFile(s, "short"), std::nullopt);
    writeRaw(file("long.gcharset"), std::vector<std::uint8_t>(3585, 0xAA));
    EXPECT_EQ(readCharsetFile(s, "long"), std::nullopt);
}

TEST_F(ResourceFiles, TrackFileIsTheMeasures) {
    Track track;
    track.measures.append(std::make_unique<Measure>());
    track.measures.append(std::make_unique<Measure>());
    auto s = stream(ResourceKind::Track);
    ASSERT_TRUE(writeTrackFile(s, "three", track));
    // A new track already has one measure, so the two appended make three. The count is followed
    // by 192 zeros, 64 for each empty measure.
    EXPECT_EQ(fileContent(file("three.gtrack")), FileBytes{}.i32(3).repeat(192, {0}).b);
    auto read = readTrackFile(s, "three");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->measures.count(), 3);
    EXPECT_EQ(read->name, "TheSong");  // the caller names it after the file

    const Track& theme = *world.tracks.find("Theme");
    ASSERT_TRUE(writeTrackFile(s, "theme", theme));
    read = readTrackFile(s, "theme");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->measures.count(), theme.measures.count());
    for (int i = 0; i < theme.measures.count(); ++i) EXPECT_EQ(*read->measures.at(i), *theme.measures.at(i));

    // A count of 0 is accepted but still gives a track with one measure, the one a new track
    // starts with. A negative count is refused, as TruncatedResourcesAreRefused checks.
    writeRaw(file("none.gtrack"), FileBytes{}.i32(0).b);
    read = readTrackFile(s, "none");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->measures.count(), 1);
}

TEST_F(ResourceFiles, ANameWithItsExtensionIsNotDoubled) {
    auto s = stream(ResourceKind::Track);
    ASSERT_TRUE(writeTrackFile(s, "song.gtrack", Track{}));
    EXPECT_TRUE(std::filesystem::exists(file("song.gtrack")));
    EXPECT_FALSE(std::filesystem::exists(file("song.gtrack.gtrack")));
    // Both spellings must lead to the one file written above.
    EXPECT_NE(readTrackFile(s, "song.gtrack"), nullptr);
    EXPECT_NE(readTrackFile(s, "song"), nullptr);
}

TEST_F(ResourceFiles, UnsafeNamesAreRefusedByEveryReaderAndWriter) {
    // A step to the parent folder, a subfolder, the parent itself, a control character and no name
    // at all. Readers and writers both have to refuse, whatever the kind.
    for (const char* name : {"../up", "a/b", "..", "x\ny", ""}) {
        auto b = stream(ResourceKind::Board);
        EXPECT_FALSE(writeBoardFile(b, name, *world.boards.at(0))) << name;
        EXPECT_EQ(readBoardFile(b, name), nullptr) << name;
        auto t = stream(ResourceKind::Type);
        EXPECT_FALSE(writeTypeFile(t, name, *world.findType("Mine"))) << name;
        EXPECT_EQ(readTypeFile(t, name), nullptr) << name;
        auto c = stream(ResourceKind::Code);
        EXPECT_FALSE(writeCodeFile(c, name, "x")) << name;
        EXPECT_EQ(readCodeFile(c, name), std::nullopt) << name;
        auto f = stream(ResourceKind::CharsetFile);
        EXPECT_FALSE(writeCharsetFile(f, name, world.charset)) << name;
        EXPECT_EQ(readCharsetFile(f, name), std::nullopt) << name;
        auto k = stream(ResourceKind::Track);
        EXPECT_FALSE(writeTrackFile(k, name, Track{})) << name;
        EXPECT_EQ(readTrackFile(k, name), nullptr) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "resources"));
    // This is where "../up" would have put the board, just outside the folder of the stream.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "up.gboard"));
}

// Every proper prefix of a valid encoding is tried, from no bytes up to all but the last one. A
// decoder that filled in defaults for missing data, or did not check the length before a read,
// would fail at some n.
TEST_F(ResourceFiles, TruncatedResourcesAreRefused) {
    const auto board = encodeBoard(*world.boards.at(0));
    for (std::size_t n = 0; n < board.size(); ++n)
        ASSERT_EQ(decodeBoard(std::span(board.data(), n), "b"), nullptr) << n;
    const auto type = encodeType(*world.findType("Mine"));
    for (std::size_t n = 0; n < type.size(); ++n)
        ASSERT_EQ(decodeType(std::span(type.data(), n), "t"), nullptr) << n;
    const auto track = encodeTrack(*world.tracks.find("Theme"));
    for (std::size_t n = 0; n < track.size(); ++n)
        ASSERT_EQ(decodeTrack(std::span(track.data(), n)), nullptr) << n;
    const auto code = encodeCode("#end\n");
    for (std::size_t n = 0; n < code.size(); ++n)
        ASSERT_EQ(decodeCode(std::span(code.data(), n)), std::nullopt) << n;
    EXPECT_EQ(decodeBoard(
                  FileBytes{}.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(257).i32(1).b, "b"),
              nullptr);
    EXPECT_EQ(decodeTrack(FileBytes{}.i32(-1).b), nullptr);
}

TEST_F(ResourceFiles, LoadingABoardAdvancesTheObjectCounter) {
    FileBytes file;
    // The header of a 1 by 1 board with one tile, followed by an object count of 1 that announces
    // the record appended below.
    file.i32(0).i32(0).i32(0).i32(255).i32(-1).i32(-1).i32(-1).i32(-1).i32(1).i32(1).u8(2).u8(32).u8(0).i32(
        1);
    file.append(placedObject("far", 1500000000, 0, 0));
    auto board = decodeBoard(file.b, "far");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->tileAt(0, 0)->object->id, 1500000000);
    // The counter has to move past the highest id loaded, or an object created later could get the
    // id of one already on the board.
    EXPECT_GT(peekObjectId(), 1500000000);
}

// Each kind's reader through its own stream: a file one byte past the kind's cap, a
// sparse 64 GB file, a FIFO and a link to /dev/zero are refused with the reason, and a
// world stays as it was.
TEST_F(ResourceFiles, HostileFileShapesAreRefusedWithTheReason) {
    // A kind with its cap in the words of the error message, and a reader reduced to whether it
    // got anything; `why` receives the reason.
    struct Kind {
        ResourceKind kind;
        const char* cap;
        std::function<bool(ResourceStream&, std::string*)> read;
    };
    World& into = world;
    // The encoded world serves as a snapshot. Comparing it again after all the refused reads shows
    // that even the world reader, which loads into this very world, changed nothing.
    const auto before = encodeWorld(world);
    const Kind kinds[] = {
        {ResourceKind::World, "256 MB",
         [&](ResourceStream& s, std::string* why) { return readWorld(s, "X", into, why); }},
        {ResourceKind::Board, "64 MB",
         [](ResourceStream& s, std::string* why) { return !!readBoardFile(s, "X", why); }},
        {ResourceKind::Type, "64 MB",
         [](ResourceStream& s, std::string* why) { return !!readTypeFile(s, "X", why); }},
        {ResourceKind::Code, "64 MB",
         [](ResourceStream& s, std::string* why) { return !!readCodeFile(s, "X", why); }},
        {ResourceKind::CharsetFile, "3,584 bytes",
         [](ResourceStream& s, std::string* why) { return !!readCharsetFile(s, "X", why); }},
        {ResourceKind::Track, "64 MB",
         [](ResourceStream& s, std::string* why) { return !!readTrackFile(s, "X", why); }},
    };
    struct Shape {
        const char* what;
        std::function<void(const std::filesystem::path&, std::uint64_t cap)> make;
        bool capped;  // the reason is the cap's, else that it is not a regular file
    };
    // Setting the length without writing leaves a hole, so a file of 64 GB takes no room on the
    // disk.
    const auto sparse = [](const std::filesystem::path& path, std::uint64_t size) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);
    };
    const Shape shapes[] = {
        {"past the cap", [&](const std::filesystem::path& p, std::uint64_t cap) { sparse(p, cap + 1); },
         true},
        {"sparse 64 GB",
         [&](const std::filesystem::path& p, std::uint64_t) { sparse(p, std::uint64_t{64} << 30); }, true},
        {"FIFO",
         [](const std::filesystem::path& p, std::uint64_t) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         false},
        {"link to /dev/zero",
         [](const std::filesystem::path& p, std::uint64_t) {
             std::filesystem::create_symlink("/dev/zero", p);
         },
         false},
    };
    for (const Kind& k : kinds) {
        auto s = stream(k.kind);
        const auto path = file("X" + std::string(resourceExtension(k.kind)));
        for (const Shape& shape : shapes) {
            // All shapes of a kind share one path, and mkfifo and create_symlink fail if something
            // is already there. For a link this removes the link, not what it leads to.
            std::filesystem::remove(path);
            // The cap comes from the stream, so each kind is tried just past its own limit: a
            // charset file gets 3,585 bytes.
            shape.make(path, s.maxBytes());
            std::string why;
            EXPECT_FALSE(k.read(s, &why)) << shape.what << " " << resourceExtension(k.kind);
            EXPECT_EQ(why, shape.capped ? "the file is larger than " + std::string(k.cap)
                                        : "it is not a regular file")
                << shape.what << " " << resourceExtension(k.kind);
        }
    }
    EXPECT_EQ(encodeWorld(world), before);
    EXPECT_EQ(maxFileBytes(ResourceKind::CharsetFile), 3584u);
}

TEST_F(ResourceFiles, ASaveLargerThanTheKindsCapIsRefusedBeforeWriting) {
    auto s = stream(ResourceKind::Code);
    std::string why;
    // The text alone fills the cap of 64 MB, and the five bytes stored in front of it take the
    // file over.
    EXPECT_FALSE(writeCodeFile(s, "Huge", std::string(kMaxItemFileBytes, 'x'), &why));
    EXPECT_EQ(why, "it would be larger than 64 MB");
    EXPECT_FALSE(std::filesystem::exists(file("Huge.gcode")));
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "resources"));
}

TEST_F(ResourceFiles, ACharsetFileOfAnotherSizeSaysTheSizeItNeeds) {
    auto s = stream(ResourceKind::CharsetFile);
    // 100 bytes are well under the cap of 3,584, so the reason has to come from the exact size
    // rule and not from the cap.
    writeRaw(file("Short.gcharset"), std::vector<std::uint8_t>(100));
    std::string why;
    EXPECT_FALSE(readCharsetFile(s, "Short", &why));
    EXPECT_EQ(why, "a charset file holds exactly 3,584 bytes");
}

}  // namespace
}  // namespace glimmor
