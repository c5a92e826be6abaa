/*
 * Checks that a world file can be turned into readable text and back into the same bytes. A small
 * hand-made world and its expected text are the base: one test compares them directly, and the
 * broken-text cases edit that text and expect a fault at an exact line and column. Other worlds
 * come from builders, from bytes written field by field and from a generator of damaged files, and
 * go through a shared round-trip check. The reader of world files decides what counts as a valid
 * fixture, so text has to exist for the files it accepts and not for those it refuses.
 */
#include "world/world_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/rich_world.h"
#include "support/work_folder.h"
#include "world/builtin_kinds.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using namespace testing_world;

// A last line without a line break is kept, while a final break adds no empty line: "a\nb" gives
// two lines and "a\n" gives one. Empty lines in the middle stay, so positions match the text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// A board with every kind of glyph row, an object, a type, a command, an empty start-up
// script and a track.
void fillHut(World& world) {
    auto board = std::make_unique<Board>();
    // Ids are fixed here and for the guard because the expected text contains them. Ids from the
    // counter would depend on which tests ran before.
    board->id = 2;
    board->name = "Hut";
    board->setSize(3, 2);
    // The glyphs are chosen for how they are written: 0 and the backslash need an escape, the bar
    // stands for itself even inside a row framed by bars, and 0xC9 and 0xB2 come out as characters
    // of code page 437.
    const Tile tiles[] = {{3, 0xC9, 0x1E}, {2, 0, 0x70}, {4, '\\', 0x0F},
                          {2, 'a', 0},     {2, '|', 0},  {5, 0xB2, 0x4C}};
    std::copy(std::begin(tiles), std::end(tiles), board->tiles().begin());
    auto guard = std::make_unique<GameObject>("Guard", 13, 2, 0x1F);
    guard->id = 7;
    guard->x = 1;
    guard->y = 1;
    // The script ends with a line break, which shows in the expected text as an empty line before
    // the closing marker. The command's script has no final break and so no such line.
    guard->code = "@guard\n#end\n";
    guard->params.set("Power", 12);
    // The board has to own the object before it is attached; the tile is then found from the x and
    // y set above.
    board->attachToTile(*board->addObject(std::move(guard)));
    world.addBoard(std::move(board), World::kAtEnd);

    auto trap = std::make_unique<ObjectType>("Trap", 0, 0, 0);
    auto member = std::make_unique<GameObject>("Trap", 12, 15, 0x0C);
    member->pushType = 1;
    member->dx = -1;
    member->dy = 1;
    member->params.set("Delay", 3);
    trap->members.append(std::move(member));
    world.addCustomType(std::move(trap));
    world.commands.add(std::make_unique<Command>("Greet", "#char 1"));
    // An empty script is written as an empty text in quotes, unlike the type's member, which has
    // no script and is written as none.
    world.code = "";

    auto song = std::make_unique<Track>();
    song->name = "Song";
    // The three cells cover the ways a filled cell is written: type 4 with value 49 as 4:49, type
    // 5 without a value as xx, and a negative value as 1:-2. Untouched cells appear as two dots.
    song->measures.at(0)->cell(0, 0) = {4, 49};
    song->measures.at(0)->cell(1, 2) = {5, 0};
    song->measures.at(0)->cell(3, 15) = {1, -2};
    world.tracks.add(std::move(song));
}

// The line and column numbers in kBrokenTexts count within this text, starting at 1, so inserting
// or removing a line here shifts the cases after it. Each colour and kind row has two hex digits a
// tile: 1E700F stands for 0x1E, 0x70 and 0x0F. The text must also stay equal to what fillHut
// builds.
constexpr std::string_view kHutText = R"(format = glimmor world text 1

[board]
name = "Hut"
id = 2
lighting = 0
reenterWhenZapped = 0
timeLimit = 0
maxShots = 255
exitNorth = -1
exitSouth = -1
exitEast = -1
exitWest = -1
width = 3
height = 2
glyphs =
|╔\00\5C|
|a|▓|
colours =
1E700F
00004C
kinds =
030204
020205

