/*
 * Checks how the script compiler reads conditions and the kinds and directions used with them.
 * ErrorCase rows look at the first error of a script, ShapeCase rows at the subtree under an IF
 * that compiles, and two single tests at what is left of a tree when an argument fails. Condition,
 * Sum, Term and Factor nest in that order, and a Factor can hold a whole Condition again, for
 * example through a call or a negation. Because of that recursion the last tests feed very deep
 * input, which kMaxConditionDepth has to bound.
 */
#include <gtest/gtest.h>

#include "script/diagnostics.h"
#include "script_test_support.h"
#include "support/case_names.h"

namespace glimmor {
namespace {

using namespace testing_script;
using K = NodeKind;

// Tests on this class run under the suite name Conditions/Conditions. The plain TEST(Conditions,
// ...) cases further down form the suite Conditions and do not use the class, so a filter for one
// suite leaves out the other.
class Conditions : public testing::TestWithParam<ErrorCase> {};

TEST_P(Conditions, ReportTheFirstError) {
    expectFirstError(GetParam());
}

// The table below copies these strings while it is initialised, so they have to be defined above
// it.
const std::string kEol(kUnexpectedEndOfLineMessage);
const std::string kParen = expectedTokenMessage(")");
const std::string kDirection = expectedTokenMessage("direction");

// The node kind in a row shows which level gave up. In #IF x + * the Sum finds no operand and
// reports the star at 8; in #IF x * + the Term reports the plus at 8; an unclosed bracket is
// reported by the Factor. ALIGNED is a complete condition, so in #IF ALIGNED AND CONTACT the word
// AND is taken as the statement behind the IF, and CONTACT at 16 is one too many. PURPLE is a
// colour and needs a kind after it, while GREEN is not one and fails as a kind name at 8.
const ErrorCase kConditionCases[] = {
    {"operand", "#IF x"},
    {"equals", "#IF x EQUALS 5"},
    {"not_equals", "#IF x not equals 5"},
    {"relations_chain", "#IF x < 5 < 7"},
    {"all_relations", "#IF a <= b >= c > d EQUALS z"},
    {"not_without_equals", "#IF x NOT 5", std::string(kBadNotMessage), 10, K::Condition},
    {"not_at_line_end", "#IF x NOT", kEol, 9, K::Condition},
    {"relation_at_line_end", "#IF x <", kEol, 7, K::Condition},
    {"direction_is_no_operand", "#IF N", std::string(kBadArticleMessage), 4, K::Sum},
    {"bad_article", "#IF x + *", std::string(kBadArticleMessage), 8, K::Sum},
    {"bad_term", "#IF x * +", std::string(kBadTermMessage), 8, K::Term},
    {"sum_at_line_end", "#IF x +", kEol, 7, K::Sum},
    {"term_at_line_end", "#IF x %", kEol, 7, K::Term},
    {"arithmetic", "#IF (a+b)*c/d%f&g|h^j-k"},
    {"open_paren", "#IF (x", kParen, 6, K::Factor},
    {"paren_at_line_end", "#IF (", kEol, 5, K::Factor},
    {"call_two_arguments", "#IF f(1 2)"},
    {"call_no_arguments", "#IF f()"},
    {"call_nested", "#IF f(g(x) (1+2) -3)"},
    {"call_at_line_end", "#IF f(", kEol, 6, K::Factor},
    {"call_unclosed", "#IF f(1", kParen, 7, K::Factor},
    {"call_bad_argument_stops", "#IF f(1 * ) 2", std::string(kBadTermMessage), 10, K::Term},
    {"negation", "#IF -x"},
    {"negation_at_line_end", "#IF -", kEol, 5, K::Factor},
    {"and_prefix", "#IF AND CONTACT"},
    {"or_at_line_end", "#IF x + OR", kEol, 10, K::Factor},
    {"aligned_and_contact", "#IF ALIGNED AND CONTACT", std::string(kOneCommandPerLineMessage), 16, K::Block},
    {"any_coloured_kind", "#IF ANY RED KEY"},
    {"any_background_colour", "#IF ANY ONBLUE white Ammo"},
    {"any_at_line_end", "#IF ANY", kEol, 7, K::Condition},
    {"any_unknown_kind", "#IF ANY Nothing", std::string(kInvalidKindMessage), 8, K::KindPhrase},
    {"any_not_a_word", "#IF ANY (", expectedTokenMessage("kind"), 8, K::KindPhrase},
    {"look", "#IF LOOK 1 2 Key"},
    {"look_without_kind", "#IF LOOK 1 2", kEol, 12, K::Condition},
    {"match", "#IF MATCH cw n Key"},
    {"match_without_kind", "#IF MATCH n", kEol, 11, K::Condition},
    {"blocked", "#IF BLOCKED rndp rndne"},
    {"blocked_at_line_end", "#IF blocked", kEol, 11, K::Condition},
    {"aligndir_spellings", "#IF ALIGNDIR s\n#IF ALLIGNDIR seek\n#IF ALLIGNED\n#IF aligned"},
    {"light_keywords", "#IF INLIGHT\n#IF INDIM\n#IF INDARK\n#IF CONTACT"},
    {"not_keyword", "#IF NOT CONTACT"},
    {"not_keyword_at_line_end", "#IF NOT", kEol, 7, K::Condition},
    {"keyword_then_relation", "#IF NOT CONTACT EQUALS 1"},
    {"become_colour_only", "#BECOME PURPLE", expectedTokenMessage("string"), 14, K::KindPhrase},
    {"become_green_is_no_colour", "#BECOME GREEN", std::string(kInvalidKindMessage), 8, K::KindPhrase},
    {"become_kind_any_case", "#become bear"},
    {"go_modifier_alone", "#GO CW", kDirection, 6, K::Direction},
    {"go_modifier_direction", "#GO CW N"},
    {"go_modifier_modifier", "#GO CW CW"},
    {"go_opp_seek", "#GO OPP SEEK"},
    {"go_not_a_direction", "#GO X", kDirection, 4, K::Direction},
    {"close_paren_left_over", "#IF x )", std::string(kUnexpectedTokenMessage), 6, K::Block},
};

INSTANTIATE_TEST_SUITE_P(Conditions, Conditions, testing::ValuesIn(kConditionCases),
                         testing_support::CaseName());

struct ShapeCase {
    const char* name;
    std::string text;
    std::string condition;  // the IF's condition subtree
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ConditionShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ConditionShape, BuildsTheTree) {
    const Compiled c = compileText(GetParam().text, sampleWorld());
    // A failed compile may lack the path looked up next, so the test ends here and prints the tree
    // it got.
    ASSERT_FALSE(c.failed) << describeTree(c.root());
    // Child 0 of the root is the first line's block, its child 0 is the IF, and the IF's child 0
    // is the condition.
    const ScriptNode* condition = nodeAt(c.root(), {0, 0, 0});
    ASSERT_NE(condition, nullptr) << describeTree(c.root());
    EXPECT_EQ(describeTree(*condition), GetParam().condition);
}

// The lexer splits words at a minus but not at a less-than sign: x-1 gives the same nodes as x - 1
// apart from the offsets, while x<1 is one word and so a single operand. In #IF x NOT EQUALS 5 the
// marker EQUALS stands at 6, the offset of NOT, and NOTEQUALS at 10, the offset of EQUALS; the two
// together are one relation. The arguments of a call are siblings of the Call node, not its
// children.
const ShapeCase kShapeCases[] = {
    {"glued_minus_is_a_sum", "#IF x-1",
     "Condition@4(Sum@4(Term@4(Factor@4(WordArg@4'x')) -@5 Term@6(Factor@6(WordArg@6'1'))))"},
    {"spaced_minus_is_the_same_sum", "#IF x - 1",
     "Condition@4(Sum@4(Term@4(Factor@4(WordArg@4'x')) -@6 Term@8(Factor@8(WordArg@8'1'))))"},
    {"glued_relation_is_one_operand", "#IF x<1", "Condition@4(Sum@4(Term@4(Factor@4(WordArg@4'x<1'))))"},
    {"spaced_relation_compares", "#IF x < 1",
     "Condition@4(Sum@4(Term@4(Factor@4(WordArg@4'x'))) <@6 Sum@8(Term@8(Factor@8(WordArg@8'1'))))"},
    {"not_equals_marks_both_words", "#IF x NOT EQUALS 5",
     "Condition@4(Sum@4(Term@4(Factor@4(WordArg@4'x'))) EQUALS@6 NOTEQUALS@10 "
     "Sum@17(Term@17(Factor@17(WordArg@17'5'))))"},
    {"term_binds_tighter", "#IF a+b*c",
     "Condition@4(Sum@4(Term@4(Factor@4(WordArg@4'a')) +@5 Term@6(Factor@6(WordArg@6'b') *@7 "
     "Factor@8(WordArg@8'c'))))"},
    {"call_arguments_beside_call", "#IF f(1 2)",
     "Condition@4(Sum@4(Term@4(Factor@4(Call@4'f' Condition@6(Sum@6(Term@6(Factor@6(WordArg@6'1'))))"
     " Condition@8(Sum@8(Term@8(Factor@8(WordArg@8'2'))))))))"},
    {"negation_takes_a_condition", "#IF -x",
     "Condition@4(Sum@4(Term@4(Factor@4(Negation@4 Condition@5(Sum@5(Term@5(Factor@5(WordArg@5'x'))))))))"},
    {"and_takes_a_condition", "#IF AND CONTACT",
     "Condition@4(Sum@4(Term@4(Factor@4(AND@4 Condition@8(CONTACT@8)))))"},
    {"look_arguments", "#IF LOOK 1 2 Key",
     "Condition@4(LOOK@4(Condition@9(Sum@9(Term@9(Factor@9(WordArg@9'1'))))"
     " Condition@11(Sum@11(Term@11(Factor@11(WordArg@11'2')))) KindPhrase@13(WordArg@13'Key')))"},
    {"match_direction_kind", "#IF MATCH cw n RED Key",
     "Condition@4(MATCH@4(Direction@10(CW@10 NORTH@13) KindPhrase@15(WordArg@15'RED' WordArg@19'Key')))"},
};

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionShape, testing::ValuesIn(kShapeCases),
                         testing_support::CaseName());

TEST(Conditions, DiscardTheKeywordWhoseArgumentIsMissing) {
    // The direction at 10 is read, then the kind is missing at 11. MATCH is taken out again
    // together with its direction, and the condition keeps just the error.
    const Compiled c = compileText("#IF MATCH n", sampleWorld());
    EXPECT_EQ(describeTree(c.root()),
              "Block@0(Block@0(IF@0(Condition@4(Error@11'Unexpected end of line.'))))");
}

TEST(Conditions, CommandCallStopsAtItsFirstBadArgument) {
    // The word n is a direction and no operand, so the first argument fails at 7, and the
    // arguments 1 and 2 leave no nodes behind.
    const Compiled c = compileText("#mycmd n 1 2", sampleWorld());
    const ScriptNode* call = nodeAt(c.root(), {0, 0});
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(describeTree(*call),
              "CommandCall@0(WordArg@1'mycmd' Condition@7(Sum@7(Error@7'Syntax Error, bad article.')))");
}

// Hostile nesting stops at a fixed depth with its own error instead of exhausting the stack.
struct DeepCase {
    const char* name;
    // Word openers end in a space so that repeated copies stay separate words. The length, space
    // included, also enters the expected offset.
    std::string opener;
};

void PrintTo(const DeepCase& c, std::ostream* os) {
    *os << c.name;
}

class DeepNesting : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepNesting, StopsAtTheDepthLimit) {
    std::string text = "#IF ";
    // No closing brackets follow, which does not matter because the depth error has to come long
    // before the x.
    for (int i = 0; i < 100000; ++i) text += GetParam().opener;
    text += "x";
    const Compiled c = compileText(text, sampleWorld());
    const FoundError found = findFirstError(c.root());
    ASSERT_NE(found.error, nullptr);
    // The offset checked next is where the first refused condition would start. With a limit of 3,
    // for instance, the third bracket, at 6, would open depth 4, refused at 4 + 3 * 1 = 7; with
    // the opener f( it would be 4 + 3 * 2 = 10.
    EXPECT_EQ(found.error->text, kNestedTooDeeplyMessage);
    // The IF's condition is depth 1; each opener opens one more.
    EXPECT_EQ(found.error->position, 4 + kMaxConditionDepth * GetParam().opener.size());
}

