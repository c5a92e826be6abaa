/*
 * Compares what a ScreenDriver shows with what a test expects, and reports differences at the
 * caller's file and line. Colours are written as letters: a legend pairs each letter with an
 * attribute, and expectRows takes a block of glyph rows with an optional block of letter rows of
 * the same shape. It checks the expectation first, then walks the cells, building a table of
 * expected and shown rows that is printed only if something differs. The remaining checks cover
 * empty areas and the notice dialog.
 */
#include "support/screen_expect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "core/code_page_437.h"
#include "display/key_codes.h"
#include "ui/dialogs/notice_dialog.h"

namespace glimmor::testing_ui {
namespace {

// Pads to two digits, so 7 becomes 0x07 and 31 becomes 0x1f.
std::string hex(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02x", value);
    return buffer;
}

// Several letters may stand for the same attribute when colour roles coincide. The expected letter
// is tried first, so a matching cell is shown with the letter the test wrote and not with another
// of equal colour; '#' means no letter fits.
char letterFor(Attr attribute, char expected, const AttrLegend& legend) {
    for (const auto& [letter, attr] : legend)
        if (letter == expected && attr == attribute) return letter;
    for (const auto& [letter, attr] : legend)
        if (attr == attribute) return letter;
    return '#';
}

// The first entry with the letter wins. The pointer leads into the legend itself and is valid only
// as long as that legend lives and is unchanged.
const Attr* legendAttr(char letter, const AttrLegend& legend) {
    for (const auto& entry : legend)
        if (entry.first == letter) return &entry.second;
    return nullptr;
}

std::string describeLegend(const AttrLegend& legend) {
    std::string out = "letters:";
    for (const auto& [letter, attr] : legend) out += std::string(" ") + letter + "=" + hex(attr);
    return out + " ('?' any attribute, '#' shown attribute not in the legend)";
}

}  // namespace

// The attributes are copied from colourScheme at the time of the call, so a legend built before a
// change of scheme keeps the old colours.
AttrLegend dialogLegend() {
    const ColourScheme& roles = colourScheme;
    return {
        {'t', roles.dialogTitle},
        {'b', roles.dialogBody},
        {'S', mix(roles.buttonBgSelected, roles.buttonText)},
        {'A', mix(roles.buttonBgSelected, roles.buttonAccel)},
        {'I', mix(roles.buttonBg, roles.buttonText)},
        {'i', mix(roles.buttonBg, roles.buttonAccel)},
        {'n', roles.fileListEntry},
        {'s', roles.fileListSelected},
        {'c', roles.fileListHeading},
    };
}

AttrLegend panelLegend(const AttrLegend& more) {
    const ColourScheme& roles = colourScheme;
    AttrLegend legend = {
        {'p', roles.panel},
        {'h', roles.panelHeading},
        {'k', mix(roles.hintKeyBg, roles.hintKeyFg)},
        {'K', mix(roles.hintKeyBgAlt, roles.hintKeyFg)},
        {'l', mix(roles.hintLabelBg, roles.hintLabelFg)},
        {'L', mix(roles.hintLabelBg, roles.hintLabelHighlight)},
        {'1', mix(roles.titleShade, 8)},
        {'2', mix(roles.titleShade, 7)},
        {'3', mix(roles.titleShade, 15)},
    };
    // The extra entries go last and legendAttr takes the first match, so they can add letters but
    // cannot redefine one listed above.
    legend.insert(legend.end(), more.begin(), more.end());
    return legend;
}

std::string readable(const std::string& glyphs) {
    std::string out;
    // Each glyph as the character code page 437 gives it, but for the two blanks: glyph 0
    // is shown apart from the space, and glyph 255 (a no-break space) as a plain one.
    for (unsigned char c : glyphs) {
        if (c == 0)
            out += "␀";
        else if (c == 255)
            out += ' ';
        else
            appendUtf8(out, codePointOfGlyph(c));
    }
    return out;
}

// Text is in glyph codes, one byte a cell, so a row's size is also the number of columns compared.
// With no letter rows only the characters are checked. A difference is recorded as a non-fatal
// failure, after which the test continues.
void expectRows(const ScreenDriver& driver, At at, const std::vector<std::string>& text,
                const std::vector<std::string>& letters, const AttrLegend& legend, const char* file,
                int line) {
    // Mistakes in the expectation itself are reported as such, not as screen differences.
    if (!letters.empty() && letters.size() != text.size()) {
        ADD_FAILURE_AT(file, line) << text.size() << " text rows but " << letters.size() << " letter rows";
        return;
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].size() != text[i].size()) {
            ADD_FAILURE_AT(file, line) << "letter row " << i << " has " << letters[i].size()
                                       << " letters for " << text[i].size() << " characters";
            return;
        }
        // Every letter but '?' must be in the legend before the comparison starts, because the
        // cell loop dereferences the result of legendAttr without a test.
        for (char letter : letters[i]) {
            if (letter != '?' && !legendAttr(letter, legend)) {
                ADD_FAILURE_AT(file, line) << "letter '" << letter << "' is not in the legend";
                return;
            }
        }
    }

    std::ostringstream table;
    std::ostringstream firstCells;
    int differing = 0;
    int cellsListed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int row = at.row + static_cast<int>(i);
        const int width = static_cast<int>(text[i].size());
        const std::string shown = driver.text(at.column, row, width);
        std::string shownLetters;
        bool rowDiffers = false;
        for (int k = 0; k < width; ++k) {
            const Cell cell = driver.cell(at.column + k, row);
            const char expectedChar = text[i][static_cast<std::size_t>(k)];
            // The cast matters for glyphs from 128 up: where char is signed, 0xc4 would otherwise
            // compare as -60 and not as 196.
            const bool charDiffers = cell.character != static_cast<unsigned char>(expectedChar);
            bool attrDiffers = false;
            if (!letters.empty()) {
                const char letter = letters[i][static_cast<std::size_t>(k)];
                shownLetters += letter == '?' ? '?' : letterFor(cell.attribute, letter, legend);
                attrDiffers = letter != '?' && *legendAttr(letter, legend) != cell.attribute;
            }
            if (!charDiffers && !attrDiffers) continue;
            rowDiffers = true;
            // The limit of four covers the whole block, not each row. Later differing cells still
            // mark their row and count towards the result.
            if (cellsListed++ < 4) {
                firstCells << "\n  column " << at.column + k << ", row " << row << ": expected "
                           << hex(static_cast<unsigned char>(expectedChar));
                if (!letters.empty()) firstCells << " '" << letters[i][static_cast<std::size_t>(k)] << "'";
                firstCells << ", shown " << hex(cell.character) << " in " << hex(cell.attribute);
            }
        }
        // Counts rows, not cells: a row with five wrong cells adds one.
        differing += rowDiffers ? 1 : 0;
        const char mark = rowDiffers ? '>' : ' ';
        table << "\n"
              << mark << " row " << std::setw(2) << row << "  text     \"" << readable(text[i]) << "\"\n"
              << "           shown    \"" << readable(shown) << "\"";
        if (!letters.empty())
            table << "\n           letters  \"" << letters[i] << "\"\n"
                  << "           shown    \"" << shownLetters << "\"";
    }
    // Matching rows are in the table as well, so a failure shows the differing ones in their
    // surroundings, marked with '>'.
    if (differing == 0) return;
    ADD_FAILURE_AT(file, line) << differing << " of " << text.size() << " rows from column " << at.column
                               << ", row " << at.row << " differ:" << table.str()
                               << "\nfirst differing cells:" << firstCells.str()
                               << (letters.empty() ? "" : "\n" + describeLegend(legend));
}

