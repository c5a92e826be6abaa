/*
 * Checks encodeWorld and decodeWorld against a byte layout spelled out by hand, and checks that a
 * load either replaces the stored content whole or leaves the world as it was. A world file holds
 * boards, custom types, commands, the script, a charset flag with its optional charset, and
 * tracks, each list behind its count. Tests build bytes with FileBytes or damage an encoded world,
 * decode them, and often encode the result again, since equal bytes mean equal stored content.
 * Later tests take the same path through files on disk, using fillLargeWorld for bulk and
 * boardOffsets to aim the damage.
 */
#include "world/world_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/rich_world.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/world_compare.h"
#include "world/builtin_kinds.h"
#include "world/ids.h"
#include "world/world_records.h"

namespace glimmor {
namespace {

using namespace testing_world;

// The expected bytes are written out by hand, so a change made to writer and reader alike still
// fails here, where a round trip alone would pass.
TEST(WorldFile, FreshWorldIsWrittenByteForByte) {
    World world;
    buildDefaultWorld(world);
    FileBytes expected;
    expected.i32(1).append(boardHeader("Title Screen", 1, 60, 25)).i32(0);
    // No custom types and no commands. The built-in types are in the world but leave no trace in
    // the file.
    expected.i32(0).i32(0);
    expected.i32(53);
    for (char c : kDefaultWorldCode) expected.u8(c);
    expected.u8(0);
    // The zero byte says that no charset follows, and the last number is a track count of zero.
    expected.u8(0).i32(0);
    EXPECT_EQ(encodeWorld(world), expected.b);
}

// The target starts with the same content apart from one changed board name, so the comparison
// fails if decoding leaves the old board in place. The built-in types are not read from the file
// and must still number 43 afterwards.
TEST(WorldFile, FreshWorldReadsBack) {
    World written;
    buildDefaultWorld(written);
    World read;
    buildDefaultWorld(read);
    read.boards.at(0)->name = "changed";
    ASSERT_TRUE(decodeWorld(encodeWorld(written), read));
    expectSameWorld(written, read);
    EXPECT_EQ(read.builtinTypes.count(), 43);
}

// An object's code is optional, and a string's stored length counts its closing NUL. Length 0
// therefore means no code at all, while length 1 followed by a single NUL means code that is
// present but empty.
TEST(WorldFile, OptionalCodeKeepsNoneAndEmptyApart) {
    World world;
    buildDefaultWorld(world);
    Board& board = *world.boards.at(0);
    board.setSize(1, 2);
    auto none = std::make_unique<GameObject>();
    auto empty = std::make_unique<GameObject>();
    empty->y = 1;
    empty->code = "";
    // The ids are handed out when the objects are made, so the expected bytes must take them from
    // the objects. They are read here because the moves below leave both pointers null.
    const std::int32_t noneId = none->id;
    const std::int32_t emptyId = empty->id;
    board.attachToTile(*board.addObject(std::move(none)));
    board.attachToTile(*board.addObject(std::move(empty)));

    FileBytes object;
    // Builds one expected object record. The y coordinate is the third of the eight bytes after
    // the 3, and the record ends with the optional code and a param count of zero.
    auto placed = [&](std::int32_t id, int y, bool withCode) {
        object.str("Object").u8(13).u8(1).u8(0x1F).i32(id).u8(3).u8(0).u8(0).u8(y).u8(0).u8(0).u8(0).u8(0).u8(
            0);
        if (withCode)
            object.i32(1).u8(0);
        else
            object.i32(0);
        object.i32(0);
    };
    placed(noneId, 0, false);
    placed(emptyId, 1, true);
    FileBytes expected;
    expected.i32(1).append(boardHeader("Title Screen", 1, 1, 2)).i32(2).append(object);
    expected.append(emptyTail(std::string(kDefaultWorldCode)));
    ASSERT_EQ(encodeWorld(world), expected.b);

    World read;
    ASSERT_TRUE(decodeWorld(expected.b, read));
    const Board& back = *read.boards.at(0);
    EXPECT_FALSE(back.objects().at(0)->hasCode());
    ASSERT_TRUE(back.objects().at(1)->hasCode());
    EXPECT_EQ(*back.objects().at(1)->code, "");
}

// A measure is stored as 64 cells without a count of bytes. A cell is one type byte, followed by a
// 16-bit value only for types that carry one, so the reader must know from the type alone how far
// to advance.
TEST(WorldFile, MeasureCellsTakeOneOrThreeBytes) {
    World world;
    buildDefaultWorld(world);
    world.boards.clear();
    // The boards and their index by id are separate members, so the test empties both together.
    world.boardsById.reset();
    world.code.clear();
    auto track = std::make_unique<Track>();
    track->name = "T";
    Measure& m = *track->measures.at(0);
    m.cell(0, 0) = {5, 77};  // type 5 stores no value
    m.cell(0, 1) = {4, -2};
    m.cell(3, 15) = {1, 0x1234};
    world.tracks.add(std::move(track));

    FileBytes expected;
    expected.i32(0).i32(0).i32(0).str("").u8(0).i32(1).str("T").i32(1);
    // Cells (0, 0) and (0, 1) come first and (3, 15) last, so the second index runs fastest. With
    // 61 empty cells between them the measure has 1 + 1 + 61 + 1 = 64 cells.
    expected.u8(5).u8(4).i16(-2);
    expected.repeat(61, {0});
    expected.u8(1).i16(0x1234);
    ASSERT_EQ(encodeWorld(world), expected.b);

    World read;
    ASSERT_TRUE(decodeWorld(expected.b, read));
    const Measure& back = *read.tracks.at(0)->measures.at(0);
    // The 77 was never written, so it comes back as 0. Comparing this cell with the source measure
    // would fail.
    EXPECT_EQ(back.cell(0, 0), (TrackCell{5, 0}));
    EXPECT_EQ(back.cell(0, 1), (TrackCell{4, -2}));
    EXPECT_EQ(back.cell(3, 15), (TrackCell{1, 0x1234}));
}

// A file without a charset also has to clear the one the target world held, which is why the
// reading half starts from a charset filled with 0x55.
TEST(WorldFile, CharsetIsStoredOnlyWhenPresent) {
    World world;
    buildDefaultWorld(world);
    const std::size_t plain = encodeWorld(world).size();
    world.charset[3583] = 0x80;
    const auto bytes = encodeWorld(world);
    ASSERT_EQ(bytes.size(), plain + kCharsetBytes);
    // Without a charset the file ends in the flag byte and a four-byte track count, so the flag
    // sits at plain - 5. The charset goes in right behind it, which puts its last byte, index
    // 3583, at plain - 5 + kCharsetBytes.
    EXPECT_EQ(bytes[plain - 5], 1);
    EXPECT_EQ(bytes[plain - 5 + kCharsetBytes], 0x80);
    World read;
    read.charset.fill(0x55);
    ASSERT_TRUE(decodeWorld(encodeWorld(World{}), read));
    EXPECT_FALSE(hasOwnCharset(read));
}

// Starts from a world with content in every list, so anything the load merges instead of replacing
// shows up. The index by id and the lookups by name are checked as well as the lists, since a
// stale entry there would outlive its record.
TEST(WorldFile, LoadingReplacesEverythingOfThePreviousWorld) {
    World world;
    fillRichWorld(world);
    World small;
    buildDefaultWorld(small);
    ASSERT_TRUE(decodeWorld(encodeWorld(small), world));
    EXPECT_EQ(world.boards.count(), 1);
    EXPECT_EQ(world.boardsById.size(), 1u);
    EXPECT_EQ(world.findType("Mine"), nullptr);
    EXPECT_EQ(world.commands.find("walk"), nullptr);
    EXPECT_EQ(world.tracks.find("Theme"), nullptr);
    EXPECT_EQ(world.customTypes.names().size(), 0u);
    EXPECT_FALSE(hasOwnCharset(world));
    EXPECT_NE(world.findType("Bear"), nullptr);  // the library stays
}

// A world may hold up to 65,535 boards of one tile: each must cost little beyond that tile.
TEST(WorldFile, TinyBoardsHoldNoMoreThanAKilobyteEach) {
    // 2,000 boards are enough to check the cost per board. At the limit of 1,024 bytes each,
    // 65,535 boards would add just under 64 MiB.
    constexpr int kBoards = 2000;
    FileBytes file;
    file.i32(kBoards);
    for (int id = 1; id <= kBoards; ++id) file.append(boardHeader("B" + std::to_string(id), id, 1, 1)).i32(0);
    file.append(emptyTail());
    World world;
    ASSERT_TRUE(decodeWorld(file.b, world));
    ASSERT_EQ(world.boards.count(), kBoards);
    for (const Board& board : world.boards) {
        ASSERT_EQ(board.tiles().size(), 1u);
        ASSERT_LE(board.overheadBytes(), 1024u) << board.name;
    }
}

// New boards and objects take their ids from counters that belong to no single world. After a load
// the counters must be beyond the ids read, or something created later could receive an id that is
// already in use.
TEST(WorldFile, CountersMovePastTheIdsRead) {
    FileBytes file;
    file.i32(1).append(boardHeader("Far", 40000, 2, 1)).i32(1).append(placedObject("Far", 900000000, 0, 0));
    file.append(emptyTail());
    World world;
    ASSERT_TRUE(decodeWorld(file.b, world));
    EXPECT_GT(peekBoardId(), 40000);
    EXPECT_GT(peekObjectId(), 900000000);
    auto inserted = std::make_unique<Board>();
    EXPECT_NE(world.addBoard(std::move(inserted), World::kAtEnd), nullptr);
}

// The board is 3 wide, so x runs from 0 to 2 and the object at (3, 0) has no tile. It still
// counts, keeps its place in the list and is found by id, but code that walks the tiles will not
// meet it.
TEST(WorldFile, ObjectsOutsideTheirBoardStayListedButUnreferenced) {
    FileBytes file;
    file.i32(1).append(boardHeader("B", 5, 3, 2)).i32(2);
    file.append(placedObject("in", 11, 2, 1)).append(placedObject("out", 12, 3, 0));
    file.append(emptyTail());
    World world;
    ASSERT_TRUE(decodeWorld(file.b, world));
    const Board& board = *world.boardById(5);
    ASSERT_EQ(board.objectCount(), 2);
    EXPECT_EQ(board.tileAt(2, 1)->object, board.objects().at(0));
    for (const Tile& t : board.tiles()) EXPECT_NE(t.object, board.objects().at(1));
    EXPECT_EQ(board.objectById(12), board.objects().at(1));
}

// A loaded track has at least one measure, so a stored count of 0 is not an error but yields a
// single blank one.
TEST(WorldFile, StoredMeasureCountZeroGivesOneEmptyMeasure) {
    FileBytes file;
    file.i32(0).i32(0).i32(0).str("").u8(0).i32(1).str("Silent").i32(0);
    World world;
    ASSERT_TRUE(decodeWorld(file.b, world));
    ASSERT_EQ(world.tracks.count(), 1);
    ASSERT_EQ(world.tracks.at(0)->measures.count(), 1);
    EXPECT_EQ(*world.tracks.at(0)->measures.at(0), Measure{});
}

TEST(WorldFile, EmptyObjectNameKeepsTheDefault) {
    FileBytes file;
    file.i32(1).append(boardHeader("B", 3, 1, 1)).i32(1);
    // The leading zero is a name of length 0, without even a NUL. The record goes on with kind,
    // two more bytes, id 77, nine bytes, no code, and one param, which is then looked up in
    // another letter case.
    file.i32(0).u8(30).u8(153).u8(6).i32(77).u8(3).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(0).i32(
        1);
    file.str("Sensitivity").i32(4);
    file.append(emptyTail());
    World world;
    ASSERT_TRUE(decodeWorld(file.b, world));
    const GameObject& o = *world.boards.at(0)->objects().at(0);
    EXPECT_EQ(o.name, "Object");
    EXPECT_EQ(o.params.value("sensitivity"), 4);
}

// One object of 100,000 params of four letters (1.3 MB), written in the order the names were
// made rather than the table's, with a repeat in capitals of every 997th name at the end.
TEST(WorldFile, AnObjectOfManyParamsLoadsInTableOrderWithTheFirstOfEachName) {
    constexpr int kParams = 100000;
    constexpr int kRepeatEvery = 997;
    std::vector<std::string> names;
    for (int i = 0; i < kParams; ++i) {
        // Writes i in base 26 with the lowest digit first: 0 gives "aaaa", 1 gives "baaa" and 997
        // gives "jmba". Four letters allow 456,976 names, so the 100,000 made here are all
        // different.
        std::string name(4, 'a');
        for (int k = 0, v = i; k < 4; ++k, v /= 26)
            name[static_cast<std::size_t>(k)] = static_cast<char>('a' + v % 26);
        names.push_back(name);
    }
    // Works on its own copy and only for the letters a to z, which is all the generated names
    // contain.
    const auto upper = [](std::string name) {
        for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
        return name;
    };
    FileBytes file;
    file.i32(1).append(boardHeader("B", 3, 1, 1)).i32(1);
    file.str("Many").u8(30).u8(153).u8(6).i32(77).u8(3).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(
        0);
    // The second term rounds up, because the repeats start at index 0: 100,996 / 997 is 101,
    // matching the indexes 0, 997 and so on to 99,700. A count that differs from the records below
    // would make the file malformed.
    file.i32(kParams + (kParams + kRepeatEvery - 1) / kRepeatEvery);
    for (int i = 0; i < kParams; ++i) file.str(names[static_cast<std::size_t>(i)]).i32(i);
    for (int i = 0; i < kParams; i += kRepeatEvery)
        file.str(upper(names[static_cast<std::size_t>(i)])).i32(-i);
    file.append(emptyTail());

    World world;
    ASSERT_TRUE(decodeWorld(file.b, world));
    const ObjectParams& params = world.boards.at(0)->objects().at(0)->params;
    // Table order: by bucket, and within a bucket in the order first read.
    std::vector<int> order(kParams);
    for (int i = 0; i < kParams; ++i) order[static_cast<std::size_t>(i)] = i;
    // The sort has to be stable. Names that share a bucket compare equal here, and the table keeps
    // those in the order they were first read.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return NameTable<int>::bucketOf(names[static_cast<std::size_t>(a)]) <
               NameTable<int>::bucketOf(names[static_cast<std::size_t>(b)]);
    });
    ASSERT_EQ(params.count(), kParams);
    for (int k = 0; k < kParams; ++k) {
        const int i = order[static_cast<std::size_t>(k)];
        const ObjectParam& p = params.entries()[static_cast<std::size_t>(k)];
        ASSERT_EQ(p.name, names[static_cast<std::size_t>(i)]) << k;
        // A repeat changes the value but adds no entry and leaves the first spelling. "jmba" is
        // stored with 997 and later as "JMBA" with -997, so the entry found is "jmba" with -997.
        ASSERT_EQ(p.value, i % kRepeatEvery == 0 ? -i : i) << p.name;
    }
    // Index 1 is not a multiple of 997, so its value was not overwritten, and the lookup ignores
    // letter case.
    EXPECT_EQ(params.value("BAAA"), 1);
}

