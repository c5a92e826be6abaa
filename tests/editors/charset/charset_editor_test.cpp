/*
 * Drives the charset editor with key presses inside the running world editor and checks that an
 * edit reaches the places that must agree: the font in display slot 1, the World's charset and the
 * screen. The World's charset is all zero as long as the font equals the built-in one, and a full
 * copy of the font otherwise. The fixture opens the editor on glyph 0 and pixel (0, 0), and its
 * helpers move from there by relative steps. Later tests go through charset files in the resources
 * folder, and through saving, quitting and reopening the world.
 */
#include "editors/charset/charset_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/default_font.h"
#include "editors/shell/world_editor_fixture.h"
#include "support/screen_expect.h"
#include "world/builtin_kinds.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor::testing_editors {
namespace {

using testing_ui::At;
using testing_ui::AttrLegend;
using testing_ui::expectNoNotice;
using testing_ui::expectNotice;
using testing_ui::expectRows;
using testing_ui::panelLegend;
using testing_world::fileContent;
using testing_world::writeRaw;

using GlyphRows = std::array<std::uint8_t, kGlyphRows>;

constexpr int kA = 'A';  // row 2, column 1 of the grid

// A charset is one flat run of bytes, 14 for a glyph and one for a pixel row, with the leftmost
// pixel in the highest bit. Glyph 65 starts at byte 65 * 14 = 910.
GlyphRows rowsOf(const glimmor::Charset& font, int code) {
    GlyphRows rows;
    std::copy_n(font.begin() + code * kGlyphRows, kGlyphRows, rows.begin());
    return rows;
}

// On a World's charset this means that the world has no font of its own and uses the built-in one.
bool allZero(const glimmor::Charset& charset) {
    return std::all_of(charset.begin(), charset.end(), [](std::uint8_t b) { return b == 0; });
}

// The charset editor of the world editor, its font and its files in the fresh folder.
class CharsetScreen : public WorldEditorTest {
protected:
    void SetUp() override {
        // The base class has to run first, because choose needs the world editor to be open. A
        // failed assertion in SetUp keeps the test body from running.
        WorldEditorTest::SetUp();
        choose('s');
        ASSERT_EQ(shell()->currentEditor(), shell()->charsetEditor());
    }

    // Usable only while the world editor is open: shell() is null once it has been quit.
    CharsetEditor& editor() { return *dynamic_cast<CharsetEditor*>(shell()->charsetEditor()); }
    // Slot 1 is the world font, while slot 0 keeps the built-in one. It is a reference, so a test
    // can overwrite the font, and has to copy it to remember an earlier state.
    glimmor::Charset& font() { return display.charsetSlot(1); }
    GlyphRows glyph(int code) { return rowsOf(font(), code); }

    // The modifier stays down while the arrow is pressed and is released afterwards, so the next
    // plain arrow moves the pixel cursor again.
    void altArrow(int scancode, int alt = key::Alt) {
        driver.hold(alt);
        press(scancode);
        driver.release(alt);
    }
    // From glyph 0, by Alt+DOWN and Alt+RIGHT.
    void selectGlyph(int code) {
        // With 32 columns in a row, glyph 65 takes two steps down and one to the right. From any
        // glyph but 0 the steps end elsewhere and the assertion below fails.
        for (int i = 0; i < code / CharsetEditor::kGridColumns; ++i) altArrow(key::Down);
        for (int i = 0; i < code % CharsetEditor::kGridColumns; ++i) altArrow(key::Right);
        ASSERT_EQ(editor().selectedGlyph(), code);
    }
    // From pixel (0, 0), by the arrows.
    void movePixel(int x, int y) {
        // These are steps, not coordinates: from pixel (3, 7) a call with (2, 0) ends on (5, 7).
        for (int i = 0; i < x; ++i) press(key::Right);
        for (int i = 0; i < y; ++i) press(key::Down);
    }

