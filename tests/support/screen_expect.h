#pragma once

#include <string>
#include <utility>
#include <vector>

#include "display/colour_scheme.h"
#include "support/screen_driver.h"

namespace glimmor::testing_ui {

// The top-left cell of a block of rows on the screen.
struct At {
    int column = 0;
    int row = 0;
};

// A rectangle of cells.
struct Area {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
};

// What each attribute letter stands for, written with the colour scheme's roles:
// {{'p', colourScheme.panel}, {'k', mix(colourScheme.hintKeyBg, colourScheme.hintKeyFg)}}.
// The letter '?' in a letter row leaves that cell's attribute unchecked.
using AttrLegend = std::vector<std::pair<char, Attr>>;

// One attribute from a foreground-only role and a background-only role.
constexpr Attr mix(Attr a, Attr b) {
    return static_cast<Attr>(a | b);
}

// Letters of a dialog: t title, b body, S/A a selected button and its accelerator, I/i an
// idle button and its accelerator, n a file name, s the selected file name, c a file group
// caption. (A function: the scheme is a global of another file.)
AttrLegend dialogLegend();

// Letters of a side panel (an editor's, the title screen's): p panel, h heading, k/K a key
// hint on its two backgrounds, l/L a hint label plain and highlighted, 1/2/3 the dark,
// light and white shading of a separator; then the screen's own letters, given in `more`.
AttrLegend panelLegend(const AttrLegend& more = {});

// Expects the screen to show these rows from `at` on: each text row character by
// character (glyph codes), and, when letter rows are given (one per text row, of the
// same length), each cell's attribute as its letter names it. A failure shows the
// expected and the shown rows and letters side by side and the first cells that differ.
void expectRows(const ScreenDriver& driver, At at, const std::vector<std::string>& text,
                const std::vector<std::string>& letters = {}, const AttrLegend& legend = {},
                const char* file = __builtin_FILE(), int line = __builtin_LINE());
// Whole rows from column 0.
inline void expectRows(const ScreenDriver& driver, int firstRow, const std::vector<std::string>& text,
                       const std::vector<std::string>& letters = {}, const AttrLegend& legend = {},
                       const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    expectRows(driver, At{0, firstRow}, text, letters, legend, file, line);
}

// Expects nothing drawn in the area: every cell is glyph 0 in attribute 0 of charset 0.
void expectEmpty(const ScreenDriver& driver, Area area, const char* file = __builtin_FILE(),
                 int line = __builtin_LINE());

// Expects the program's notice to be up with exactly this message (the box may wrap
// it over lines) and dismisses it with one key, as a user reads and goes on.
void expectNotice(ScreenDriver& driver, const std::string& text, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
// Expects no notice up.
void expectNoNotice(const ScreenDriver& driver, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE());

// The glyphs of the default font as printable text, one character a cell, for messages.
std::string readable(const std::string& glyphs);

}  // namespace glimmor::testing_ui