// These openers are separate ways into a nested condition, so a new construct that nests one
// belongs here too.
INSTANTIATE_TEST_SUITE_P(Conditions, DeepNesting,
                         testing::Values(DeepCase{"parens", "("}, DeepCase{"calls", "f("},
                                         DeepCase{"nots", "NOT "}, DeepCase{"minus", "-"},
                                         DeepCase{"ands", "AND "}),
                         testing_support::CaseName());

// A LOOK whose arguments run out is dropped with everything inside it, so the error
// left is the line end's; the point is that the chain ends at all.
TEST(Conditions, DeepLookChainEnds) {
    std::string text = "#IF ";
    for (int i = 0; i < 100000; ++i) text += "LOOK ";
    const Compiled c = compileText(text + "x", sampleWorld());
    EXPECT_TRUE(c.failed);
    // Dropping the LOOK nodes must not take the last error with them, since a failed script needs
    // one to show.
    ASSERT_NE(findFirstError(c.root()).error, nullptr);
}

TEST(Conditions, NestingJustInsideTheLimitIsValid) {
    // The IF's own condition uses up one level, so this many brackets reach the limit exactly and
    // one more passes it. With a limit of 3, ((x)) would be accepted and (((x))) refused.
    const int parens = kMaxConditionDepth - 1;
    const std::string text = "#IF " + std::string(parens, '(') + "x" + std::string(parens, ')');
    EXPECT_FALSE(compileText(text, sampleWorld()).failed);
    const std::string deeper = "#IF " + std::string(parens + 1, '(') + "x" + std::string(parens + 1, ')');
    EXPECT_TRUE(compileText(deeper, sampleWorld()).failed);
}

}  // namespace
}  // namespace glimmor