[object]
name = "Guard"
kind = 13
glyph = 2
colour = 0x1F
id = 7
pushType = 0
x = 1
y = 1
group = 0
dx = 0
dy = 0
code = <<<
@guard
#end

>>>
param "Power" = 12

[type]
name = "Trap"
kind = 0
glyph = 0
colour = 0x00

[member]
kind = 12
glyph = 15
colour = 0x0C
pushType = 1
dx = -1
dy = 1
code = none
param "Delay" = 3

[command]
name = "Greet"
code = <<<
#char 1
>>>

[startup]
code = ""

[track]
name = "Song"

[measure]
voice1 = 4:49 .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..
voice2 = .. .. xx .. .. .. .. .. .. .. .. .. .. .. .. ..
voice3 = .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..
voice4 = .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. 1:-2
)";

TEST(WorldText, AWorldIsWrittenFieldByFieldInFileOrder) {
    World world;
    fillHut(world);
    const auto bytes = encodeWorld(world);
    EXPECT_EQ(worldFileToText(bytes), std::string(kHutText));
    const WorldTextImport back = worldTextToFile(kHutText);
    // The assertion stops before the bytes are compared, and its message is built only on failure,
    // when there is a fault to read.
    ASSERT_FALSE(back.fault) << back.fault->line << ":" << back.fault->column << " " << back.fault->expected;
    EXPECT_EQ(back.fileBytes, bytes);
}

