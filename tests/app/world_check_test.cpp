/*
 * Checks where script errors are reported. Each sample text becomes a world's startup code, and
 * the place `checkWorldScripts` gives is compared with the expected numbers and then with the
 * first cell the code editor draws in its error colour on a headless screen. A separate test
 * covers `placeOfOffset`, which turns a text offset into a line and column.
 */
#include "app/world_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/colour_scheme.h"
#include "script/diagnostics.h"
#include "support/case_names.h"
#include "support/code_editor_screen.h"
#include "ui/framework/headless_screen.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor {
namespace {

struct PlaceCase {
    const char* name;
    std::string text;
    int line;
    int column;
    std::string message;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstErrorPlace : public ::testing::TestWithParam<PlaceCase> {};

// The line and column given are where the code editor shows the error colour begin,
// for the same text in the same world.
TEST_P(FirstErrorPlace, IsWhereTheCodeEditorShowsIt) {
    const PlaceCase& c = GetParam();
    World world;
    buildDefaultWorld(world);
    world.code = c.text;
    const std::vector<ScriptError> errors = checkWorldScripts(world);
    // Exactly one error is expected even for texts with two faulty lines or words.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].script, "startup");
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(errors[0].column, c.column);
    EXPECT_EQ(errors[0].message, c.message);

    HeadlessScreen display;
    std::string clipboard;
    // The display's root takes ownership of the screen, and the returned pointer is used only to
    // load the text.
    auto* screen = display.root().attach(std::make_unique<CodeEditorScreen>(display, world, clipboard));
    screen->editor->loadText(c.text);
    display.runFrames(2);
    // The text starts at cell (1, 1), so screen cells count lines and columns from 1.
    const std::uint8_t errorColour = colourScheme.wordClassColours[static_cast<std::size_t>(NodeKind::Error)];
    int line = 0;
    int column = 0;
    // Scans row by row from the left and stops both loops at the first match. If nothing has the
    // error colour, `line` stays 0 and the check below fails, since expected lines start at 1.
    for (int row = 1; row <= 23 && line == 0; ++row)
        for (int col = 1; col <= 59 && line == 0; ++col)
            if (display.cellAt(col, row).attribute == errorColour) {
                line = row;
                column = col;
            }
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(column, c.column);
}

// Columns count every byte, including the \xFA marks: in `\xFA#GO q` the `q` is the sixth. An
// error at the end of a line lies one past its last character, so `#GO` gives column 4.
INSTANTIATE_TEST_SUITE_P(
    WorldCheck, FirstErrorPlace,
    ::testing::Values(
        PlaceCase{"at_the_end_of_the_only_line", "#GO", 1, 4, std::string(kUnexpectedEndOfLineMessage)},
        PlaceCase{"on_a_later_line", "#END\n#GO\n", 2, 4, std::string(kUnexpectedEndOfLineMessage)},
        PlaceCase{"only_the_first_of_two_lines", "\n#GO X\n#GO Y", 2, 5, expectedTokenMessage("direction")},
        PlaceCase{"first_of_two_in_one_statement", "#CHANGE XYZ RED", 1, 9, std::string(kInvalidKindMessage)},
        PlaceCase{"after_indentation_marks", "#IF x\n\xFA#GO q", 2, 6, expectedTokenMessage("direction")},
        PlaceCase{"too_many_tabs", "#END\n\xFA\xFA#GO n", 2, 3, std::string(kTooManyTabsMessage)},
        PlaceCase{"tab_on_the_first_line", "\xFA#GO n", 1, 2, std::string(kFirstLineTabsMessage)}),
    testing_support::CaseName());

TEST(WorldCheck, OffsetsBecomeLinesAndColumnsFromOne) {
    struct Case {
        std::size_t offset;
        int line;
        int column;
    };
    const std::string_view text = "ab\n\ncd";
    for (const Case& c :
         {Case{0, 1, 1}, Case{2, 1, 3}, Case{3, 2, 1}, Case{4, 3, 1}, Case{6, 3, 3}, Case{99, 3, 3}}) {
        const TextPlace at = placeOfOffset(text, c.offset);
        EXPECT_EQ(at.line, c.line) << c.offset;
        EXPECT_EQ(at.column, c.column) << c.offset;
    }
}

}  // namespace
}  // namespace glimmor