// An object's params as a file holds them, out of table order and with repeats in other
// letter case, load as entering each in turn gives: a handful and past a handful.
TEST(WorldFile, AnObjectsParamsLoadAsEnteredOneByOne) {
    for (const int count : {1, 3, 12, 16, 17, 40}) {
        std::vector<std::pair<std::string, int>> stored;
        // None of the counts is a multiple of 7, so stepping by 7 uses every number once in a
        // mixed order. With 12 params the names begin P0, P7, P2, P9.
        for (int i = 0; i < count; ++i) stored.emplace_back("P" + std::to_string((i * 7) % count), i);
        // The last ones repeat earlier names, in capitals.
        for (int i = 0; i < count / 3; ++i)
            stored[static_cast<std::size_t>(count - 1 - i)].first = "p" + std::to_string(i);
        FileBytes file;
        file.i32(1).append(boardHeader("B", 3, 1, 1)).i32(1);
        file.str("Some")
            .u8(30)
            .u8(153)
            .u8(6)
            .i32(77)
            .u8(3)
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0)
            .i32(0);
        file.i32(static_cast<int>(stored.size()));
        // Setting the params one at a time gives the reference result, so the loaded table must
        // match it in order and spelling as well as in values.
        ObjectParams entered;
        for (const auto& [name, value] : stored) {
            file.str(name).i32(value);
            entered.set(name, value);
        }
        file.append(emptyTail());
        World world;
        ASSERT_TRUE(decodeWorld(file.b, world)) << count;
        EXPECT_EQ(world.boards.at(0)->objects().at(0)->params, entered) << count;
    }
}

