// `glimmor picture` run as a user runs it, its PNG read back with libpng.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/tool_run.h"
#include "display/default_font.h"
#include "display/key_codes.h"
#include "display/palette.h"
#include "support/case_names.h"
#include "support/screen_driver.h"
#include "support/temp_dir.h"
#include "ui/framework/headless_screen.h"
#include "ui/screens/app_commands.h"
#include "world/builtin_kinds.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using testing_app::DecodedPng;
using testing_app::decodePng;
using testing_app::folderListing;
using testing_app::lineCount;
using testing_app::runProgram;
using testing_world::fileContent;
using testing_world::TempDir;
using testing_world::writeRaw;

// The board owns the object, and the returned pointer is the one it handed back. The position is
// set before the object is added and attached to its tile.
GameObject* placeObject(Board& board, int x, int y, std::uint8_t glyph, std::uint8_t colour) {
    auto object = std::make_unique<GameObject>("Object", 13, glyph, colour);
    object->x = static_cast<std::uint8_t>(x);
    object->y = static_cast<std::uint8_t>(y);
    GameObject* placed = board.addObject(std::move(object));
    board.attachToTile(*placed);
    return placed;
}

class PictureTool : public ::testing::Test {
protected:
    // Writes the encoded world straight into the games folder of the test's own directory, where
    // the tool finds it by its bare name.
    void save(const std::string& name, const World& world) {
        std::filesystem::create_directories(work.path() / "games");
        writeRaw(work.path() / "games" / (name + ".gworld"), encodeWorld(world));
    }
    testing_app::ProgramRun picture(const std::string& world, const std::string& board,
                                    const std::string& out) {
        return runProgram(work.path(), {"picture", world, board, out});
    }

    TempDir work;
};

TEST_F(PictureTool, EveryPixelIsWhatTheBoardEditorShows) {
    World world;
    buildDefaultWorld(world);
    // The board editor opens on board 1; without a name no banner covers its top row.
    Board& board = *world.boardById(1);
    board.name.clear();
    // Glyphs and colours of every value, bright backgrounds included, and objects over
    // terrain that looks different; the world's own charset differs from the default font.
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            Tile& t = *board.tileAt(x, y);
            t.kind = 3;
            // The cast keeps the low eight bits, so the values wrap round: tile (59, 24) gets
            // glyph 413 + 1440 = 1853, which becomes 61, and colour 177 + 408 = 585, which becomes
            // 73.
            t.glyph = static_cast<std::uint8_t>(x * 7 + y * 60);
            t.colour = static_cast<std::uint8_t>(x * 3 + y * 17);
        }
    }
    placeObject(board, 10, 10, 2, 0x4E);
    // The last tile of the 60 by 25 board, so an object at the far edge is compared too.
    placeObject(board, 59, 24, 1, 0xF1);
    // This object lies where the editor's cursor starts, so it can be compared only after the
    // cursor has moved.
    placeObject(board, 0, 0, 0xDB, 0x2C);
    world.charset = kDefaultFont;
    // Redraws glyph 2, which the object at (10, 10) uses. Even rows are 0x81; odd rows are 0x102,
    // cut by the cast to 0x02.
    for (int k = 0; k < kGlyphRows; ++k)
        world.charset[2 * kGlyphRows + k] = static_cast<std::uint8_t>(0x81 << (k % 2));
    save("Demo", world);
    // Taken before the run, so that the picture can be shown to be the only thing added.
    const auto before = folderListing(work.path());

    const auto run = picture("Demo", "1", "shot.png");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    testing_app::expectOnlyAdded(work.path(), before, "shot.png");
    const DecodedPng png = decodePng(work.path() / "shot.png");
    ASSERT_TRUE(png.ok);
    // A glyph is 8 pixels wide and 14 high, and the sizes are asserted because the loops below
    // index both images by them.
    ASSERT_EQ(png.width, 60 * 8);
    ASSERT_EQ(png.height, 25 * 14);

    // The same world in the board editor. The cursor covers one tile: it stands on (0, 0)
    // for the first screen and on (1, 0) for the second, which shows tile (0, 0).
    testing_world::WorkingDirectory cwd(work.path());
    HeadlessScreen display;
    testing_ui::ScreenDriver driver(display);
    auto* app = display.root().attach(std::make_unique<Application>(display));
    app->post(Message(AppEditWorld));
    driver.untilIdle();
    const IndexedBitmap cursorOnFirst = display.screenPixels();
    driver.press(key::Right);
    const IndexedBitmap cursorOnSecond = display.screenPixels();
    // The board does not have to begin on the first pixel row of the screen, so row y of the
    // picture is compared with row top + y.
    const int top = display.textTop();

    int differing = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            // Only the 8 by 14 pixels of tile (0, 0) come from the second screen; the first one
            // serves for the rest, as its cursor covers that tile alone.
            const IndexedBitmap& shown = x < 8 && y < 14 ? cursorOnSecond : cursorOnFirst;
            // The counter goes up only when the pixels differ, because && stops early. Every
            // difference is counted but only the first five are reported.
            if (png.at(x, y) != shown.at(x, top + y) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(png.at(x, y)) << " in the picture, "
                              << int(shown.at(x, top + y)) << " in the board editor";
        }
    }
    EXPECT_EQ(differing, 0);
}

