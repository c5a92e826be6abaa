/*
 * Checks the controls that edit a bound number and the cells that show a glyph byte, each placed
 * in a real dialog. Keys are put in without running until idle, and the tests then run an exact
 * number of frames, because an arrow acts within one frame while ENTER needs two. The bound values
 * belong to the tests and are read directly, whereas the painted result is read from the dialog's
 * panel, one column and two rows inside its corner. The fixture in the middle links both kinds: a
 * choice calls back, the callback sets a byte, and the cell beside it has to follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "support/case_names.h"
#include "ui/ui_harness.h"
#include "ui/widgets/choice_field.h"
#include "ui/widgets/glyph_cell.h"
#include "ui/widgets/label.h"
#include "ui/widgets/number_field.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {
namespace {

using testing_ui::Harness;

// One key pressed once: the bound value before it and the value expected after it, for a field
// with the maximum 255.
struct NumberCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    int start;
    int scancode;
    int expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in a failure
// instead of the bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class NumberFieldKeys : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFieldKeys, ChangeTheBoundValueInRange) {
    const NumberCase c = GetParam();
    Harness h;
    int value = c.start;
    auto dialog = std::make_unique<Dialog>("Number");
    dialog->addItem(std::make_unique<NumberField>(255, 8, IntValue::bind(value)));
    h.open(std::move(dialog));
    h.frames(1);
    // ENTER comes with its character, the other keys of the table have none and pass 0.
    h.display.pressKey(c.scancode, c.scancode == key::Enter ? '\r' : 0);
    // For the other keys the second frame must change nothing: RIGHT on 7 gives 8, not 9.
    h.frames(2);  // ENTER activates in one frame and adds one in the next
    EXPECT_EQ(value, c.expected);
}

// Steps are cut at both ends: PgUp on 250 gives 255, and PgDn on 5 gives 0 rather than -5. The
// last row starts outside the range, where LEFT takes one, 300 to 299, instead of jumping to 255.
INSTANTIATE_TEST_SUITE_P(Table, NumberFieldKeys,
                         ::testing::Values(NumberCase{"PgUp_stops_at_the_maximum", 250, key::PgUp, 255},
                                           NumberCase{"PgDn_stops_at_zero", 5, key::PgDn, 0},
                                           NumberCase{"PgDn_takes_ten", 20, key::PgDn, 10},
                                           NumberCase{"Right_stays_at_the_maximum", 255, key::Right, 255},
                                           NumberCase{"Left_stays_at_zero", 0, key::Left, 0},
                                           NumberCase{"Right_adds_one", 7, key::Right, 8},
                                           NumberCase{"Left_takes_one", 7, key::Left, 6},
                                           NumberCase{"Enter_stays_at_the_maximum", 255, key::Enter, 255},
                                           NumberCase{"Enter_adds_one", 3, key::Enter, 4},
                                           NumberCase{"Left_from_past_the_maximum", 300, key::Left, 299}),
                         testing_support::CaseName());

TEST(NumberField, ShowsValueSlashMaximumInTheSelectedColours) {
    Harness h;
    int value = 7;
    auto dialog = std::make_unique<Dialog>("Number");
    // Both fields are bound to the same int and differ in their maximum, so one value is painted
    // as 7/255 and as 7/9.
    dialog->addItem(std::make_unique<NumberField>(255, 8, IntValue::bind(value)));
    dialog->newLine();
    dialog->addItem(std::make_unique<NumberField>(9, 8, IntValue::bind(value)));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    const int left = d->x + 1;
    const int top = d->y + 2;
    EXPECT_EQ(h.display.textAt(left, top, 8), "7/255   ");
    EXPECT_EQ(h.display.cellAt(left, top).attribute, colourScheme.fieldActive);
    // The slash is the second cell because 7 has one digit. It has a colour of its own only in the
    // selected field; in the idle one below it is painted like the digits.
    EXPECT_EQ(h.display.cellAt(left + 1, top).attribute, colourScheme.fieldSeparatorActive);
    EXPECT_EQ(h.display.textAt(left, top + 2, 8), "7/9     ");
    EXPECT_EQ(h.display.cellAt(left + 1, top + 2).attribute, colourScheme.fieldIdle);
    // After ENTER the dialog takes the keys again: DOWN selects the second field.
    h.queueEnter();
    h.frames(2);
    h.queueKey(key::Down);
    h.queueKey(key::Right);
    h.frames(2);
    // ENTER made 8 of the 7 through the first field, and RIGHT made 9 of it through the second,
    // which is that field's maximum.
    EXPECT_EQ(value, 9);
    EXPECT_EQ(h.display.textAt(left, top + 2, 4), "9/9 ");
    EXPECT_EQ(h.display.cellAt(left, top).attribute, colourScheme.fieldIdle);
}

// A choice field telling its changes to a callback that sets a glyph byte, beside a
// live glyph cell showing that byte: what follows a choice redraws with the panel.
class FollowingChoice : public ::testing::Test {
protected:
    // Indexed by the chosen value, so the order must match the names added in open(). Nothing
    // checks the index: it has to be 0 to 3.
    static constexpr std::uint8_t kGlyphs[] = {'N', 'S', 'E', 'W'};

    void open(int start) {
        value = start;
        auto dialog = std::make_unique<Dialog>("Direction");
        // Runs with the new value during the key's frame. Setting the byte here is enough for the
        // cell to show it in that same frame, since the panel redraws after the change.
        auto field = std::make_unique<ChoiceField>(6, IntValue::bind(value), [this](int chosen) {
            told.push_back(chosen);
            glyph = kGlyphs[chosen];
        });
        for (const char* name : {"North", "South", "East", "West"}) field->addChoice(name);
        dialog->addItem(std::move(field));
        dialog->addItem(std::make_unique<LiveGlyphCell>(&glyph, 0x1e, 0));
        d = h.open(std::move(dialog));
        h.frames(1);
    }
    std::string name() { return h.display.textAt(d->x + 1, d->y + 2, 6); }
    // The field fills columns 1 to 6 of the dialog and one blank follows, which puts the glyph
    // cell at 8.
    std::uint8_t shownGlyph() { return h.display.cellAt(d->x + 8, d->y + 2).character; }

    Harness h;
    int value = 0;
    std::uint8_t glyph = '?';
    std::vector<int> told;
    Dialog* d = nullptr;
};

TEST_F(FollowingChoice, RightTellsTheNewValueAndTheGlyphCellFollows) {
    open(0);
    EXPECT_EQ(name(), "North ");
    h.queueKey(key::Right);
    h.frames(1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(told, (std::vector<int>{1}));
    EXPECT_EQ(name(), "South ");
    EXPECT_EQ(shownGlyph(), 'S') << "the glyph cell redraws with the panel";
}

TEST_F(FollowingChoice, EnterStepsForwardAndIsToldEvenOnTheLastChoice) {
    open(2);
    h.queueEnter();
    h.frames(2);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(shownGlyph(), 'W');
    // There is no fourth step, yet the callback hears 3 a second time. The arrows behave
    // differently at the ends and stay silent.
    h.queueEnter();
    h.frames(2);
    EXPECT_EQ(value, 3) << "ENTER on the last choice stays there";
    EXPECT_EQ(told, (std::vector<int>{3, 3}));
}

TEST_F(FollowingChoice, LeftAndRightStopAtTheEndsWithoutTelling) {
    open(0);
    // With four names the first three presses give 1, 2 and 3, and the fourth is refused.
    for (int i = 0; i < 4; ++i) {
        h.queueKey(key::Right);
        h.frames(1);
    }
    EXPECT_EQ(value, 3) << "RIGHT stops at the last choice";
    h.queueKey(key::Left);
    h.frames(1);
    EXPECT_EQ(shownGlyph(), 'E');
    for (int i = 0; i < 3; ++i) {
        h.queueKey(key::Left);
        h.frames(1);
    }
    EXPECT_EQ(value, 0) << "LEFT stops at the first choice";
    // Eight keys make six entries: the fourth RIGHT and the last LEFT changed nothing and were not
    // told.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 2, 1, 0}));
}

TEST(ChoiceField, ValueWithoutANameShowsAnEmptyField) {
    Harness h;
    // Only 0 and 1 have names. The field must stay blank for 5, and LEFT goes to 4 rather than
    // straight to the last name.
    int value = 5;
    auto dialog = std::make_unique<Dialog>("Choice");
    auto field = std::make_unique<ChoiceField>(6, IntValue::bind(value));
    field->addChoice("Off");
    field->addChoice("On");
    dialog->addItem(std::move(field));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    EXPECT_EQ(h.display.textAt(d->x + 1, d->y + 2, 6), "      ");
    h.queueKey(key::Left);
    h.frames(1);
    EXPECT_EQ(value, 4) << "out of range values come back one step at a time";
}

TEST(GlyphCells, DrawWithTheirOwnCharsetSlot) {
    Harness h;
    std::uint8_t glyph = 65;
    auto dialog = std::make_unique<Dialog>("Glyphs");
    dialog->addItem(std::make_unique<GlyphCell>(2, 0x1e, 1));
    dialog->addItem(std::make_unique<LiveGlyphCell>(&glyph, 0x4f, 1));
    Dialog* d = h.open(std::move(dialog));
    h.frames(1);
    const Cell fixed = h.display.cellAt(d->x + 1, d->y + 2);
    EXPECT_EQ(fixed, (Cell{2, 0x1e, 1}));
    EXPECT_EQ(h.display.cellAt(d->x + 3, d->y + 2), (Cell{65, 0x4f, 1}));
    // Changing the byte alone paints nothing, even though a frame runs.
    glyph = 66;
    h.frames(1);
    EXPECT_EQ(h.display.cellAt(d->x + 3, d->y + 2).character, 65)
        << "a live cell reads its byte on messages only";
    // The message goes to the panel and reaches the cell through it, which then reads 66.
    d->panel().post(MessageType::Redraw, true);
    h.frames(1);
    EXPECT_EQ(h.display.cellAt(d->x + 3, d->y + 2).character, 66);
}

}  // namespace
}  // namespace glimmor