// A cell is empty only if it equals a default Cell in both glyph and attribute, so a blank drawn
// in a colour counts as drawn. The scan goes row by row and reports just the first such cell; an
// area without width or height passes.
void expectEmpty(const ScreenDriver& driver, Area area, const char* file, int line) {
    for (int row = area.row; row < area.row + area.height; ++row) {
        for (int column = area.column; column < area.column + area.width; ++column) {
            const Cell cell = driver.cell(column, row);
            if (cell == Cell{}) continue;
            ADD_FAILURE_AT(file, line)
                << "something is drawn at column " << column << ", row " << row << ": glyph "
                << hex(cell.character) << " in " << hex(cell.attribute) << "; the row reads \""
                << readable(driver.text(area.column, row, area.width)) << "\"";
            return;
        }
    }
}

// The trace adds the caller's position to failures that would otherwise name only lines in here.
void expectNotice(ScreenDriver& driver, const std::string& text, const char* file, int line) {
    ::testing::ScopedTrace trace(file, line, "expectNotice");
    const NoticeDialog* notice = shownNotice(driver.display().root());
    // ASSERT_NE returns from this function at once, so without a notice the pointer is not read
    // and no key is sent.
    ASSERT_NE(notice, nullptr) << "no notice is up; expected \"" << text << "\"";
    EXPECT_EQ(notice->text(), text);
    EXPECT_TRUE(driver.shows("Notice")) << "the notice is not on the screen";
    // Only the first 14 characters are looked for, since shows searches single rows and a long
    // message may be wrapped. The full text was compared on the dialog above.
    EXPECT_TRUE(driver.shows(text.substr(0, std::min<std::size_t>(text.size(), 14))))
        << "the message is not on the screen";
    // The key comes last because the program may react to it by removing the dialog that notice
    // points to.
    driver.press(key::Space, ' ');
}

// Looks for the dialog in the widget tree and runs no frame, so input still waiting has not had
// its effect yet; settle the screen first.
void expectNoNotice(const ScreenDriver& driver, const char* file, int line) {
    ::testing::ScopedTrace trace(file, line, "expectNoNotice");
    const NoticeDialog* notice = shownNotice(driver.display().root());
    EXPECT_EQ(notice, nullptr) << "a notice is up: \"" << (notice ? notice->text() : "") << "\"";
}

}  // namespace glimmor::testing_ui
