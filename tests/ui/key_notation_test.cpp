/*
 * Checks how a written key such as Alt+B or Ctrl+Z becomes a KeyStep, and how that step is spelled
 * as an xdotool line. The parameterised test takes one table row at a time through parseKeys and
 * then xdotoolLine. Two plain tests cover what a single key cannot show: splitting a longer string
 * into steps, and the error text for a word that cannot be read.
 */
#include "support/key_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/key_codes.h"
#include "support/case_names.h"

namespace glimmor::key_notation {
namespace {

struct NotationCase {
    const char* name;
    const char* notation;
    int scancode;
    int character;
    int modifiers;
    const char* xdotool;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is printed as its notation.
void PrintTo(const NotationCase& c, std::ostream* os) {
    *os << c.notation;
}

class OneKey : public ::testing::TestWithParam<NotationCase> {};

TEST_P(OneKey, ReadsAsTheKeyboardWouldSendIt) {
    const NotationCase& c = GetParam();
    std::string error;
    const std::vector<KeyStep> steps = parseKeys(c.notation, &error);
    // These two are assertions because the lines below index steps[0].
    ASSERT_EQ(error, "");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].scancode, c.scancode);
    EXPECT_EQ(steps[0].character, c.character);
    EXPECT_EQ(steps[0].modifiers, c.modifiers);
    EXPECT_EQ(xdotoolLine(steps[0]), c.xdotool);
}

// A Ctrl letter carries its place in the alphabet as its character: Z gives 26 and X gives 24, and
// adding Shift leaves the 24 as it is. Alt+B gives character 0. A capital typed alone has no
// modifier, unlike Shift+c.
INSTANTIATE_TEST_SUITE_P(
    KeyNotation, OneKey,
    ::testing::Values(
        NotationCase{"a_letter_typed", "e", key::E, 'e', 0, "type e"},
        NotationCase{"a_capital_typed", "A", key::A, 'A', 0, "type A"},
        NotationCase{"a_sign_typed", "-", key::Minus, '-', 0, "type -"},
        NotationCase{"Esc", "Esc", key::Esc, 27, 0, "key Escape"},
        NotationCase{"Enter", "Enter", key::Enter, '\r', 0, "key Return"},
        NotationCase{"PgDn", "PgDn", key::PgDn, 0, 0, "key Next"},
        NotationCase{"F12", "F12", key::F12, 0, 0, "key F12"},
        NotationCase{"Alt_letter_types_nothing", "Alt+B", key::B, 0, kAlt, "hold alt b"},
        NotationCase{"Alt_names_the_key_in_either_case", "Alt+b", key::B, 0, kAlt, "hold alt b"},
        NotationCase{"Alt_arrow", "Alt+Down", key::Down, 0, kAlt, "hold alt Down"},
        NotationCase{"Ctrl_letter_is_its_control_character", "Ctrl+Z", key::Z, 26, kCtrl, "hold ctrl z"},
        NotationCase{"Shift_Tab", "Shift+Tab", key::Tab, '\t', kShift, "hold shift Tab"},
        NotationCase{"Shift_letter_types_the_capital", "Shift+c", key::C, 'C', kShift, "hold shift c"},
        NotationCase{"two_modifiers", "Ctrl+Shift+X", key::X, 24, kCtrl | kShift, "hold ctrl+shift x"}),
    testing_support::CaseName());

TEST(KeyNotation, StepsAreSeparatedByBlanksAndQuotedTextIsTypedWhole) {
    const std::vector<KeyStep> steps = parseKeys("e  Alt+W\n\"#GO x\" Enter \"\"");
    ASSERT_EQ(steps.size(), 4u) << "an empty text is no step";
    EXPECT_EQ(steps[0].character, 'e');
    EXPECT_EQ(steps[1].modifiers, kAlt);
    EXPECT_EQ(steps[2].text, "#GO x");
    EXPECT_EQ(xdotoolLine(steps[2]), "type #GO x");
    EXPECT_EQ(steps[3].scancode, key::Enter);
}

TEST(KeyNotation, AWordItCannotReadGivesNoStepsAndSaysWhich) {
    // In the first case "e" is readable, yet the result is still empty: one bad word also drops
    // the steps before it.
    const struct {
        const char* notation;
        const char* error;
    } cases[] = {
        {"e Escape", "no key is named Escape"},
        {"Hyper+A", "no key is named Hyper+A"},
        {"Alt+", "no key is named Alt+"},
        {"Alt+-", "no key is named Alt+-"},
        {"e \"open", "no closing quote after \"open"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(parseKeys(c.notation, &error).empty()) << c.notation;
        EXPECT_EQ(error, c.error) << c.notation;
    }
}

}  // namespace
}  // namespace glimmor::key_notation