    std::filesystem::path charsetFile(const std::string& name) {
        return dir.path() / "resources" / (name + ".gcharset");
    }
    // "Switch CharSet", "&load charset", and the first file of the list.
    void loadFirstCharset() {
        // Enter takes the first entry, so a test should keep one file in the folder. With an empty
        // list Enter just closes the dialog, and the helper still works.
        type("b");
        type("l");
        ASSERT_NE(editor().loadDialog(), nullptr);
        enter();
        EXPECT_EQ(editor().loadDialog(), nullptr);
    }
    // "Switch CharSet", "&save charset", the name typed over the offered one, and the button.
    void saveCharsetAs(const std::string& name) {
        type("b");
        type("s");
        ASSERT_NE(editor().saveDialog(), nullptr);
        // The first Enter goes into the name field and the second one leaves it; between them
        // letters are text, and after them "s" is the save button again.
        enter();
        // The size is asked for on each turn, so the loop empties the field only while fileName()
        // keeps the offered name during typing.
        for (std::size_t i = 0; i < editor().fileName().size(); ++i) press(key::Del);
        type(name);
        enter();
        type("s");
        EXPECT_EQ(editor().saveDialog(), nullptr);
    }
};

// Blocks for '#', two cells a pixel.
std::string pixels(const std::string& row) {
    std::string out;
    // The eight pixels of a row become 16 characters, the width of the enlarged glyph on the
    // screen.
    for (char c : row) out += c == '#' ? "\xdb\xdb" : "  ";
    return out;
}

TEST_F(CharsetScreen, ShowsGridFrameEnlargedGlyphAndHints) {
    selectGlyph(kA);
    press(key::Right);  // the pixel cursor on (1, 0)
    const ColourScheme& roles = colourScheme;
    // Maps the letters of the colour rows below to attributes. Letters that are not listed here,
    // such as p, k and l, come from panelLegend.
    const AttrLegend legend = panelLegend({
        {'t', roles.charsetTitle},
        {'b', roles.charsetBackground},
        {'g', 0x0f},
        {'x', roles.charsetPixel},
        {'c', roles.charsetPixelCursor},
    });
    EXPECT_EQ(title(), "EDITOR : CHARSET");
    // The text takes 18 cells and is filled with 42 blanks, so the title colour is checked across
    // all 60 columns left of the panel.
    expectRows(driver, At{0, 0}, {"  Editing Char: 65" + std::string(42, ' ')}, {std::string(60, 't')},
               legend);
    // The frame's pieces cover the neighbours of 'A' (grid rows 1..3: glyphs 32.., 64.., 96..).
    expectRows(driver, At{3, 5},
               {
                   " \xda\xc4\xbf#$",
                   " \xb3"
                   "A\xb3"
                   "CD",
                   " \xc0\xc4\xd9"
                   "cd",
               },
               {"bbbbgg", "bbgbgg", "bbbbgg"}, legend);
    // The grid starts at cell (4, 4), so 'A' in column 1 of row 2 is at (5, 6).
    EXPECT_EQ(driver.cell(5, 6).charset, 1) << "the grid is drawn with the world font";
    EXPECT_EQ(driver.cell(4, 4).character, 0);
    // Glyph 255 is in column 31 of row 7, which is cell (4 + 31, 4 + 7). The cell to its right is
    // already background.
    EXPECT_EQ(driver.cell(35, 11).character, 255);
    EXPECT_EQ(driver.cell(36, 11).attribute, roles.charsetBackground);

    std::vector<std::string> letters(14, std::string(16, 'x'));
    // A pixel is two cells wide, so the cursor on (1, 0) colours the third and fourth cell of the
    // top row.
    letters[0] = "xxccxxxxxxxxxxxx";
    expectRows(driver, At{40, 4},
               {
                   pixels("        "),
                   pixels("        "),
                   pixels("   #    "),
                   pixels("  ###   "),
                   pixels(" ## ##  "),
                   pixels("##   ## "),
                   pixels("##   ## "),
                   pixels("####### "),
                   pixels("##   ## "),
                   pixels("##   ## "),
                   pixels("##   ## "),
                   pixels("        "),
                   pixels("        "),
                   pixels("        "),
               },
               letters, legend);

    const std::string blank(20, ' ');
    const std::string plain(20, 'p');
    const std::string shade = "  ---------------   ";
    const std::string shaded = "pp111222333222111ppp";
    // Texts and colours are paired by position: a letter here gives the attribute of the character
    // in the same place of the text row.
    expectRows(driver, At{60, 5},
               {
                   shade,
                   "  B  Switch CharSet ",
                   shade,
                   "  C  Copy  P  Paste ",
                   "  I  Invert         ",
                   "  R  Restore        ",
                   shade,
                   "  ARROWS            ",
                   " Move the cursor    ",
                   "  SPACEBAR          ",
                   " Toggle pixel       ",
                   "  TAB               ",
                   " Toggle draw mode   ",
                   "  ALT + ARROWS      ",
                   " Select a char      ",
                   "  PGUP/PGDN         ",
                   " Select a char      ",
                   blank,
               },
               {
                   shaded,
                   "pkkkpllllllllllllllp",
                   shaded,
                   "pkkkpllllpKKKplllllp",
                   "pKKKpllllllppppppppp",
                   "pkkkplllllllpppppppp",
                   shaded,
                   "pkkkkkkkkppppppppppp",
                   "plllllllllllllllpppp",
                   "pKKKKKKKKKKppppppppp",
                   "pllllllllllllppppppp",
                   "pkkkkkpppppppppppppp",
                   "pllllllllllllllllppp",
                   "pKKKKKKKKKKKKKKppppp",
                   "plllllllllllllpppppp",
                   "pkkkkkkkkkkkpppppppp",
                   "plllllllllllllpppppp",
                   plain,
               },
               legend);
}

// An alt of 0 makes the loop below press the key without a modifier.
struct Step {
    int scancode;
    int alt = 0;  // key::Alt or key::AltGr held, or none
};

// The steps start from glyph 0 and pixel (0, 0); the other fields are where both cursors must
// stand after the last step.
struct SelectionCase {
    const char* name;
    std::vector<Step> steps;
    int glyph;
    int pixelX;
    int pixelY;
};

TEST_F(CharsetScreen, GlyphAndPixelCursorWrapAround) {
    // The page keys run through all 256 codes, so 31 is followed by 32. Alt with an arrow stays in
    // its row or column: left from 32 gives 63, and up from 0 gives 7 * 32 = 224.
    const std::vector<SelectionCase> cases = {
        {"PGUP from glyph 0", {{key::PgUp}}, 255, 0, 0},
        {"PGDN from glyph 0", {{key::PgDn}}, 1, 0, 0},
        {"PGDN from glyph 255", {{key::PgUp}, {key::PgDn}}, 0, 0, 0},
        {"PGUP then PGDN",
         {{key::Right, key::Alt}, {key::Right, key::Alt}, {key::PgUp}, {key::PgDn}},
         2,
         0,
         0},
        {"PGDN over a row end", {{key::Left, key::Alt}, {key::PgDn}}, 32, 0, 0},
        {"Alt+LEFT on column 0", {{key::Down, key::Alt}, {key::Left, key::Alt}}, 63, 0, 0},
        {"Alt+RIGHT on column 31", {{key::Left, key::Alt}, {key::Right, key::Alt}}, 0, 0, 0},
        {"Alt+UP on row 0", {{key::Up, key::Alt}}, 224, 0, 0},
        {"Alt+DOWN on row 7", {{key::Up, key::Alt}, {key::Down, key::Alt}}, 0, 0, 0},
        {"AltGr as Alt", {{key::Right, key::AltGr}}, 1, 0, 0},
        {"LEFT on pixel 0", {{key::Left}}, 0, 7, 0},
        {"RIGHT on pixel 7", {{key::Left}, {key::Right}}, 0, 0, 0},
        {"UP on pixel row 0", {{key::Up}}, 0, 0, 13},
        {"DOWN on pixel row 13", {{key::Up}, {key::Down}}, 0, 0, 0},
    };
    // All the cases share one editor, so the cursors are brought back first. These loops end
    // because the cursors wrap: from pixel column 3, five presses of Right reach 0.
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to glyph 0, pixel (0, 0).
        while (editor().selectedGlyph() != 0) press(key::PgUp);
        while (editor().pixelX() != 0) press(key::Right);
        while (editor().pixelY() != 0) press(key::Down);
        for (const Step& step : c.steps) {
            if (step.alt)
                altArrow(step.scancode, step.alt);
            else
                press(step.scancode);
        }
        EXPECT_EQ(editor().selectedGlyph(), c.glyph);
        EXPECT_EQ(editor().pixelX(), c.pixelX);
        EXPECT_EQ(editor().pixelY(), c.pixelY);
        // "Editing Char: " has 14 characters, which leaves three for the number. The blanks after
        // a short number prove that the digits of a longer one, such as 255 before 1, were wiped.
        EXPECT_EQ(driver.text(2, 0, 17), ("Editing Char: " + std::to_string(c.glyph) + "   ").substr(0, 17));
    }
    // No glyph was changed on the way.
    EXPECT_EQ(font(), kDefaultFont);
}