// Boards are found by id, or by name with the lowest id when names are shared; a big
// board is drawn whole, in 4-bit indexed colour with the 16-colour palette.
TEST_F(PictureTool, DrawsTheWholeBoardTheArgumentNames) {
    World world;
    buildDefaultWorld(world);
    auto big = std::make_unique<Board>();  // made first: the lower id
    auto small = std::make_unique<Board>();
    big->name = small->name = "Cave";
    big->setSize(240, 100);
    small->setSize(12, 5);
    // The ids are read now because both pointers are empty once the boards have been moved into
    // the world.
    const int bigId = big->id;
    const int smallId = small->id;
    // The case "Cave" means something only if the big board has the lower id while standing later
    // in the list; otherwise picking the first match would pass as well.
    ASSERT_LT(bigId, smallId);
    world.addBoard(std::move(small), 0);  // listed before the big one
    world.addBoard(std::move(big), World::kAtEnd);
    save("Caves", world);

    struct Case {
        std::string board;
        int width;
        int height;
    };
    // Sizes are tiles times 8 by 14: 240 by 100 gives 1920 by 1400, and 12 by 5 gives 96 by 70.
    // The small board can be reached only by its id, since its name leads to the big one.
    for (const Case& c : {Case{"Cave", 1920, 1400}, Case{std::to_string(smallId), 96, 70},
                          Case{std::to_string(bigId), 1920, 1400}, Case{"Title Screen", 480, 350}}) {
        SCOPED_TRACE(c.board);
        // The same output name is used for each case, so the later runs also have to replace an
        // existing picture.
        const auto run = picture("Caves", c.board, "cave.png");
        ASSERT_EQ(run.status, 0) << run.err;
        const DecodedPng png = decodePng(work.path() / "cave.png");
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(png.bitDepth, 4);
        // Asserted, since the loop below indexes the PNG's palette up to this size.
        ASSERT_EQ(png.palette.size(), kPalette.size());
        for (std::size_t i = 0; i < kPalette.size(); ++i) {
            EXPECT_EQ(png.palette[i].red, kPalette[i].r) << i;
            EXPECT_EQ(png.palette[i].green, kPalette[i].g) << i;
            EXPECT_EQ(png.palette[i].blue, kPalette[i].b) << i;
        }
    }
}

// Tile (2, 1) holds "A" in yellow on blue. With a charset of its own the world's glyph
// is drawn (left half set, right half clear), else the default font's.
TEST_F(PictureTool, DrawsTheWorldsOwnGlyphs) {
    for (const bool ownCharset : {true, false}) {
        SCOPED_TRACE(ownCharset ? "own charset" : "default font");
        // Built anew on each pass, so the glyph changed in the first cannot carry over to the
        // second.
        World world;
        buildDefaultWorld(world);
        Board& board = *world.boardById(1);
        Tile& t = *board.tileAt(2, 1);
        t.glyph = 'A';
        t.colour = 0x1E;
        if (ownCharset)
            for (int k = 0; k < kGlyphRows; ++k) world.charset['A' * kGlyphRows + k] = 0xF0;
        save("Glyphs", world);
        ASSERT_EQ(picture("Glyphs", "Title Screen", "a.png").status, 0);
        const DecodedPng png = decodePng(work.path() / "a.png");
        ASSERT_TRUE(png.ok);
        const Charset& glyphs = ownCharset ? world.charset : kDefaultFont;
        for (int k = 0; k < kGlyphRows; ++k) {
            for (int p = 0; p < 8; ++p) {
                // The highest bit is the leftmost pixel: 0xF0 sets pixels 0 to 3 and leaves 4 to 7
                // clear.
                const bool set = (glyphs['A' * kGlyphRows + k] & (0x80 >> p)) != 0;
                // Tile (2, 1) starts at pixel (16, 14). Colour 0x1E splits into foreground 14 for
                // set bits and background 1 for clear ones.
                EXPECT_EQ(png.at(2 * 8 + p, 14 + k), set ? 14 : 1) << "row " << k << " pixel " << p;
            }
        }
    }
}