// A kind's own param names, spelt as the kind spells them or in other letter case, in any
// order and mixed with other names (some of them one letter off, or stored with bytes after
// the closing NUL), load as entering each in turn gives.
TEST(WorldFile, AKindsOwnParamsLoadAsEnteredOneByOne) {
    using namespace std::string_literals;
    // One list of params, in file order, for an object of the given kind.
    struct Case {
        BuiltinKind kind;
        std::vector<std::pair<std::string, int>> stored;
    };
    // In the second case the later spellings update earlier entries, leaving four params with
    // Intelligence at 5 and FiringRate at 6. The names with a NUL inside need the s suffix, since
    // a plain literal would end at that NUL when turned into a string.
    const Case cases[] = {
        {BuiltinKind::Tiger, {{"FiringRate", 1}, {"Intelligence", 2}, {"FiringType", 3}}},
        {BuiltinKind::Tiger,
         {{"FiringType", 1},
          {"intelligence", 2},
          {"Rate", 3},
          {"FiringRate", 4},
          {"INTELLIGENCE", 5},
          {"firingrate", 6}}},
        {BuiltinKind::Bear,
         {{"sensitivity", 1}, {"Sensitivity", 2}, {"Intelligence", 3}, {"SENSITIVITY", 4}}},
        {BuiltinKind::Passage, {{"Direction", 1}, {"Board", 2}, {"Board", 3}}},
        {BuiltinKind::Tiger,
         {{"FiringTypes", 1},
          {"Intelligenc", 2},
          {"FiringRate\0ab"s, 3},
          {"FiringType\0"s, 4},
          {"Intelligence", 5},
          {"FiringRat", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        FileBytes file;
        file.i32(1).append(boardHeader("B", 3, 1, 1)).i32(1);
        file.str("Some").u8(kindByte(c.kind)).u8(153).u8(6).i32(77).u8(3);
        // Eight zero bytes stand between the 3 and the code length, as in the object records
        // spelled out above.
        for (int i = 0; i < 8; ++i) file.u8(0);
        file.i32(0).i32(static_cast<int>(c.stored.size()));
        ObjectParams entered;
        for (const auto& [name, value] : c.stored) {
            file.str(name).i32(value);
            // A stored name ends at its first NUL.
            entered.set(name.substr(0, name.find('\0')), value);
        }
        file.append(emptyTail());
        World world;
        ASSERT_TRUE(decodeWorld(file.b, world));
        EXPECT_EQ(world.boards.at(0)->objects().at(0)->params, entered);
    }
}

// A stored name whose closing byte is not a NUL is read whole, even where it starts as one of
// the kind's own names.
TEST(WorldFile, AParamNameWithoutItsClosingNulIsReadWhole) {
    FileBytes file;
    file.i32(1).append(boardHeader("B", 3, 1, 1)).i32(1);
    file.str("Some").u8(kindByte(BuiltinKind::Tiger)).u8(153).u8(6).i32(77).u8(3);
    for (int i = 0; i < 8; ++i) file.u8(0);
    file.i32(0).i32(1);
    // The length 11 covers exactly the letters, so the X stands where the closing NUL normally is.
    // Dropping the last byte unchecked would turn the name into "FiringRate".
    file.i32(11);
    for (const char ch : std::string_view("FiringRateX")) file.u8(ch);
    file.i32(5);
    file.append(emptyTail());
    World world;
    ASSERT_TRUE(decodeWorld(file.b, world));
    const ObjectParams& params = world.boards.at(0)->objects().at(0)->params;
    ASSERT_EQ(params.count(), 1);
    EXPECT_EQ(params.entries()[0].name, "FiringRateX");
    EXPECT_EQ(params.entries()[0].value, 5);
}

// A file may hold several records of one name (and a custom type named like a built-in
// one): every record is kept in file order, lookups find the first, and saving writes
// the file again byte for byte.
TEST(WorldFile, RecordsOfOneNameAreAllKeptAndSavedAgain) {
    FileBytes file;
    file.i32(0).i32(4);
    file.str("Mine").u8(1).u8(2).u8(3).i32(0);
    // A member of a type is stored without a name or an id, unlike an object on a board. It has
    // six single bytes, then the code length and the param count.
    file.str("MINE").u8(4).u8(5).u8(6).i32(1).u8(13).u8(1).u8(0x1F).u8(0).u8(0).u8(0).i32(0).i32(0);
    file.str("bear").u8(7).u8(8).u8(9).i32(0);
    file.str("mine").u8(10).u8(11).u8(12).i32(0);
    file.i32(3).str("go").str("first").str("GO").str("second").str("Go").str("third");
    file.str("'start\n").u8(0);
    file.i32(2).str("t").i32(1).repeat(64, {0}).str("T").i32(1).u8(4).i16(9).repeat(63, {0});

    World world;
    buildDefaultWorld(world);
    ASSERT_TRUE(decodeWorld(file.b, world));
    // Byte equality covers order, spelling and duplicates at once. A load that merged or renamed
    // records of one name would fail here.
    EXPECT_EQ(encodeWorld(world), file.b);
    ASSERT_EQ(world.customTypes.count(), 4);
    ASSERT_EQ(world.commands.count(), 3);
    ASSERT_EQ(world.tracks.count(), 2);
    EXPECT_EQ(world.findType("MINE"), world.customTypes.at(0));
    // A custom type named like a built-in one stays in the custom list, but the lookup by name
    // goes to the built-in type.
    EXPECT_EQ(world.findType("Bear"), world.builtinTypes.find("Bear")) << "the built-in keeps its name";
    EXPECT_EQ(world.commands.find("go"), world.commands.at(0));
    EXPECT_EQ(world.tracks.find("T"), world.tracks.at(0));

    // When the first goes, by removal or renaming, the next of its name takes over the name.
    Command* second = world.commands.at(1);
    // Removing by name takes out only the first record of that name. The list is then GO, Go, and
    // after GO is renamed to run, the name leads to the third command, now at index 1.
    world.commands.remove("go");
    EXPECT_EQ(world.commands.find("go"), second);
    ASSERT_TRUE(world.commands.rename(second, "run"));
    EXPECT_EQ(world.commands.find("go"), world.commands.at(1));
    ASSERT_TRUE(world.renameCustomType(world.customTypes.at(0), "Trap"));
    EXPECT_EQ(world.findType("mine"), world.customTypes.at(1));
    // Remembers the second track before the first is removed. The second removal then takes that
    // one too, and only then is the name unknown.
    Track* later = world.tracks.at(1);
    world.tracks.remove("t");
    EXPECT_EQ(world.tracks.find("t"), later);
    world.tracks.remove("t");
    EXPECT_EQ(world.tracks.find("t"), nullptr);
    EXPECT_TRUE(world.tracks.empty());
}

// Damaged and hostile files: each either loads whole or leaves the world exactly as it was.
struct DamagedCase {
    // Serves as the printed value and the source of the test name, and DamagedFile also compares
    // it to choose the expected reason. Rewording "two boards of one id" therefore means changing
    // that test too.
    const char* what;
    // Builds the bytes when the test runs rather than when the table is set up.
    std::function<FileBytes()> file;
    bool loads;
    // Looks at the loaded world in cases that load. An empty function means there is nothing
    // further to check.
    std::function<void(const World&)> check;
};

// A complete file with one board and no objects, so that the board's size is the only thing that
// can make it fail.
FileBytes oneBoardWorld(std::int64_t width, std::int64_t height) {
    FileBytes f;
    f.i32(1).append(boardHeader("B", 2, width, height)).i32(0);
    return f.append(emptyTail());
}

// Ends right after the measure count. A case that wants cells has to append them, and any count
// above zero is otherwise more than the file holds.
FileBytes withTrack(std::int64_t measureCount) {
    FileBytes f;
    f.i32(0).i32(0).i32(0).str("").u8(0).i32(1).str("T").i32(measureCount);
    return f;
}

// Sizes are tested on both sides of the limit: 256 loads and 257 does not. Counts are tried both
// negative and far beyond what the remaining bytes could hold. Duplicate board ids are refused,
// while duplicate object ids, type names, command names and track names load, with lookups finding
// the first.
const DamagedCase kDamagedCases[] = {
    {"board count huge", [] { return FileBytes{}.i32(0x7FFFFFFF).append(emptyTail()); }, false, {}},
    {"board count negative", [] { return FileBytes{}.i32(-1).append(emptyTail()); }, false, {}},
    {"width 0", [] { return oneBoardWorld(0, 5); }, false, {}},
    {"height 0", [] { return oneBoardWorld(5, 0); }, false, {}},
    {"width negative", [] { return oneBoardWorld(-3, 5); }, false, {}},
    {"width 100000", [] { return oneBoardWorld(100000, 1); }, false, {}},
    {"height 257", [] { return oneBoardWorld(1, 257); }, false, {}},
    {"width 256 fits", [] { return oneBoardWorld(256, 1); }, true,
     [](const World& w) { EXPECT_EQ(w.boards.at(0)->width(), 256); }},
    {"tiles cut short",
     [] {
         FileBytes f = FileBytes{}.i32(1).append(boardHeader("B", 2, 4, 4));
         f.b.resize(f.b.size() - 1);
         return f;
     },
     false,
     {}},
    {"object count huge",
     [] { return FileBytes{}.i32(1).append(boardHeader("B", 2, 1, 1)).i32(0x40000000).append(emptyTail()); },
     false,
     {}},
    {"object count negative",
     [] { return FileBytes{}.i32(1).append(boardHeader("B", 2, 1, 1)).i32(-7).append(emptyTail()); },
     false,
     {}},
    {"param count huge",
     [] {
         FileBytes f = FileBytes{}.i32(1).append(boardHeader("B", 2, 1, 1)).i32(1);
         FileBytes o = placedObject("o", 5, 0, 0);
         // placedObject ends with a param count of zero. Cutting those four bytes off lets the
         // huge count take their place.
         o.b.resize(o.b.size() - 4);
         return f.append(o).i32(100000).append(emptyTail());
     },
     false,
     {}},
    {"name length negative", [] { return FileBytes{}.i32(1).i32(-5).append(emptyTail()); }, false, {}},
    {"name length 100000", [] { return FileBytes{}.i32(1).i32(100000).append(emptyTail()); }, false, {}},
    {"script length past the end",
     [] { return FileBytes{}.i32(0).i32(0).i32(0).i32(50).u8('x'); },
     false,
     {}},
    {"type count huge",
     [] { return FileBytes{}.i32(0).i32(0x7FFFFFFF).i32(0).str("").u8(0).i32(0); },
     false,
     {}},
    {"member count negative",
     [] {
         return FileBytes{}.i32(0).i32(1).str("Mine").u8(0).u8(0).u8(0).i32(-1).i32(0).str("").u8(0).i32(0);
     },
     false,
     {}},
    {"command count huge",
     [] { return FileBytes{}.i32(0).i32(0).i32(0x10000000).str("").u8(0).i32(0); },
     false,
     {}},
    {"track count huge",
     [] { return FileBytes{}.i32(0).i32(0).i32(0).str("").u8(0).i32(0x7FFFFFF0); },
     false,
     {}},
    {"measure count huge", [] { return withTrack(0x7FFFFFFF); }, false, {}},
    {"measure count negative", [] { return withTrack(-2); }, false, {}},
    {"measure cut short", [] { return withTrack(1).repeat(63, {0}); }, false, {}},
    {"charset cut short",
     [] { return FileBytes{}.i32(0).i32(0).i32(0).str("").u8(1).repeat(100, {7}); },
     false,
     {}},
    {"no track count", [] { return FileBytes{}.i32(0).i32(0).i32(0).str("").u8(0); }, false, {}},
    {"empty file", [] { return FileBytes{}; }, false, {}},
    {"two boards of one id",
     [] {
         return FileBytes{}
             .i32(2)
             .append(boardHeader("A", 4, 1, 1))
             .i32(0)
             .append(boardHeader("B", 4, 1, 1))
             .i32(0)
             .append(emptyTail());
     },
     false,
     {}},
    {"two objects of one id",
     [] {
         return FileBytes{}
             .i32(1)
             .append(boardHeader("A", 4, 2, 1))
             .i32(2)
             .append(placedObject("first", 9, 0, 0))
             .append(placedObject("second", 9, 1, 0))
             .append(emptyTail());
     },
     true,
     [](const World& w) {
         const Board& b = *w.boards.at(0);
         ASSERT_EQ(b.objectCount(), 2);
         EXPECT_EQ(b.objectById(9)->name, "first");
         // The tile refers to the second object itself, so sharing an id does not make it point at
         // the first.
         EXPECT_EQ(b.tileAt(1, 0)->object->name, "second");
     }},
    {"two types of one name, one built-in name",
     [] {
         FileBytes f = FileBytes{}.i32(0).i32(3);
         f.str("Mine").u8(1).u8(2).u8(3).i32(0);
         f.str("MINE").u8(4).u8(5).u8(6).i32(0);
         f.str("bear").u8(7).u8(8).u8(9).i32(0);
         return f.i32(0).str("").u8(0).i32(0);
     },
     true,
     [](const World& w) {
         ASSERT_EQ(w.customTypes.count(), 3);
         EXPECT_EQ(w.customTypes.at(1)->name, "MINE");
         EXPECT_EQ(w.customTypes.at(2)->kind, 7);
         EXPECT_EQ(w.findType("mine"), w.customTypes.at(0));
         EXPECT_EQ(w.findType("Bear")->members.at(0)->kind, 30);
     }},
    {"two commands and two tracks of one name",
     [] {
         FileBytes f = FileBytes{}.i32(0).i32(0).i32(2).str("go").str("first").str("GO").str("second");
         f.str("").u8(0).i32(2).str("t").i32(0).str("T").i32(0);
         return f;
     },
     true,
     [](const World& w) {
         ASSERT_EQ(w.commands.count(), 2);
         EXPECT_EQ(w.commands.at(1)->code, "second");
         EXPECT_EQ(w.commands.find("go")->code, "first");
         ASSERT_EQ(w.tracks.count(), 2);
         EXPECT_EQ(w.tracks.find("t"), w.tracks.at(0));
     }},
};

// GoogleTest finds this function by argument type. Without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.what;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// The target is a rich world, so a load that fails halfway has something to spoil. Its encoded
// bytes, taken before the load, are the measure of unchanged.
TEST_P(DamagedFile, LoadsWholeOrChangesNothing) {
    const DamagedCase& c = GetParam();
    World world;
    fillRichWorld(world);
    const auto before = encodeWorld(world);
    std::string why;
    const bool loaded = decodeWorld(c.file().b, world, &why);
    ASSERT_EQ(loaded, c.loads) << c.what;
    if (loaded) {
        if (c.check) c.check(world);
    } else {
        // The reason names what is wrong where one thing can be named.
        EXPECT_EQ(why, std::string_view(c.what) == "two boards of one id"
                           ? "two of its boards have the id 4"
                           : "it is not a complete world file");
        EXPECT_EQ(encodeWorld(world), before) << c.what;
        // The index by id and the lookup by name are not part of the encoded bytes, so they are
        // checked separately.
        EXPECT_EQ(world.boardsById.size(), 3u);
        EXPECT_NE(world.findType("Mine"), nullptr);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each one
// unique, so the descriptions have to be converted and must stay different from one another.
INSTANTIATE_TEST_SUITE_P(Table, DamagedFile, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return testing_support::testNameOf(info.param.what); });

// One target serves all lengths from 0 to one byte short of the whole. Since no refused load may
// change it, a single comparison after the loop catches damage from any of them. The final full
// load shows that the bytes themselves were good.
TEST(WorldFile, EveryTruncationIsRefusedAndChangesNothing) {
    World rich;
    fillRichWorld(rich);
    const auto bytes = encodeWorld(rich);
    World world;
    buildDefaultWorld(world);
    world.code = "untouched";
    const auto before = encodeWorld(world);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        ASSERT_FALSE(decodeWorld(std::span(bytes.data(), n), world)) << n;
    }
    EXPECT_EQ(encodeWorld(world), before);
    ASSERT_TRUE(decodeWorld(bytes, world));
    expectSameWorld(rich, world);
}

// Every 32-bit field overwritten with hostile values: a load either succeeds and gives a
// consistent world or changes nothing.
TEST(WorldFile, HostileValuesAnywhereAreSafe) {
    // The source has one of each record type: an object with code, a custom type whose member has
    // a param, a command and a track. It is kept small because every byte position is tried with
    // six values.
    World source;
    buildDefaultWorld(source);
    source.boards.at(0)->setSize(3, 2);
    source.boards.at(0)->placeBrush(*source.findType("Bear"), *source.boards.at(0)->tileAt(1, 1), 1, 1, true);
    source.boards.at(0)->tileAt(1, 1)->object->code = "x";
    auto type = std::make_unique<ObjectType>("T", 0, 0, 0);
    type->members.append(std::make_unique<GameObject>());
    type->members.at(0)->params.set("P", 3);
    source.addCustomType(std::move(type));
    source.commands.add(std::make_unique<Command>("c", "y"));
    source.tracks.add(std::make_unique<Track>());
    const auto bytes = encodeWorld(source);

    for (std::uint32_t hostile : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 100000u, 0u, 257u}) {
        // Steps byte by byte rather than by four, because names of varying length leave the number
        // fields at any offset. Writing the bound as at + 4 avoids wrapping below zero.
        for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
            auto damaged = bytes;
            // Numbers are stored lowest byte first, so 257 is written as 1, 1, 0, 0.
            for (int k = 0; k < 4; ++k)
                damaged[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(hostile >> (8 * k));
            World target;
            fillRichWorld(target);
            const auto before = encodeWorld(target);
            if (decodeWorld(damaged, target)) {
                for (const Board& b : target.boards) {
                    ASSERT_GE(b.width(), 1);
                    ASSERT_LE(b.width(), 256);
                    for (const GameObject& o : b.objects()) ASSERT_TRUE(b.objects().contains(&o));
                }
                // A damaged file that loads must also give a world that can be saved and loaded
                // again.
                World again;
                ASSERT_TRUE(decodeWorld(encodeWorld(target), again));
            } else {
                ASSERT_EQ(encodeWorld(target), before) << at;
            }
        }
    }
}

// Over a megabyte of boards, with objects of every shape of record.
void fillLargeWorld(World& world) {
    // Adds 16 boards to the rich ones. Their tiles alone take 240 * 1,480 * 3 = 1,065,600 bytes,
    // which is already more than the 1,048,576 that LargeWorldLoadsWhole asks for.
    fillRichWorld(world);
    const ObjectType& tiger = *world.findType("Tiger");
    const ObjectType& water = *world.findType("Water");
    for (int b = 0; b < 16; ++b) {
        auto board = std::make_unique<Board>();
        board->name = "Wide " + std::to_string(b);
        board->setSize(240, 100 - b);
        // The lowest board is 85 high, so row 50 exists on all of them. The tigers stay in rows 0
        // to 8 and do not meet the water.
        for (int x = b; x < 240; x += 7) board->placeBrush(water, *board->tileAt(x, 50), x, 50, false);
        for (int i = 0; i < 150 + b; ++i) {
            // Each row takes 20 objects. 13 and 240 share no factor, so no x repeats within a row
            // and each tiger gets its own tile: i = 19 lands on (7, 0) and i = 20 on (20, 1).
            const int x = (i * 13) % 240;
            const int y = i / 20;
            board->placeBrush(tiger, *board->tileAt(x, y), x, y, true);
            GameObject* o = board->tileAt(x, y)->object;
            // Every third object has code and the others have none, so both forms of the optional
            // field occur throughout the file.
            if (i % 3 == 0) o->code = "@tiger " + std::to_string(i) + "\n/n\n";
            o->params.set("Board", b);
        }
        world.addBoard(std::move(board), World::kAtEnd);
    }
}

// Where each board record starts in the world file, and where the boards end.
std::vector<std::size_t> boardOffsets(const World& world) {
    // Holds one entry more than there are boards. The last is the end of the final board, where
    // the custom type count begins.
    std::vector<std::size_t> offsets;
    // The first board follows the four-byte board count.
    std::size_t at = 4;
    for (const Board& b : world.boards) {
        offsets.push_back(at);
        // Measures a board by writing it again on its own. The header form must be the one
        // encodeWorld uses, or all later offsets shift.
        ByteWriter one;
        writeBoardRecord(one, b, BoardHeader::NameAndId);
        at += one.size();
    }
    offsets.push_back(at);
    return offsets;
}

TEST(WorldFile, LargeWorldLoadsWhole) {
    World written;
    fillLargeWorld(written);
    const auto bytes = encodeWorld(written);
    ASSERT_GT(bytes.size(), 1u << 20);
    int objects = 0;
    for (const Board& b : written.boards) objects += b.objectCount();

    World read;
    fillRichWorld(read);
    // Taken after the target is filled, so the objects of fillRichWorld are not counted as read.
    const std::int32_t countedBefore = peekObjectId();
    ASSERT_TRUE(decodeWorld(bytes, read));
    expectSameWorld(written, read);
    EXPECT_EQ(encodeWorld(read), bytes);
    // Every object read was counted, and the counter is past every id read.
    EXPECT_GE(peekObjectId() - countedBefore, objects);
    for (const Board& b : read.boards)
        for (const GameObject& o : b.objects()) ASSERT_LT(o.id, peekObjectId());

    // Reading it again over itself replaces it the same way.
    ASSERT_TRUE(decodeWorld(bytes, read));
    expectSameWorld(written, read);
}

TEST(WorldFile, WorldsRoundTripThroughAFile) {
    TempDir temp;
    ResourceStream stream(temp.dir("games"), ".gworld");
    // Runs the same steps for a small and a large world, since saving and loading go through the
    // stream in both. The file size must match the encoded size, so nothing is added around the
    // content on disk.
    for (const auto fill : {fillRichWorld, fillLargeWorld}) {
        World written;
        fill(written);
        ASSERT_TRUE(writeWorld(stream, "saved", written));
        const auto bytes = encodeWorld(written);
        EXPECT_EQ(std::filesystem::file_size(temp.path() / "games" / "saved.gworld"), bytes.size());

        World read;
        buildDefaultWorld(read);
        ASSERT_TRUE(readWorld(stream, "saved", read));
        expectSameWorld(written, read);
        EXPECT_EQ(encodeWorld(read), bytes);
    }
}

TEST(WorldFile, LargeWorldCutShortOnTheDiskChangesNothing) {
    TempDir temp;
    ResourceStream stream(temp.dir("games"), ".gworld");
    World written;
    fillLargeWorld(written);
    const auto bytes = encodeWorld(written);
    // Cut short on the disk, inside its boards or after them: refused, nothing changes.
    const std::vector<std::size_t> at = boardOffsets(written);
    // The three lengths end inside the fourth board, one byte before the end of the last board,
    // and one byte before the end of the file.
    for (const std::size_t length : {at[3] + 10, at[at.size() - 1] - 1, bytes.size() - 1}) {
        std::ofstream cut(temp.path() / "games" / "cut.gworld", std::ios::binary | std::ios::trunc);
        cut.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
        // Closing flushes the stream. Without it readWorld could see fewer bytes than intended and
        // fail for another reason.
        cut.close();
        World world;
        fillRichWorld(world);
        const auto before = encodeWorld(world);
        EXPECT_FALSE(readWorld(stream, "cut", world)) << length;
        EXPECT_EQ(encodeWorld(world), before) << length;
    }
}

TEST(WorldFile, LargeWorldDamagedInAnyBoardChangesNothing) {
    World source;
    fillLargeWorld(source);
    const auto bytes = encodeWorld(source);
    const std::vector<std::size_t> at = boardOffsets(source);
    const std::size_t boards = at.size() - 1;
    // Overwrites four bytes in place, lowest byte first, so the file keeps its length and all
    // other offsets stay valid.
    const auto put32 = [](std::vector<std::uint8_t>& b, std::size_t where, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[where + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    // The object count of board k, behind its name, id, eight numbers, size and tiles.
    const auto objectCountAt = [&](std::size_t k) {
        const Board& b = *source.boards.at(static_cast<int>(k));
        // The terms are name length, name, NUL, id, eight 32-bit numbers, width with height, and
        // three bytes per tile. For "Wide 0" with its 24,000 tiles that is 55 + 72,000, so the
        // count lies 72,055 bytes into the record.
        return at[k] + 4 + b.name.size() + 1 + 4 + 32 + 8 + b.tiles().size() * 3;
    };

    struct Damage {
        const char* what;
        std::function<std::vector<std::uint8_t>()> make;
    };
    // Cuts and overwritten fields are spread over early, middle and last boards, so an error must
    // be noticed wherever it occurs, even after many boards have been read. Each function returns
    // its own copy, which leaves bytes intact for the next case.
    const Damage damages[] = {
        {"cut inside the first board",
         [&] { return std::vector(bytes.begin(), bytes.begin() + static_cast<long>(at[0] + 100)); }},
        {"cut inside a middle board",
         [&] { return std::vector(bytes.begin(), bytes.begin() + static_cast<long>(at[9] - 3)); }},
        {"cut inside the last board",
         [&] { return std::vector(bytes.begin(), bytes.begin() + static_cast<long>(at[boards] - 1)); }},
        {"cut just after the boards",
         [&] { return std::vector(bytes.begin(), bytes.begin() + static_cast<long>(at[boards] + 2)); }},
        {"huge object count in a middle board",
         [&] {
             auto b = bytes;
             put32(b, objectCountAt(8), 0x7FFFFFFF);
             return b;
         }},
        {"negative object count in the last board",
         [&] {
             auto b = bytes;
             put32(b, objectCountAt(boards - 1), 0xFFFFFFFF);
             return b;
         }},
        {"one object fewer than stored in board 5",
         [&] {
             auto b = bytes;
             // The stored record left over now lies where board 6 should begin, so the fault in
             // one board only shows in what follows it.
             put32(b, objectCountAt(5), static_cast<std::uint32_t>(source.boards.at(5)->objectCount() - 1));
             return b;
         }},
        {"last board takes the first board's id",
         [&] {
             auto b = bytes;
             const Board& last = *source.boards.at(static_cast<int>(boards - 1));
             put32(b, at[boards - 1] + 4 + last.name.size() + 1, source.boards.at(0)->id);
             return b;
         }},
        {"width 0 in a middle board",
         [&] {
             auto b = bytes;
             const Board& middle = *source.boards.at(10);
             // Skips the name, the id and the eight numbers to reach the width, the first of the
             // two size fields.
             put32(b, at[10] + 4 + middle.name.size() + 1 + 4 + 32, 0);
             return b;
         }},
    };
    for (const Damage& d : damages) {
        World world;
        fillRichWorld(world);
        const auto before = encodeWorld(world);
        EXPECT_FALSE(decodeWorld(d.make(), world)) << d.what;
        EXPECT_EQ(encodeWorld(world), before) << d.what;
    }
}

// Names that are empty, are a dot or two, or contain a slash, a backslash or a control character
// are refused for both saving and loading. Two dots inside a longer name are allowed.
TEST(WorldFile, UnsafeNamesAreRefused) {
    TempDir temp;
    World world;
    buildDefaultWorld(world);
    ResourceStream stream(temp.dir("games"), ".gworld");
    for (const char* name : {"", "../escape", "a/b", "a\\b", "..", ".", "bad\x01name", "tab\tname"}) {
        EXPECT_FALSE(writeWorld(stream, name, world)) << name;
        EXPECT_FALSE(readWorld(stream, name, world)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape.gworld"));
    // A refused save must not leave even an empty file behind. This has to be checked before the
    // valid name below creates one.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "games"));
    EXPECT_TRUE(writeWorld(stream, "two..dots", world));
}

// Needs a disk that really fills up, so it runs on a small mounted one and is skipped where
// mounting is not possible.
TEST(WorldFile, SavingReplacesTheOldFileOnlyWhenTheWriteSucceeds) {
    TempDir temp;
    SmallDisk disk(temp.path() / "games", 2 << 20);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    World world;
    buildDefaultWorld(world);
    ResourceStream stream(temp.dir("games"), ".gworld");
    ASSERT_TRUE(writeWorld(stream, "w", world));
    const auto path = temp.path() / "games" / "w.gworld";
    const auto old = fileContent(path);

    // More than the disk holds: the save fails and says why.
    world.code = std::string(3 << 20, 'x');
    std::string why;
    EXPECT_FALSE(writeWorld(stream, "w", world, &why));
    EXPECT_EQ(why, "the disk is full");
    EXPECT_EQ(fileContent(path), old);

    world.code = "new text";
    // The name already carries the extension, which must not be added a second time. The save also
    // shows that the failed attempt did not leave the disk full.
    ASSERT_TRUE(writeWorld(stream, "w.gworld", world));
    EXPECT_EQ(fileContent(path), encodeWorld(world));
    // Counts the directory entries. More than one would mean a leftover from the failed save or a
    // second file under a doubled extension.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path()), {}), 1)
        << "no temporary file and no w.gworld.gworld";
}

TEST(WorldFile, MissingFileChangesNothing) {
    TempDir temp;
    World world;
    fillRichWorld(world);
    const auto before = encodeWorld(world);
    ResourceStream stream(temp.dir("games"), ".gworld");
    EXPECT_FALSE(readWorld(stream, "absent", world));
    EXPECT_EQ(encodeWorld(world), before);
}

// Here no stream is given: the name is resolved against the games folder below the working
// directory, so the test first moves into the temporary one. The patterns show that worlds and
// types use different folders and extensions.
TEST(WorldFile, ByNameUsesTheGamesFolder) {
    TempDir temp;
    WorkingDirectory cwd(temp.path());
    World world;
    fillRichWorld(world);
    ASSERT_TRUE(saveWorldFile("mine", world));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "games" / "mine.gworld"));
    World read;
    buildDefaultWorld(read);
    ASSERT_TRUE(loadWorldFile("mine", read));
    expectSameWorld(world, read);
    EXPECT_EQ(resourcePattern(ResourceKind::World), "games/*.gworld");
    EXPECT_EQ(resourcePattern(ResourceKind::Type), "resources/*.gtsource");
}

}  // namespace
}  // namespace glimmor