TEST_F(CharsetScreen, TabStartsDrawingOrErasingATrailAndStops) {
    selectGlyph(kA);
    movePixel(0, 7);  // 'A' row 7 is 0xfe: a set pixel
    press(key::Tab);
    EXPECT_EQ(editor().drawMode(), CharsetDrawMode::Clear);
    EXPECT_EQ(glyph(kA)[7], 0x7e) << "erasing starts under the cursor";
    // Column x is bit 0x80 >> x. Moving over columns 1 to 3 clears 0x40, 0x20 and 0x10, which
    // turns 0x7e into 0x0e.
    movePixel(3, 0);
    EXPECT_EQ(glyph(kA)[7], 0x0e) << "the pixels passed over are cleared";
    press(key::Tab);
    EXPECT_EQ(editor().drawMode(), CharsetDrawMode::Off);
    movePixel(2, 0);
    EXPECT_EQ(glyph(kA)[7], 0x0e) << "no trail once drawing stopped";

    // On a clear pixel TAB sets at once and paints a trail.
    press(key::Left);
    press(key::Up);  // pixel (4, 6), clear in 'A' row 6 (0xc6)
    press(key::Tab);
    EXPECT_EQ(editor().drawMode(), CharsetDrawMode::Set);
    EXPECT_EQ(glyph(kA)[6], 0xc6 | 0x08);
    // The two steps left cross columns 3 and 2 and add 0x10 and 0x20 to the 0x08 already set,
    // which makes 0x38.
    press(key::Left);
    press(key::Left);
    EXPECT_EQ(glyph(kA)[6], 0xc6 | 0x38);
    press(key::Tab);
    EXPECT_EQ(world().charset, font()) << "the World's charset followed the trail";
}

