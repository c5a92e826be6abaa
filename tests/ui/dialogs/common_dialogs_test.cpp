/*
 * Drives the confirm and file dialogs through a simulated display and checks what they draw and
 * what they report. A test attaches a dialog to the harness screen, builds it, gives it focus,
 * then feeds keys, pointer or wheel input and runs frames so the input is handled and drawn.
 * Results are read back from display cells, from the dialog's list state, and from the codes and
 * texts the screen has collected. The file dialog cases share a fixture that fills a temporary
 * directory first, because a list shows what is on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "display/colour_scheme.h"
#include "support/temp_dir.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/ui_harness.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {
namespace {

using testing_ui::Harness;
using testing_world::TempDir;

// The temporary stream closes at the end of the statement, so the file exists before any dialog
// lists it. The parent directory must already exist, since ofstream does not create it and a
// failed open passes silently here.
void touch(const std::filesystem::path& path) {
    std::ofstream(path) << "x";
}

TEST(ConfirmDialog, QuitIsTwelveByFourInTheMiddleOfTheWorkArea) {
    Harness h;
    auto* d = h.screen->attach(std::make_unique<ConfirmDialog>("Quit?", 10, 0));
    d->build();
    h.screen->setFocus(d);
    h.frames(1);
    EXPECT_EQ(d->viewWidth, 12);
    EXPECT_EQ(d->viewHeight, 4);
    // Centred in 60 columns: (60 - 12) / 2 = 24. The key help checked below starts at column 61,
    // outside that area.
    EXPECT_EQ(d->x, 24);
    EXPECT_EQ(d->y, 10);
    EXPECT_EQ(h.display.textAt(24, 10, 12), "  Quit?     ");
    EXPECT_EQ(h.display.textAt(24, 12, 12), "  yes   no  ");
    // Button letters sit at fixed offsets in the 12-cell row: y at 24 + 2 = 26 and n at 24 + 8 =
    // 32.
    EXPECT_EQ(h.display.cellAt(26, 12).attribute, 0xec) << "y is the accelerator of the selected button";
    EXPECT_EQ(h.display.cellAt(32, 12).attribute, 0xfc) << "n is the accelerator of the other";
    EXPECT_EQ(h.display.textAt(61, 1, 12), " ESC  Cancel");
    EXPECT_EQ(h.display.textAt(61, 3, 9), " UP/DOWN ");
    EXPECT_EQ(h.display.textAt(61, 6, 7), " ENTER ");
    EXPECT_EQ(h.display.textAt(61, 7, 15), "Choose selected");
    EXPECT_EQ(h.display.textAt(61, 9, 7), " TILDE ");
}

// One key press and its outcome. A scancode of 0 means only the typed keys are sent, and a
// negative expected value means no code may arrive at all.
struct ConfirmCase {
    const char* keys;
    int scancode;
    int expected;
};

TEST(ConfirmDialog, AnswersByKey) {
    const ConfirmCase cases[] = {
        {"n", 0, 21},          // n answers no at once, though yes is selected
        {"y", 0, 20},          //
        {"", key::Enter, 20},  // ENTER chooses the selected button
        {"", key::Esc, 1},     // ESC cancels
        {"Y", 0, -1},          // accelerators are case-sensitive
    };
    for (const ConfirmCase& c : cases) {
        // A new harness per case keeps codes from one answer out of the next comparison.
        Harness h;
        auto* d = h.screen->attach(std::make_unique<ConfirmDialog>("Sure?", 20, 21));
        d->build();
        h.screen->setFocus(d);
        h.display.typeText(c.keys);
        // Every scancode except Enter is sent with character 27, so a row for a key other than ESC
        // would need its own character here.
        if (c.scancode) h.display.pressKey(c.scancode, c.scancode == key::Enter ? '\r' : 27);
        h.frames(3);
        const std::vector<int> expected = c.expected < 0 ? std::vector<int>{} : std::vector<int>{c.expected};
        EXPECT_EQ(h.screen->codes, expected) << c.keys << " " << c.scancode;
        if (c.expected >= 0) {
            // An answer also takes the dialog off the screen. From then on d serves only as a
            // pointer value to compare and should not be dereferenced.
            EXPECT_FALSE(h.screen->hasChild(d));
        }
    }
}

// Two folders: three worlds (a sub-folder, a file of another kind and the temporary files
// of saves, old and new, in between) and two boards.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A directory whose name matches the pattern, which the list must leave out.
        std::filesystem::create_directories(tmp.path() / "games" / "delta.gworld");
        std::filesystem::create_directories(tmp.path() / "resources");
        for (const char* name : {"beta.gworld", "Alpha.gworld", "gamma.gworld", "notes.txt",
                                 "beta.gworld.saving", "gamma.gworld.saving-a1B2c3"})
            touch(tmp.path() / "games" / name);
        for (const char* name : {"zed.gboard", "echo.gboard"}) touch(tmp.path() / "resources" / name);
    }
    // Builds a dialog from caption and pattern pairs, with patterns relative to the temporary
    // directory. Groups are added before build(), and the height checks depend on their rows. The
    // screen takes ownership, so the returned pointer is borrowed.
    FileDialog* open(std::initializer_list<std::pair<const char*, const char*>> groups) {
        auto dialog = std::make_unique<FileDialog>("Files", 30);
        for (const auto& [caption, pattern] : groups)
            dialog->fileList().addDirectory(caption, (tmp.path() / pattern).string());
        auto* d = h.screen->attach(std::move(dialog));
        d->build();
        h.screen->setFocus(d);
        h.frames(1);
        return d;
    }
    // Gives seven rows: WORLDS on 0, Alpha, beta and gamma on 1 to 3, BOARDS on 4, echo and zed on
    // 5 and 6. Selection indexes skip captions, so they run from 0 to 4.
    FileDialog* openTwoGroups() {
        return open({{"WORLDS", "games/*.gworld"}, {"BOARDS", "resources/*.gboard"}});
    }
    // Row r of the list on screen.
    std::string listRow(FileDialog* d, int r, int length = 28) {
        // List cells begin one column and two rows inside the dialog. The default length of 28 is
        // the width of 30 less one column at each side.
        return h.display.textAt(d->x + 1, d->y + 2 + r, length);
    }
    Attr listAttr(FileDialog* d, int r) { return h.display.cellAt(d->x + 1, d->y + 2 + r).attribute; }

    // Declared before the harness so that it is destroyed after it, and the directory outlasts the
    // dialogs that list it.
    TempDir tmp;
    Harness h;
};

TEST_F(FileDialogTest, GroupsShowCaptionsAndSortedNamesWithoutExtensions) {
    FileDialog* d = openTwoGroups();
    EXPECT_EQ(d->viewWidth, 30);
    // Seven list rows plus three rows around them.
    EXPECT_EQ(d->viewHeight, 10);
    EXPECT_EQ(listRow(d, 0, 10), "  WORLDS  ");
    EXPECT_EQ(listAttr(d, 0), colourScheme.fileListHeading);
    EXPECT_EQ(listRow(d, 1, 6), "Alpha ");
    EXPECT_EQ(listAttr(d, 1), colourScheme.fileListSelected);
    EXPECT_EQ(listRow(d, 2, 5), "beta ");
    EXPECT_EQ(listAttr(d, 2), colourScheme.fileListEntry);
    EXPECT_EQ(listRow(d, 3, 6), "gamma ");
    EXPECT_EQ(listRow(d, 4, 10), "  BOARDS  ");
    EXPECT_EQ(listRow(d, 5, 5), "echo ");
    EXPECT_EQ(listRow(d, 6, 4), "zed ");
    EXPECT_EQ(d->fileList().lastIndex(), 4);
    EXPECT_EQ(h.display.textAt(61, 1, 12), " ESC  Cancel");
}

TEST_F(FileDialogTest, SelectionCrossesGroupsAndEnterSendsTheName) {
    FileDialog* d = openTwoGroups();
    for (int i = 0; i < 3; ++i) h.queueKey(key::Down);
    h.frames(3);
    EXPECT_EQ(d->fileList().selectedIndex(), 3);
    EXPECT_EQ(listAttr(d, 5), colourScheme.fileListSelected) << "index 3 is the first board, on row 5";
    EXPECT_EQ(listAttr(d, 1), colourScheme.fileListEntry);
    h.queueKey(key::EnterPad);
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{30}));
    EXPECT_EQ(h.screen->texts, (std::vector<std::string>{"echo"}));
}

TEST_F(FileDialogTest, PagesAndEndsAreClamped) {
    FileDialog* d = openTwoGroups();
    h.queueKey(key::Up);
    h.frames(1);
    EXPECT_EQ(d->fileList().selectedIndex(), 0);
    for (int i = 0; i < 3; ++i) h.queueKey(key::Down);
    h.queueKey(key::PgDn);
    // One frame for each of the four queued keys. Three Downs reach index 3, and PgDn then stops
    // at 4 instead of going a full page.
    h.frames(4);
    EXPECT_EQ(d->fileList().selectedIndex(), 4) << "PGDN from the second-to-last selects the last";
    EXPECT_EQ(d->fileList().selectedName(), "zed");
    h.queueKey(key::Down);
    h.frames(1);
    EXPECT_EQ(d->fileList().selectedIndex(), 4);
    h.queueKey(key::PgUp);
    h.frames(1);
    EXPECT_EQ(d->fileList().selectedName(), "Alpha");
}

TEST_F(FileDialogTest, PointerSelectsEntriesButNotCaptions) {
    FileDialog* d = openTwoGroups();
    h.display.pointAtCell(d->x + 3, d->y + 2 + 4);  // the BOARDS caption
    h.display.setButtons(1);
    h.frames(1);
    EXPECT_EQ(d->fileList().selectedName(), "Alpha");
    // The button is still held from the press on the caption, so this move counts as a drag.
    h.display.pointAtCell(d->x + 3, d->y + 2 + 6);  // dragging on to "zed"
    h.frames(1);
    h.display.setButtons(0);
    h.frames(1);
    EXPECT_EQ(d->fileList().selectedName(), "zed");
    EXPECT_EQ(listAttr(d, 6), colourScheme.fileListSelected);
}

TEST_F(FileDialogTest, NamesAreCutAtTheFirstDotAndTwinsHighlightTogether) {
    std::filesystem::create_directories(tmp.path() / "saves");
    for (const char* name : {"twin.a.gsave", "twin.b.gsave", "other.gsave", ".gsave"})
        touch(tmp.path() / "saves" / name);
    FileDialog* d = open({{"SAVES", "saves/*.gsave"}});
    ASSERT_EQ(d->fileList().groups().size(), 1u);
    // Both twin files shorten to the same name and are kept as separate entries, while ".gsave",
    // which would shorten to nothing, is not listed.
    EXPECT_EQ(d->fileList().groups()[0].entries, (std::vector<std::string>{"other", "twin", "twin"}));
    h.queueKey(key::Down);
    h.frames(1);
    EXPECT_EQ(listAttr(d, 2), colourScheme.fileListSelected);
    // Only index 1 is selected, yet row 3 is highlighted too because its name is the same.
    EXPECT_EQ(listAttr(d, 3), colourScheme.fileListSelected);
    EXPECT_EQ(listAttr(d, 1), colourScheme.fileListEntry);
}

TEST_F(FileDialogTest, MissingDirectoryShowsItsCaptionAndEnterGivesAnEmptyName) {
    FileDialog* d = open({{"GLIMMOR", "nowhere/*.gworld"}});
    // With no entries the last index is -1, and the movement keys below must cope with that.
    EXPECT_EQ(d->fileList().lastIndex(), -1);
    EXPECT_EQ(listRow(d, 0, 9), "  GLIMMOR");
    EXPECT_EQ(d->viewHeight, 4);
    h.queueKey(key::Down);
    h.queueKey(key::PgDn);
    h.frames(2);
    h.queueEnter();
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{30}));
    // Enter still sends code 30, so whoever receives it has to expect an empty name.
    EXPECT_EQ(h.screen->texts, (std::vector<std::string>{""}));
}

TEST_F(FileDialogTest, EscCancels) {
    openTwoGroups();
    h.queueKey(key::Esc);
    h.frames(2);
    EXPECT_EQ(h.screen->codes, (std::vector<int>{1}));
}

TEST_F(FileDialogTest, OddBytesAreShownAsTheyAre) {
    std::filesystem::create_directories(tmp.path() / "odd");
    const std::string strange = std::string("\x01\x7f\xff") + "\tname";
    touch(tmp.path() / "odd" / (strange + ".gworld"));
    // With its extension this name has 247 characters, within the usual file system limit of 255.
    // It sorts after the odd name because 'w' is greater than byte 1.
    touch(tmp.path() / "odd" / (std::string(240, 'w') + ".gworld"));
    FileDialog* d = open({{"ODD", "odd/*.gworld"}});
    const auto& entries = d->fileList().groups()[0].entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], strange);
    EXPECT_EQ(entries[1].size(), 240u);
    EXPECT_EQ(h.display.cellAt(d->x + 1, d->y + 3).character, 1);
    EXPECT_EQ(h.display.cellAt(d->x + 2, d->y + 3).character, 0x7f);
    EXPECT_EQ(h.display.cellAt(d->x + 3, d->y + 3).character, 0xff);
    EXPECT_EQ(h.display.cellAt(d->x + 4, d->y + 3).character, '\t');
    EXPECT_EQ(listRow(d, 2), std::string(28, 'w')) << "a long name is cut by the list's width";
    // Offset 29 is the last column of the 30-wide dialog, just past the 28 list cells.
    EXPECT_EQ(h.display.cellAt(d->x + 29, d->y + 4).character, ' ') << "and never runs over the box";
}

TEST(FileList, EntryNamesStopAtTheFirstDotAnd255Characters) {
    EXPECT_EQ(FileList::entryName("world.gworld"), "world");
    EXPECT_EQ(FileList::entryName("a.b.c"), "a");
    EXPECT_EQ(FileList::entryName("plain"), "plain");
    EXPECT_EQ(FileList::entryName(".hidden"), "");
    // Called directly because a name this long cannot be created as a file on common file systems.
    EXPECT_EQ(FileList::entryName(std::string(300, 'q') + ".x"), std::string(255, 'q'));
}

TEST_F(FileDialogTest, LongListsScrollWithTheSelectionAndTheWheel) {
    std::filesystem::create_directories(tmp.path() / "many");
    for (int i = 0; i < 40; ++i) {
        char name[32];
        // Two digits make the sorted order match the numeric order, so index 20 is file20.
        std::snprintf(name, sizeof name, "file%02d.gtrack", i);
        touch(tmp.path() / "many" / name);
    }
    FileDialog* d = open({{"TRACKS", "many/*.gtrack"}});
    ScrollView& panel = d->panel();
    // The list has 41 rows, a caption and 40 entries, but the panel stops at 22 and scrolls the
    // rest. The dialog adds its three rows to reach 25.
    EXPECT_EQ(panel.viewHeight, 22);
    EXPECT_EQ(d->viewHeight, 25);
    for (int i = 0; i < 20; ++i) h.queueKey(key::Down);
    h.frames(20);
    // Twenty Downs select index 20, which is row 21 below the caption. Scrolling by 10 puts it on
    // visible row 11, half of 22.
    EXPECT_EQ(panel.scrollY, 21 - 11) << "the selected row comes to the middle";
    EXPECT_EQ(listRow(d, 11, 6), "file20");
    h.display.turnWheel(-2);
    h.frames(1);
    // Two notches move the view four rows, from 10 to 14, which is short of the end at 41 - 22 =
    // 19.
    EXPECT_EQ(panel.scrollY, 14);
    EXPECT_EQ(d->fileList().selectedName(), "file20") << "the wheel does not move the selection";
}

}  // namespace
}  // namespace glimmor
