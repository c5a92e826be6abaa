/*
 * Tests the track switching dialog through keys on a recording screen, with real files in a
 * temporary working folder. The fixture fills a world with tracks, opens the list on one of them
 * and keeps borrowed pointers to the list and its dialog. Keys then choose, insert, delete, save
 * or load, and the tests compare the order of the names in the world, the selected row and the
 * bytes on disk. Tracks have to be added before the list is opened, and a file has to be in place
 * before the load dialog is. Refused names and files must leave both world and selection as they
 * were.
 */
#include "editors/tracker/track_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/screen_expect.h"
#include "support/temp_dir.h"
#include "ui/dialogs/dialog.h"
#include "ui/ui_harness.h"
#include "world/resource_files.h"
#include "world/world.h"

namespace glimmor {
namespace {

using testing_ui::expectRows;
using testing_ui::Harness;
using testing_world::FileBytes;
using testing_world::TempDir;
using testing_world::WorkingDirectory;

// The code handed to the list when it is opened. The recorder has to receive the same number back
// with the name of the chosen track.
constexpr int kChosen = 11;

// "Switch Tracks" on a recorder standing in for the tracker, in a fresh working
// folder so "./resources/" starts empty.
class TrackListTest : public ::testing::Test {
protected:
    // A new track already has one measure, so the loop starts at 1 and appends only the rest: 3
    // measures need two appends. The pointer returned is borrowed from the world's table.
    Track* add(const std::string& name, int measures = 1) {
        auto track = std::make_unique<Track>();
        track->name = name;
        for (int i = 1; i < measures; ++i) track->measures.append(std::make_unique<Measure>());
        return world.tracks.add(std::move(track));
    }

    void open(std::string_view initial) {
        auto owned = std::make_unique<TrackList>(kChosen, initial, world);
        // The pointer is taken before the list is moved into its dialog, which owns it from then
        // on, so list must not be used once that dialog is gone.
        list = owned.get();
        dialog = h.open(makeSwitchDialog(std::move(owned)));
        list->activate();
        d.untilIdle();
    }

    // In the insert or save dialog, whose name field is selected: replaces the name.
    void retype(const std::string& text) {
        // ENTER starts the editing of the field. The 70 queued deletes get 72 frames to be worked
        // off, and the text is typed only then, so an old name of up to 70 characters leaves
        // nothing behind.
        d.enter();
        for (int i = 0; i < 70; ++i) d.queue(key::Del);
        d.frames(72);
        d.type(text);
        d.enter();
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Track& t : world.tracks) out.push_back(t.name);
        return out;
    }

    std::filesystem::path resources() const { return tmp.path() / "resources"; }
    std::vector<std::uint8_t> fileBytes(const std::string& name) const {
        return testing_world::fileContent(resources() / (name + ".gtrack"));
    }
    // The only file of the folder, so the load dialog offers it first.
    void onlyFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::remove_all(resources());
        std::filesystem::create_directories(resources());
        testing_world::writeRaw(resources() / (name + ".gtrack"), bytes);
    }
    // "l", then ENTER on the first file.
    void loadFirstFile() {
        d.type("l");
        ASSERT_NE(list->loadDialog(), nullptr);
        d.enter();
        ASSERT_EQ(list->loadDialog(), nullptr);
    }

    TempDir tmp;
    // Built from tmp, so it has to be declared after it. Destruction runs the other way round, and
    // the working folder object ends before the temporary folder does.
    WorkingDirectory cwd{tmp.path()};
    Harness h;
    testing_ui::ScreenDriver& d = h.driver;
    World world;
    TrackList* list = nullptr;
    Dialog* dialog = nullptr;
};

TEST_F(TrackListTest, SwitchTracksShowsItsTextsAndSendsTheChosenTrack) {
    add("Intro");
    add("Theme");
    open("theme");
    // Row 0 is "(None)", so the second track is row 2. The rows of the list are therefore one
    // ahead of the positions in the world's table.
    EXPECT_EQ(list->selected(), 2) << "the initial name is found in any letter case";
    expectRows(d, {dialog->x, dialog->y}, {"  Switch Tracks" + std::string(29, ' ')});
    expectRows(d, {60, 1}, {"  ESC  Cancel       ", "                    ", "  UP/DOWN           ",
                            " Select Track       ", "                    ", "  LEFT/RIGHT        ",
                            " Move Track         ", "                    ", "  INSERT            ",
                            " Insert Track       ", "                    ", "  DEL/BACKSPACE     ",
                            " Delete Track       ", "                    ", "  L/S               ",
                            " Load/Save Track    ", "                    ", "  ENTER  Done       ",
                            "                    ", "  TILDE             ", " Show/Hide Dialog   "});
    d.press(key::Up).enter();
    EXPECT_EQ(h.screen->codes, std::vector<int>{kChosen});
    EXPECT_EQ(h.screen->texts, std::vector<std::string>{"Intro"});
}