TEST_F(CharsetScreen, SpaceTogglesThePixelAndEveryCellIsDrawnAgain) {
    selectGlyph(kA);
    // Glyph 'A' of the grid at cell (5, 6); its top-left pixel is clear.
    auto pixelOnScreen = [&] { return display.screenPixels().at(5 * 8, 6 * 14); };
    // A cell is 8 by 14 pixels, so the top-left pixel of cell (5, 6) is at (40, 84).
    ASSERT_EQ(pixelOnScreen(), 0);
    press(key::Space);
    EXPECT_EQ(glyph(kA)[0], 0x80);
    EXPECT_EQ(pixelOnScreen(), 15) << "the grid cell's bytes did not change, the glyph did";
    expectRows(driver, At{40, 4}, {pixels("#       ")});
    press(key::Space);
    EXPECT_EQ(glyph(kA), rowsOf(kDefaultFont, kA));
    EXPECT_EQ(pixelOnScreen(), 0);
}

TEST_F(CharsetScreen, CopyPasteDuplicatesAndPasteBeforeCopyClears) {
    selectGlyph(kA);
    type("p");
    EXPECT_EQ(glyph(kA), GlyphRows{}) << "the copy buffer starts empty";
    // The font now differs from the built-in one, so the World holds a full copy in which these
    // zero rows are a blank glyph.
    EXPECT_EQ(rowsOf(world().charset, kA), GlyphRows{});

    altArrow(key::Right);  // 'B'
    type("c");
    EXPECT_EQ(font(), world().charset);
    altArrow(key::Right);  // 'C'
    type("p");
    // The paste must use what was copied from 'B', although another glyph has been selected since.
    EXPECT_EQ(glyph('C'), rowsOf(kDefaultFont, 'B'));
    EXPECT_EQ(glyph('B'), rowsOf(kDefaultFont, 'B'));
    EXPECT_EQ(rowsOf(world().charset, 'C'), rowsOf(kDefaultFont, 'B'));
}