// Stored bytes the editor reads but would write otherwise are shown as they are.
TEST(WorldText, WhatTheReaderNormalisesIsWrittenAsStored) {
    FileBytes file;
    // The id 0x00030009 is 3 * 65536 + 9 = 196617, and the text has to show that full number,
    // although only the low 16 bits count as the board's id.
    file.i32(1).i32(0).i32(0x00030009);  // a board name of length 0; an id with high bits
    file.i32(0).i32(0).i32(0).i32(255).i32(-1).i32(-1).i32(-1).i32(-1).i32(1).i32(1).u8(2).u8(32).u8(0);
    file.i32(1).i32(0).u8(13).u8(1).u8(0x1F).i32(4);             // an object name of length 0
    file.u8(9).u8(0).u8(5).u8(5).u8(1).u8(0).u8(0).u8(0).u8(0);  // reservedC 9, outside, reservedA 1
    file.i32(5).u8('a').u8(0).u8('b').u8('"').u8(0);             // code with bytes after its NUL
    file.i32(3).str("Zeta").i32(1).str("zeta").i32(2);           // one name twice
    file.i32(2).u8('Q').u8('R').i32(-5);                         // a param name without a NUL
    file.i32(0).i32(0).str("").u8(0);
    file.i32(1).str("T").i32(0);  // a measure count of 0
    file.u8(0xAB).u8(0xCD);       // bytes after the last track

    const auto text = worldFileToText(file.b);
    ASSERT_TRUE(text);
    const auto lines = linesOf(*text);
    // Lines are searched for as a whole and in any place. In the script the inner NUL and the
    // quote become \00 and \22, while the NUL that ends it is not shown. The param name without a
    // NUL cannot be written as ordinary text and appears as its bytes 51 52.
    for (const char* expected :
         {"name = none", "id = 196617", "reservedC = 9", "reservedA = 1", "code = \"a\\00b\\22\"",
          "param \"Zeta\" = 1", "param \"zeta\" = 2", "param bytes 51 52 = -5", "[trailing]", "ABCD"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // The stored measure count of 0 must not turn into the one blank measure that a new Track has.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[measure]"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "reservedB = 0"), 0) << "the usual value is left out";
    const WorldTextImport back = worldTextToFile(*text);
    ASSERT_FALSE(back.fault) << back.fault->line << ":" << back.fault->column << " " << back.fault->expected;
    // Comparing the bytes proves that none of the odd values above was replaced on the way through
    // the text.
    EXPECT_EQ(back.fileBytes, file.b);
}

// The worlds whose files must come back byte for byte.
struct RoundTripCase {
    const char* what;
    // A function rather than finished bytes, so a world is built when its test runs and not while
    // the table is set up at program start.
    std::function<std::vector<std::uint8_t>()> file;
};

std::vector<std::uint8_t> encoded(const std::function<void(World&)>& fill) {
    World world;
    fill(world);
    return encodeWorld(world);
}

std::string everyByte() {
    std::string all;
    // Starts at 1 because NUL ends a stored text; NUL bytes are tried separately below. The
    // counter is an int, as a byte could not reach the end value 256.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    return all;
}

const RoundTripCase kRoundTrips[] = {
    {"the default world", [] { return encoded(buildDefaultWorld); }},
    {"the rich world", [] { return encoded(fillRichWorld); }},
    {"the hut", [] { return encoded(fillHut); }},
    {"an empty world", [] { return FileBytes{}.i32(0).append(emptyTail()).b; }},
    {"every byte in names and scripts",
     [] {
         return encoded([](World& world) {
             fillHut(world);
             // The world passed in starts empty, so index 0 is the hut's own board, object,
             // command, track or type in each of these lines.
             world.boards.at(0)->name = everyByte();
             world.boards.at(0)->objects().at(0)->name = everyByte();
             world.commands.at(0)->name = everyByte();
             // Lines that look like the ends of blocks, and bytes after a NUL.
             world.commands.at(0)->code = everyByte() + "\n>>>\n>>>> \n\n";
             world.code = ">>>";
             // The length 5 is given because the literal contains a NUL, where building a string
             // from a plain pointer would stop after x.
             world.boards.at(0)->objects().at(0)->code = std::string("x\0y\n\\", 5);
             world.tracks.at(0)->name = std::string("\0\0", 2);
             world.customTypes.at(0)->members.at(0)->params.set(everyByte(), -1);
         });
     }},
    {"every glyph, colour and kind on tiles",
     [] {
         return encoded([](World& world) {
             auto board = std::make_unique<Board>();
             // 256 is the greatest width a board may have, which gives one column for each byte
             // value.
             board->setSize(256, 2);
             for (int x = 0; x < 256; ++x) {
                 // The first row has the same value in all three fields. The second runs the kind
                 // backwards and multiplies the colour by 7, which modulo 256 still meets each
                 // value once, so fields swapped by mistake would show.
                 const auto v = static_cast<std::uint8_t>(x);
                 *board->tileAt(x, 0) = Tile{v, v, v};
                 *board->tileAt(x, 1) =
                     Tile{static_cast<std::uint8_t>(255 - x), v, static_cast<std::uint8_t>(x * 7)};
             }
             world.addBoard(std::move(board), World::kAtEnd);
         });
     }},
    {"every track cell type and edge value",
     [] {
         return encoded([](World& world) {
             auto track = std::make_unique<Track>();
             for (int type = 0; type < 256; ++type) {
                 // A measure has 64 cells, so the 256 types need four. The track starts with one,
                 // and the others are added at types 64, 128 and 192.
                 if (type % 64 == 0 && type > 0) track->measures.append(std::make_unique<Measure>());
                 const std::int16_t values[] = {-32768, 32767, 0, -1};
                 // A type without a value is written as dots or xx, which leaves no room for a
                 // number, so such a cell has to hold 0 to come back unchanged. The others rotate
                 // through the limits of 16 bits, 0 and -1.
                 track->measures.at(type / 64)->cells[static_cast<std::size_t>(type % 64)] = {
                     static_cast<std::uint8_t>(type),
                     cellTypeHasValue(static_cast<std::uint8_t>(type)) ? values[type % 4] : std::int16_t{0}};
             }
             world.tracks.add(std::move(track));
         });
     }},
    {"a charset flag other than 1, over an all-zero charset",
     [] { return FileBytes{}.i32(0).i32(0).i32(0).str("").u8(7).repeat(kCharsetBytes, {0}).i32(0).b; }},
    {"records of one name, a type named like a built-in one",
     [] {
         // Built from raw bytes because adding to a World refuses a second entry of the same name,
         // so such a file could not come from encoding one.
         FileBytes f = FileBytes{}.i32(0).i32(3);
         f.str("Mine").u8(1).u8(2).u8(3).i32(0);
         f.str("MINE").u8(4).u8(5).u8(6).i32(0);
         f.str("Bear").u8(7).u8(8).u8(9).i32(0);
         f.i32(2).str("go").str("first").str("GO").i32(0);  // a code of length 0
         return f.str("").u8(0).i32(2).str("t").i32(0).str("T").i32(0).b;
     }},
};

// A failed assertion leaves only this function, so a caller that loops over files goes on with the
// next one. The text passed as what says which file it was.
void expectRoundTrip(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    const auto text = worldFileToText(bytes);
    ASSERT_TRUE(text) << what;
    const WorldTextImport back = worldTextToFile(*text);
    ASSERT_FALSE(back.fault) << what << " " << back.fault->line << ":" << back.fault->column << " "
                             << back.fault->expected;
    ASSERT_EQ(back.fileBytes, bytes) << what;
}

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.what;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, TheTextTurnsBackIntoTheSameBytes) {
    const auto bytes = GetParam().file();
    // Decoding first separates a bad fixture from a failing conversion, since refused files are
    // not expected to have a text.
    World check;
    ASSERT_TRUE(decodeWorld(bytes, check)) << "the fixture is a world the editor reads";
    expectRoundTrip(bytes, GetParam().what);
}

// The descriptions contain spaces and commas, which GoogleTest does not allow in test names, so
// they are converted first.
INSTANTIATE_TEST_SUITE_P(Table, RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return testing_support::testNameOf(info.param.what); });