TEST_F(TrackListTest, InsertOffersARandomNameAndAddsAnEmptyTrackAfterTheSelection) {
    add("Intro");
    add("Theme");
    open("(None)");
    // Seeding twice with the same number gives the same sequence twice: the first run works out
    // the expected name, the second is left for the dialog. The dialog has to draw its number as
    // the first one after the seed.
    std::srand(5);
    const std::string suggested = "Track" + std::to_string(std::rand() % 256);
    std::srand(5);
    d.press(key::Insert);
    ASSERT_NE(list->insertDialog(), nullptr);
    EXPECT_EQ(list->itemName(), suggested);
    for (const std::string& text :
         {std::string("Insert Track"), "Name " + suggested, std::string("insert track")})
        EXPECT_TRUE(d.shows(text)) << text;
    d.type("i");
    EXPECT_EQ(names(), (std::vector<std::string>{suggested, "Intro", "Theme"})) << "first under (None)";
    const Track* made = world.tracks.find(suggested);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->measures.count(), 1);
    EXPECT_EQ(*made->measures.at(0), Measure{});
    EXPECT_EQ(list->selectedName(), suggested) << "the new track is the selected one";

    d.press(key::Down);  // Intro
    d.press(key::Insert);
    retype("Bridge");
    d.type("i");
    EXPECT_EQ(names(), (std::vector<std::string>{suggested, "Intro", "Bridge", "Theme"}));
    // Position 2 in the table is row 3 of the list, because of the "(None)" row. Looking the track
    // up in lower case also shows that find ignores case.
    EXPECT_EQ(world.tracks.find("bridge"), world.tracks.at(2));
    EXPECT_EQ(list->selected(), 3);

    // Names that differ from a present one only in case count as taken. The dialog closes all the
    // same, and the selection stays on the track chosen before.
    for (const char* taken : {"Theme", "tHEME", "BRIDGE"}) {
        SCOPED_TRACE(taken);
        d.press(key::Insert);
        retype(taken);
        d.type("i");
        EXPECT_EQ(list->insertDialog(), nullptr);
        EXPECT_EQ(names(), (std::vector<std::string>{suggested, "Intro", "Bridge", "Theme"}));
        EXPECT_EQ(list->selectedName(), "Bridge");
    }
}

TEST_F(TrackListTest, DeleteAsksAndTakesTheTrackOutOfListAndTable) {
    add("Intro");
    add("Theme");
    open("Intro");
    d.press(key::Del);
    ASSERT_NE(list->deleteDialog(), nullptr);
    EXPECT_TRUE(d.shows("Delete Track?"));
    d.type("n");
    EXPECT_EQ(names().size(), 2u);
    d.press(key::Del).type("y");
    EXPECT_EQ(names(), std::vector<std::string>{"Theme"});
    EXPECT_EQ(world.tracks.find("Intro"), nullptr);
}

TEST_F(TrackListTest, SaveWritesTheSelectedTrackUnderTheTypedNameAndLoadAddsItAfterTheSelection) {
    Track* trio = add("Trio", 3);
    add("Theme");
    open("Trio");
    d.type("s");
    ASSERT_NE(list->saveDialog(), nullptr);
    EXPECT_TRUE(d.shows("Save Track"));
    EXPECT_EQ(list->itemName(), "Trio");
    retype("Copy");
    d.type("s");  // "&save track"
    EXPECT_EQ(list->saveDialog(), nullptr);
    // The count takes 4 bytes, and each measure has 4 voices of 16 steps, which is 64 empty cells
    // of one byte: 4 + 3 * 64 = 196 bytes.
    EXPECT_EQ(fileBytes("Copy"), FileBytes{}.i32(3).repeat(3 * 64, {0}).b) << "three empty measures";
    EXPECT_EQ(trio->name, "Trio") << "the track keeps its own name";
    EXPECT_FALSE(std::filesystem::exists(resources() / "Trio.gtrack"));

    // Cells keep their types and values; types 0 and 5 are one byte.
    trio->measures.at(1)->cell(2, 7) = TrackCell{4, 49};
    trio->measures.at(1)->cell(3, 0) = TrackCell{5, 0};
    d.type("s");
    retype("Tune");
    d.type("s");
    // Voice 2, step 7 is cell 2 * 16 + 7 = 39 of the second measure, hence 64 + 39 zero bytes
    // before it. Its type is followed by a two byte value. Eight empty cells lead to cell 48,
    // which is voice 3, step 0, and 15 more end the measure before the 64 of the third.
    EXPECT_EQ(
        fileBytes("Tune"),
        FileBytes{}.i32(3).repeat(64 + 39, {0}).u8(4).i16(49).repeat(8, {0}).u8(5).repeat(15 + 64, {0}).b);

    // With "Tune" gone, "Copy" is the only file left and so the first one offered.
    std::filesystem::remove(resources() / "Tune.gtrack");
    loadFirstFile();  // "Copy"
    EXPECT_EQ(names(), (std::vector<std::string>{"Trio", "Copy", "Theme"}));
    const Track* copy = world.tracks.find("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Copy") << "named after the file";
    ASSERT_EQ(copy->measures.count(), 3);
    for (const Measure& m : copy->measures) EXPECT_EQ(m, Measure{});
    EXPECT_TRUE(d.shows("Copy"));
}