TEST_F(CharsetScreen, InvertTwiceLeavesTheGlyph) {
    selectGlyph(kA);
    type("i");
    GlyphRows inverted = rowsOf(kDefaultFont, kA);
    // The complement is computed as an int, so the cast is needed to get a byte back: 0xfe becomes
    // 0x01.
    for (std::uint8_t& row : inverted) row = static_cast<std::uint8_t>(~row);
    EXPECT_EQ(glyph(kA), inverted);
    EXPECT_EQ(rowsOf(world().charset, kA), inverted);
    type("i");
    EXPECT_EQ(glyph(kA), rowsOf(kDefaultFont, kA));
    EXPECT_TRUE(allZero(world().charset)) << "back to the built-in font: no charset of its own";
}

TEST_F(CharsetScreen, WorldCharsetFollowsEveryEditAndAnUneditedWorldSavesAsBefore) {
    // Compared with the saved file at the end: once all edits are restored, the world must encode
    // to the same bytes as if the editor had not been used.
    const std::vector<std::uint8_t> before = encodeWorld(world());
    ASSERT_TRUE(allZero(world().charset));
    press(key::Space);  // glyph 0, pixel (0, 0)
    EXPECT_EQ(world().charset, font());
    selectGlyph(kA);
    type("i");
    EXPECT_EQ(world().charset, font());
    EXPECT_TRUE(hasOwnCharset(world()));
    type("r");
    // R restores just the selected glyph, so the World keeps its own charset until the last edited
    // glyph is back as well.
    EXPECT_TRUE(hasOwnCharset(world())) << "glyph 0 is still edited";
    while (editor().selectedGlyph() != 0) press(key::PgUp);
    type("r");
    EXPECT_EQ(font(), kDefaultFont);
    EXPECT_TRUE(allZero(world().charset));

    type("s");  // Save World, under the name it has
    ASSERT_NE(shell()->saveDialog(), nullptr);
    // The first "s" opened the dialog and this one presses its save button.
    type("s");
    EXPECT_EQ(fileContent(gameFile("Demo")), before);
}

TEST_F(CharsetScreen, RestoreTakesTheBuiltInGlyphAlsoAfterALoadedCharset) {
    std::filesystem::create_directories(dir.path() / "resources");
    // All rows get the same bit pattern, so a glyph that comes from the file is easy to tell from
    // a built-in one.
    writeRaw(charsetFile("Stripes"), std::vector<std::uint8_t>(kCharsetBytes, 0x55));
    loadFirstCharset();
    EXPECT_EQ(editor().fileName(), "Stripes");
    EXPECT_TRUE(std::all_of(font().begin(), font().end(), [](std::uint8_t b) { return b == 0x55; }));
    EXPECT_EQ(world().charset, font());
    // Loading must leave this slot alone and replace just the world font in slot 1.
    EXPECT_EQ(display.charsetSlot(0), kDefaultFont);

    selectGlyph(kA);
    type("r");
    EXPECT_EQ(glyph(kA), rowsOf(kDefaultFont, kA));
    GlyphRows stripes;
    stripes.fill(0x55);
    EXPECT_EQ(glyph('B'), stripes);
    EXPECT_EQ(world().charset, font());
}