// The damaged worlds of the hostile-file generator that the editor still reads hold the
// odd values no writer makes: each comes back as it was.
TEST(WorldText, DamagedWorldsTheEditorReadsComeBackAsTheyWere) {
    int damagedRead = 0;
    // Keeps the contents already tried, because several seeds can produce the same file. The order
    // of the condition below matters: only world files are entered in the set.
    std::set<std::vector<std::uint8_t>> tried;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        for (const testing_files::NamedFile& file : testing_files::goodAndHostileFiles(seed)) {
            if (!file.path.ends_with(".gworld") || !tried.insert(file.bytes).second) continue;
            World check;
            if (!decodeWorld(file.bytes, check)) {
                // The two readers must agree: what decodeWorld refuses must not get a text either.
                EXPECT_FALSE(worldFileToText(file.bytes)) << file.path;
                continue;
            }
            expectRoundTrip(file.bytes, file.path + " of seed " + std::to_string(seed));
            // Adds 1 when the path contains the marker and 0 otherwise, so undamaged files are
            // checked but not counted.
            damagedRead += file.path.find("-damaged") != std::string::npos;
        }
    }
    // Without this the test could pass with next to no damaged file accepted, and so without
    // trying the values it is meant for.
    EXPECT_GE(damagedRead, 10) << "too few damaged files were read to try the odd values";
}

TEST(WorldText, FilesTheEditorRefusesHaveNoText) {
    const auto bytes = encoded(fillRichWorld);
    // The cuts leave nothing, fewer bytes than the first 32-bit count needs, half the file, and
    // all but the last byte.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(worldFileToText(std::span(bytes.data(), cut))) << cut;
    // The board is 257 wide, one more than allowed, in a file that is otherwise complete.
    EXPECT_FALSE(
        worldFileToText(FileBytes{}.i32(1).append(boardHeader("B", 2, 257, 1)).i32(0).append(emptyTail()).b));
}