// Status 2 with one line of reason, and the folder as it was: no OUT.png.saving, and an
// OUT that was there before untouched.
struct RefusedCase {
    const char* name;
    // Passed on as typed, so it may be a board's name or its id in digits.
    std::string board;
    std::string out;
};

// googletest finds this by its name and parameter types and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// PictureTool is a plain fixture, so the parameter has to come from WithParamInterface.
class RefusedPicture : public PictureTool, public ::testing::WithParamInterface<RefusedCase> {};

// Every obstacle is set up for every case, so the listing taken before the run includes them all
// and a change to any entry it lists shows up.
TEST_P(RefusedPicture, LeavesNoFileBehind) {
    World world;
    buildDefaultWorld(world);
    save("Demo", world);
    std::filesystem::create_directories(work.path() / "taken.png");
    writeRaw(work.path() / "old.png", {1, 2, 3});
    // A relative link target is resolved from the link's own folder, so this one leads to the
    // world file.
    std::filesystem::create_symlink("games/Demo.gworld", work.path() / "world-link.png");
    std::filesystem::create_symlink("/dev/null", work.path() / "device.png");
    ASSERT_EQ(::mkfifo((work.path() / "fifo.png").c_str(), 0644), 0);
    const auto before = folderListing(work.path());
    // Three cases lead OUT to the world file by different paths, so its bytes are compared as
    // well.
    const auto worldBytes = fileContent(work.path() / "games" / "Demo.gworld");
    const auto run = picture("Demo", GetParam().board, GetParam().out);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_EQ(folderListing(work.path()), before);
    EXPECT_EQ(fileContent(work.path() / "games" / "Demo.gworld"), worldBytes);
    // Renaming a finished picture onto this path would replace the link itself, which a look at
    // the device alone would not show.
    EXPECT_TRUE(std::filesystem::is_symlink(work.path() / "device.png"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// 65537 is 65536 + 1: cut to sixteen bits it would become 1, the id of a board that does exist,
// and a picture would be drawn.
INSTANTIATE_TEST_SUITE_P(PictureTool, RefusedPicture,
                         ::testing::Values(RefusedCase{"no_board_of_that_name", "Nowhere", "old.png"},
                                           RefusedCase{"no_board_of_that_id", "2", "old.png"},
                                           RefusedCase{"id_past_sixteen_bits", "65537", "old.png"},
                                           RefusedCase{"folder_missing", "1", "missing/out.png"},
                                           RefusedCase{"out_is_a_folder", "1", "taken.png"},
                                           RefusedCase{"out_is_the_world_file", "1", "games/Demo.gworld"},
                                           RefusedCase{"out_is_the_world_file_by_another_path", "1",
                                                       "./games/../games/Demo.gworld"},
                                           RefusedCase{"out_links_to_the_world_file", "1", "world-link.png"},
                                           RefusedCase{"out_links_to_a_device", "1", "device.png"},
                                           RefusedCase{"out_is_a_fifo", "1", "fifo.png"}),
                         testing_support::CaseName());

TEST_F(PictureTool, APlantedTemporaryLinkBesideOutIsNotWrittenThrough) {
    World world;
    buildDefaultWorld(world);
    save("Demo", world);
    writeRaw(work.path() / "victim.txt", {1, 2, 3});
    // The link takes the temporary name that belongs to p.png, so opening that name for writing
    // and following it would overwrite victim.txt.
    std::filesystem::create_symlink("victim.txt", work.path() / "p.png.saving");
    const auto run = picture("Demo", "1", "p.png");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fileContent(work.path() / "victim.txt"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(decodePng(work.path() / "p.png").ok);
    // Decoding follows links, so the check above would also pass if the link had been renamed to
    // p.png.
    EXPECT_FALSE(std::filesystem::is_symlink(work.path() / "p.png"));
    // symlink_status looks at the link itself, so even a link with no target left would count as
    // existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(work.path() / "p.png.saving")));
}

}  // namespace
}  // namespace glimmor