TEST_F(CharsetScreen, CharsetFileOfTheWrongSizeChangesNothing) {
    selectGlyph(kA);
    press(key::Space);
    // This has to be a copy: a reference to font() would compare the font with itself and hide a
    // change.
    const glimmor::Charset edited = font();
    std::filesystem::create_directories(dir.path() / "resources");
    const std::string exactly =
        "Could not load resources/Odd.gcharset: a charset file holds exactly 3,584 bytes.";
    // The right size is 256 * 14 = 3584 bytes. An empty file and one that is a byte short share a
    // message, while one extra byte gets its own.
    const std::pair<std::size_t, std::string> sizes[] = {
        {0, exactly},
        {kCharsetBytes - 1, exactly},
        {kCharsetBytes + 1, "Could not load resources/Odd.gcharset: the file is larger than 3,584 bytes."},
    };
    for (const auto& [size, notice] : sizes) {
        SCOPED_TRACE(size);
        writeRaw(charsetFile("Odd"), std::vector<std::uint8_t>(size, 0x55));
        loadFirstCharset();
        expectNotice(driver, notice);
        EXPECT_EQ(font(), edited);
        EXPECT_EQ(world().charset, edited);
        // A failed load must not take over the file's name, which a later save would offer.
        EXPECT_EQ(editor().fileName(), "");
        EXPECT_EQ(shell()->focus(), &editor());
        // Removing the file after the last size also leaves the folder empty for the check that
        // follows the loop.
        std::filesystem::remove(charsetFile("Odd"));
    }
    // An empty folder: nothing to choose, nothing changes, nothing to tell.
    loadFirstCharset();
    EXPECT_EQ(font(), edited);
    expectNoNotice(driver);
}

TEST_F(CharsetScreen, SaveWritesTheFontAndRefusesNamesOutsideTheFolder) {
    selectGlyph(kA);
    type("i");
    type("b");
    type("s");
    ASSERT_NE(editor().saveDialog(), nullptr);
    EXPECT_EQ(editor().switchDialog(), nullptr);
    const std::string offered = editor().fileName();
    // Finding the text at position 0 means that the name starts with it. Its seven letters are
    // skipped below to read the number.
    ASSERT_EQ(offered.rfind("CharSet", 0), 0u);
    const int number = std::stoi(offered.substr(7));
    EXPECT_TRUE(number >= 0 && number <= 255) << offered;
    type("s");  // under the offered name
    const std::vector<std::uint8_t> written = fileContent(charsetFile(offered));
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kCharsetBytes));
    EXPECT_TRUE(std::equal(written.begin(), written.end(), font().begin()));
    EXPECT_EQ(shell()->focus(), &editor());

    // The names lead to the parent folder, into a subfolder, and to the parent folder itself.
    for (const char* name : {"../evil", "sub/evil", ".."}) {
        SCOPED_TRACE(name);
        saveCharsetAs(name);
        expectNotice(driver, saveFailure(name, kRefusedNameReason));
        EXPECT_EQ(shell()->focus(), &editor());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "evil.gcharset"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "resources" / "sub"));
    // Counts the entries of the folder: the one file saved under the offered name, and nothing
    // from the refused names.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "resources"),
                            std::filesystem::directory_iterator()),
              1);

    // The saved file loads back into a fresh font.
    font() = kDefaultFont;
    loadFirstCharset();
    // Row 7 of the built-in 'A' is 0xfe. The font was reset before loading, so the inverted 0x01
    // can have come only from the file.
    EXPECT_EQ(glyph(kA)[7], static_cast<std::uint8_t>(~0xfe));
}

TEST_F(CharsetScreen, SwitchDialogTakesTheKeysUntilEsc) {
    type("b");
    ASSERT_NE(editor().switchDialog(), nullptr);
    EXPECT_EQ(editor().switchDialog()->title(), "Switch CharSet");
    EXPECT_TRUE(driver.shows("save charset"));
    EXPECT_TRUE(driver.shows("load charset"));
    press(key::Space);
    type("i");
    EXPECT_EQ(font(), kDefaultFont) << "the editor's keys wait while the dialog is open";
    esc();
    EXPECT_EQ(editor().switchDialog(), nullptr);
    EXPECT_FALSE(driver.shows("save charset")) << "the editor is drawn again where the dialog was";
    type("i");
    EXPECT_NE(font(), kDefaultFont);
}