// A broken text is refused at the place of its first fault, with what was expected there.
struct BrokenCase {
    // Each case names an edit of the hut's text and the fault it should cause. Lines and columns
    // start at 1, and columns count characters, not UTF-8 bytes.
    const char* what;
    std::function<std::string(std::string)> edit;
    int line;
    int column;
    const char* expected;
};

std::function<std::string(std::string)> replaced(std::string from, std::string to) {
    // Captures the strings by value, as the function is called long after replaced has returned.
    // Only the first match is changed. A string that is not found fails the test, so a case cannot
    // silently run on the unedited text.
    return [=](std::string text) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
}

std::function<std::string(std::string)> cutAfter(std::string marker) {
    return [=](std::string text) { return text.substr(0, text.find(marker) + marker.size()); };
}

// Gives the board's section up to the next one, blank line included, without its object. Inserted
// before [type] it makes a second board with id 2.
std::string hutBoard() {
    const std::string text(kHutText);
    const std::size_t start = text.find("[board]");
    return text.substr(start, text.find("[object]") - start);
}

const BrokenCase kBrokenTexts[] = {
    {"a missing field", replaced("kind = 13\n", ""), 28, 1, "expected kind"},
    {"a row too long", replaced("|a|▓|", "|a|▓▓|"), 18, 5, "expected a row of 3 glyphs between | and |"},
    {"a row too short", replaced("|a|▓|", "|a▓|"), 18, 5, "expected a row of 3 glyphs between | and |"},
    {"a colour row too short", replaced("00004C", "0000"), 21, 5,
     "expected a row of 3 colours, two hex digits each"},
    {"a bad hex digit", replaced("1E700F", "1E7G0F"), 20, 4, "expected a hex digit"},
    {"an unknown glyph escape", replaced("\\00", "\\0G"), 17, 3,
     "expected \\ and two hex digits, the code of a glyph"},
    {"a script block never closed", replaced("#char 1\n>>>\n", "#char 1\n"), 63, 8,
     "expected a line >>> closing the block before the end of the text"},
    {"a file cut inside a line", cutAfter("voice2 = .. .. xx"), 75, 18, "expected 16 cells apart by spaces"},
    {"a file cut between lines", cutAfter("colours =\n"), 20, 1,
     "expected another row, found the end of the text"},
    {"an empty text", [](std::string) { return std::string(); }, 1, 1,
     "expected format, found the end of the text"},
    {"the wrong format", replaced("text 1", "text 2"), 1, 10, "expected glimmor world text 1"},
    {"a character code page 437 lacks", replaced("Hut", "H€t"), 4, 10,
     "expected a character of code page 437 (or \\ and two hex digits)"},
    {"bytes that are not UTF-8", replaced("Hut", "H\xFFt"), 4, 10, "expected UTF-8 text"},
    {"a tab in a script", replaced("#char 1", "#char\t1"), 64, 6,
     "expected a character of code page 437 (or \\ and two hex digits)"},
    {"a text never closed", replaced("\"Guard\"", "\"Guard"), 27, 14, "expected \" closing the text"},
    {"a number out of range", replaced("glyph = 2\n", "glyph = 256\n"), 29, 9,
     "expected a number from 0 to 255"},
    {"a board too wide", replaced("width = 3", "width = 257"), 14, 9, "expected a number from 1 to 256"},
    {"a param without its value", replaced("\"Power\" = 12", "\"Power\" 12"), 43, 15,
     "expected = and the param's value"},
    {"a valued cell of a type without values", replaced("4:49", "0:49"), 74, 10,
     "expected a cell type with a value (types 0 and 5 are .. and xx)"},
    {"records out of order", replaced("[type]", "[track]"), 45, 1,
     "expected param, [object], [board], [type], [command] or [startup]"},
    {"two boards of one id", [](std::string text) { return replaced("[type]", hutBoard() + "[type]")(text); },
     47, 6, "expected an id that no earlier board has (the low 16 bits count)"},
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

class BrokenText : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenText, IsRefusedAtItsFirstFault) {
    const BrokenCase& c = GetParam();
    const WorldTextImport result = worldTextToFile(c.edit(std::string(kHutText)));
    ASSERT_TRUE(result.fault) << c.what;
    EXPECT_EQ(result.fault->line, c.line) << c.what;
    EXPECT_EQ(result.fault->column, c.column) << c.what;
    EXPECT_EQ(result.fault->expected, c.expected) << c.what;
    // A refused text must not hand over the part of the file that was built before the fault.
    EXPECT_TRUE(result.fileBytes.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenText, ::testing::ValuesIn(kBrokenTexts),
                         [](const auto& info) { return testing_support::testNameOf(info.param.what); });

// Line breaks from another system, spaces at line ends and a byte order mark do not change
// the world.
TEST(WorldText, CarriageReturnsTrailingSpacesAndAByteOrderMarkAreRead) {
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : linesOf(std::string(kHutText))) {
        // Spaces are added only to headings and to lines with a value. Behind a script line they
        // would be part of the script and change the world. Each line does get the carriage
        // return, script lines included, so it must be dropped there.
        const bool field = line.find(" = ") != std::string::npos || line.starts_with("[");
        text += line + (field ? "  " : "") + "\r\n";
    }
    World world;
    fillHut(world);
    const WorldTextImport back = worldTextToFile(text);
    ASSERT_FALSE(back.fault) << back.fault->line << ":" << back.fault->column << " " << back.fault->expected;
    EXPECT_EQ(back.fileBytes, encodeWorld(world));
}