// A file that counts no measures is accepted, but the track still gets one, so a loaded track has
// a measure to show.
TEST_F(TrackListTest, ACountOfZeroLoadsAsOneEmptyMeasure) {
    add("Theme");
    open("(None)");
    onlyFile("Silence", FileBytes{}.i32(0).b);
    loadFirstFile();
    EXPECT_EQ(names(), (std::vector<std::string>{"Silence", "Theme"}));
    const Track* silence = world.tracks.find("Silence");
    ASSERT_NE(silence, nullptr);
    ASSERT_EQ(silence->measures.count(), 1);
    EXPECT_EQ(*silence->measures.at(0), Measure{});
}

struct BadFile {
    const char* what;
    const char* name;
    std::vector<std::uint8_t> bytes;
};

TEST_F(TrackListTest, TakenNamesAndBadFilesAddNothingAndChangeNothing) {
    Track* theme = add("Theme", 2);
    theme->measures.at(1)->cell(0, 3) = TrackCell{1, 2};
    // The encoding is both the valid input that the first cases are made from and the fingerprint
    // that shows the present track unchanged after each refusal.
    const std::vector<std::uint8_t> good = encodeTrack(*theme);
    const BadFile cases[] = {
        {"the name of a track in another case", "THEME", good},
        {"truncated in the last measure", "Cut", {good.begin(), good.end() - 1}},
        {"a value cut in half", "Half", FileBytes{}.i32(1).repeat(63, {0}).u8(4).u8(1).b},
        {"bytes after the last measure", "Tail", FileBytes{}.i32(1).repeat(64, {0}).u8(0).b},
        {"fewer measures than counted", "Short", FileBytes{}.i32(2).repeat(64, {0}).b},
        {"a count no file could hold", "Huge", FileBytes{}.i32(0x7FFFFFFF).repeat(64, {0}).b},
        {"a negative count", "Negative", FileBytes{}.i32(-1).repeat(64, {0}).b},
        {"an empty file", "Empty", {}},
    };
    open("Theme");
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        onlyFile(c.name, c.bytes);
        loadFirstFile();
        // Only this case holds a complete file and fails for its name; the other files fail while
        // being read, so the notice gives another reason.
        const bool taken = std::string_view(c.name) == "THEME";
        testing_ui::expectNotice(d, loadFailure("resources/" + std::string(c.name) + ".gtrack",
                                                taken ? "the world has a track of that name already"
                                                      : "it is not a complete track file"));
        EXPECT_EQ(names(), std::vector<std::string>{"Theme"});
        EXPECT_EQ(world.tracks.find("Theme"), theme);
        EXPECT_EQ(encodeTrack(*theme), good);
        EXPECT_EQ(list->selectedName(), "Theme");
    }
}

TEST_F(TrackListTest, SaveNamesLeavingTheResourcesFolderAreRefused) {
    add("Theme");
    open("Theme");
    for (const char* name : {"../escape", "sub/dir", "..", "back\\slash"}) {
        SCOPED_TRACE(name);
        d.type("s");
        retype(name);
        d.type("s");
        testing_ui::expectNotice(d, saveFailure(name, kRefusedNameReason));
        EXPECT_EQ(list->saveDialog(), nullptr);
        // The refused name stays in the list's name field after the dialog has closed.
        EXPECT_EQ(list->itemName(), name);
    }
    // is_empty throws for a missing path, so this line also needs the resources folder to be there
    // although no save succeeded.
    EXPECT_TRUE(std::filesystem::is_empty(resources()));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "escape.gtrack"));
    EXPECT_EQ(names(), std::vector<std::string>{"Theme"});
}

}  // namespace
}  // namespace glimmor