TEST_F(CharsetScreen, TopBarCommandsArePlainLettersOnly) {
    struct LetterCase {
        char letter;
        // The lambdas capture nothing and so convert to plain function pointers; each asks whether
        // the dialog of its letter is open.
        bool (*opened)(WorldEditor&);
    };
    const LetterCase cases[] = {
        {'w', [](WorldEditor& s) { return s.worldMenu() != nullptr; }},
        {'l', [](WorldEditor& s) { return s.loadDialog() != nullptr; }},
        {'s', [](WorldEditor& s) { return s.saveDialog() != nullptr; }},
        {'q', [](WorldEditor& s) { return s.quitDialog() != nullptr; }},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.letter);
        alt(c.letter);
        EXPECT_FALSE(c.opened(*shell()));
        type(std::string(1, c.letter));
        EXPECT_TRUE(c.opened(*shell()));
        // Closing the dialog gives the keys back to the editor, which the next letter depends on.
        esc();
        EXPECT_EQ(shell()->focus(), &editor());
    }
}

TEST_F(CharsetScreen, SavedEditShowsWhenTheWorldIsEditedAgain) {
    selectGlyph(kA);
    press(key::Space);  // pixel (0, 0) of 'A'
    type("s");
    type("s");  // "&save world"
    World read;
    // Reading into a separate World checks the file itself and not what the editor still holds in
    // memory.
    ASSERT_TRUE(loadWorldFile("Demo", read));
    EXPECT_EQ(rowsOf(read.charset, kA)[0], 0x80);

    // Q opens the quit dialog and N leaves without saving; the edit is already in the file by
    // then.
    type("q");
    type("n");
    ASSERT_EQ(shell(), nullptr);
    // Nothing of the edit is left in memory: only the file can bring it back.
    font() = kDefaultFont;
    world().charset.fill(0);
    // Opens the world editor again through the application's message queue, so the driver must run
    // until idle before shell() is valid.
    app->post(Message(AppEditWorld));
    driver.untilIdle();
    ASSERT_NE(shell(), nullptr);
    EXPECT_EQ(rowsOf(font(), kA)[0], 0x80);
    choose('s');
    EXPECT_EQ(display.screenPixels().at(5 * 8, 6 * 14), 15);
    EXPECT_EQ(display.screenPixels().at(6 * 8, 6 * 14), 0) << "'B' beside it is as built in";
}

TEST_F(CharsetScreen, QuitWithoutSavingPutsTheFontBackToTheFile) {
    // Without a file the world's font is the one it was entered with.
    selectGlyph(kA);
    press(key::Space);
    type("q");
    type("n");
    ASSERT_EQ(shell(), nullptr);
    // The edit had reached both the font and the World's charset, so quitting has to put both of
    // them back.
    EXPECT_EQ(font(), kDefaultFont);
    EXPECT_TRUE(allZero(world().charset));

    // With a file: its charset, although the edit was in the World's charset too.
    World onDisk;
    buildDefaultWorld(onDisk);
    // Any value other than zero makes this a charset of the world's own, one that differs from the
    // built-in font.
    onDisk.charset.fill(0x11);
    ASSERT_TRUE(saveWorldFile("Demo", onDisk));
    app->post(Message(AppEditWorld));
    driver.untilIdle();
    choose('s');
    ASSERT_EQ(font(), onDisk.charset);
    type("i");
    // Makes sure that the edit really reached the World, as otherwise the last two checks would
    // pass without anything being put back.
    ASSERT_NE(world().charset, onDisk.charset);
    type("q");
    type("n");
    ASSERT_EQ(shell(), nullptr);
    EXPECT_EQ(font(), onDisk.charset);
    EXPECT_EQ(world().charset, onDisk.charset);
}

}  // namespace
}  // namespace glimmor::testing_editors