// One tile, one script line, one param and one track cell changed: the text differs in
// one line of each tile block and one line for each of the others.
TEST(WorldText, OneChangeChangesOneLine) {
    // The same world is encoded before and after four edits, so a difference between the two lists
    // comes from the edits alone.
    World world;
    fillRichWorld(world);
    const auto before = linesOf(*worldFileToText(encodeWorld(world)));

    *world.boards.at(0)->tileAt(5, 5) = Tile{5, 3, 0x4C};
    world.code = "'start\n#die\n";
    // Relies on the rich world having an object at (4, 3) with a param named Extra, whose value
    // changes here from -3.
    world.boards.at(0)->tileAt(4, 3)->object->params.set("Extra", 12);
    world.tracks.at(0)->measures.at(0)->cell(2, 4) = {4, 50};
    const auto after = linesOf(*worldFileToText(encodeWorld(world)));

    // Lines are compared by index below, which means something only while no line was added or
    // lost.
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::pair<std::string, std::string>> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) changed.emplace_back(before[i], after[i]);
    std::string glyphs = "|" + std::string(60, ' ') + "|";
    const std::string oldGlyphs = glyphs;
    // Column 5 of the board is at index 6, after the framing bar. Glyph 3 of code page 437 is the
    // heart, which replaces one space by several UTF-8 bytes, so the replacement is made before
    // any other measuring of the row.
    glyphs.replace(6, 1, "♥");
    std::string colours(120, '0');
    // Colours and kinds take two digits a tile and have no frame, so tile 5 starts at index 10 in
    // both rows.
    colours.replace(10, 2, "4C");
    std::string oldKinds;
    for (int x = 0; x < 60; ++x) oldKinds += "02";
    std::string kinds = oldKinds;
    kinds.replace(10, 2, "05");
    // The pairs are in file order, which differs from the order of the edits: the three tile
    // blocks, the object's param, the start-up script and last the track.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {oldGlyphs, glyphs},
        {std::string(120, '0'), colours},
        {oldKinds, kinds},
        {"param \"Extra\" = -3", "param \"Extra\" = 12"},
        {"#end", "#die"},
        {"voice3 = .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
         "voice3 = .. .. .. .. 4:50 .. .. .. .. .. .. .. .. .. .. .."},
    };
    EXPECT_EQ(changed, expected);
}

}  // namespace
}  // namespace glimmor
