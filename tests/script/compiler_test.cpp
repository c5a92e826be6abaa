/*
 * Checks what the script compiler makes of a text, from single statements to several lines. One
 * table compares the whole tree, written out as a string, so that kinds, positions and texts are
 * checked together; a second looks at the first error alone: its message, its offset and the kind
 * of node it hangs on. The last tests turn to the compile state: compiling stops at the first bad
 * line, a state can be used again, and the token cursor stays inside a list that was cut short.
 */
#include "script/compiler.h"

#include <gtest/gtest.h>

#include "script/diagnostics.h"
#include "script_test_support.h"
#include "support/case_names.h"

namespace glimmor {
namespace {

using namespace testing_script;

// ---- Whole trees: kinds, positions and texts ----

struct TreeCase {
    const char* name;
    std::string text;
    // The tree as describeTree writes it: the kind, an @, the byte offset from the start of the
    // text, the node's own text in quotes where it has one, then its children in brackets.
    std::string tree;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TreeCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.name;
}

class CompilerTree : public testing::TestWithParam<TreeCase> {};

TEST_P(CompilerTree, BuildsTheTree) {
    const Compiled c = compileText(GetParam().text, sampleWorld());
    // One string covers the nesting too, and a failure shows both trees side by side.
    EXPECT_EQ(describeTree(c.root()), GetParam().tree);
}

// The byte 0xFA is one indent. In nested_blocks_close_together the literal is split after it
// because b and c are hexadecimal digits and would otherwise join the escape. The lines of that
// case start at 0, 2, 5 and 9, and a line's block takes the offset of the line's start, tabs
// included, while the word b itself is at 3. An empty line and a line with a tab error both become
// a TextLine holding one space.
const TreeCase kTreeCases[] = {
    {"empty_text", "", "Block@0"},
    {"two_empty_lines", "\n\n", "Block@0(Block@0(TextLine@0' ') Block@1(TextLine@1' '))"},
    {"go_without_direction", "#GO", "Block@0(Block@0(GO@0(Error@3'Unexpected end of line.')))"},
    {"indented_block", "#IF x\n\xFA#GO n\n#END",
     "Block@0(Block@0(IF@0(Condition@4(Sum@4(Term@4(Factor@4(WordArg@4'x'))))))"
     " Block@6(Block@6(GO@7(Direction@11(NORTH@11)))) Block@13(END@13))"},
    {"nested_blocks_close_together",
     "a\n\xFA"
     "b\n\xFA\xFA"
     "c\nd",
     "Block@0(Block@0(TextLine@0(WordArg@0'a')) Block@2(Block@2(TextLine@3(WordArg@3'b'))"
     " Block@5(Block@5(TextLine@7(WordArg@7'c')))) Block@9(TextLine@9(WordArg@9'd')))"},
    {"indent_only_line_is_empty", "a\n\xFA",
     "Block@0(Block@0(TextLine@0(WordArg@0'a')) Block@2(Block@2(TextLine@2' ')))"},
    {"markers", "@Guard\n:loop\n'note\n!a;Go\n$Hi\nhello",
     "Block@0(Block@0(ObjectName@0(WordArg@1'Guard')) Block@7(LabelLine@7':'(WordArg@8'loop'))"
     " Block@13(CommentLabel@13'''(WordArg@14'note')) Block@19(MenuItem@19(WordArg@20'a' WordArg@22'Go'))"
     " Block@25(TextLine@25(WordArg@26'Hi')) Block@29(TextLine@29(WordArg@29'hello')))"},
    {"empty_object_name", "@", "Block@0(Block@0(ObjectName@0(WordArg@1)))"},
    {"three_moves", "/n/n?e",
     "Block@0(Block@0(Move@0'/'(Direction@1(NORTH@1)) Move@2'/'(Direction@3(NORTH@3)) "
     "Move@4'?'(Direction@5(EAST@5))))"},
    {"move_then_command", "/n#GO s",
     "Block@0(Block@0(Move@0'/'(Direction@1(NORTH@1)) GO@2(Direction@6(SOUTH@6))))"},
    {"track_mode_recorded_as_stop", "#TRACK HALT song",
     "Block@0(Block@0(TRACK@0(WordArg@7'STOP' WordArg@12'song')))"},
    {"track_loopex_condition", "#TRACK loopex 3 song",
     "Block@0(Block@0(TRACK@0(WordArg@7'loopex' Condition@14(Sum@14(Term@14(Factor@14(WordArg@14'3'))))"
     " WordArg@16'song')))"},
    {"send_with_label", "#SEND obj:label", "Block@0(Block@0(SEND@0(WordArg@6'obj' WordArg@10'label')))"},
    {"send_takes_any_target", "#SEND n", "Block@0(Block@0(SEND@0(WordArg@6'n')))"},
    {"implied_send", "#foo:bar", "Block@0(Block@0(SEND@0(WordArg@1'foo' WordArg@5'bar')))"},
    {"idle_spelt_out_is_the_command", "#idle", "Block@0(Block@0(IDLE@0))"},
    {"hash_without_word", "#", "Block@0(Block@0(Command@0(Error@1'Syntax Error, expected string token.')))"},
    {"two_errors_in_one_statement", "#CHANGE XYZ RED",
     "Block@0(Block@0(CHANGE@0(KindPhrase@8(Error@8'Invalid kind.')"
     " KindPhrase@12(WordArg@12'RED' Error@15'Syntax Error, expected string token.'))))"},
    {"missing_parts_each_reported", "#CHANGE",
     "Block@0(Block@0(CHANGE@0(Error@7'Unexpected end of line.' Error@7'Unexpected end of line.')))"},
    {"later_lines_not_compiled", "\n#GO X\n#GO Y",
     "Block@0(Block@0(TextLine@0' ') Block@1(GO@1(Direction@5(Error@5'Syntax Error, expected direction "
     "token.'))))"},
    {"error_on_last_line_keeps_earlier_lines", "#END\n#GO",
     "Block@0(Block@0(END@0) Block@5(GO@5(Error@8'Unexpected end of line.')))"},
    {"first_line_tabs_on_root", "\xFA#GO n",
     "Block@0(Error@1'Tab Error, first line of code should have no tabs.' Block@0(TextLine@0' '))"},
    {"too_many_tabs_on_current_block", "#END\n\xFA\xFA#GO n",
     "Block@0(Block@0(END@0) Error@7'Tab Error, too many tabs on this line.' Block@5(TextLine@5' '))"},
    {"named_command_call", "#mycmd 1 2",
     "Block@0(Block@0(CommandCall@0(WordArg@1'mycmd' Condition@7(Sum@7(Term@7(Factor@7(WordArg@7'1'))))"
     " Condition@9(Sum@9(Term@9(Factor@9(WordArg@9'2')))))))"},
    {"throw_with_all_parts", "#THROW n RED Key s",
     "Block@0(Block@0(THROW@0(Direction@7(NORTH@7) KindPhrase@9(WordArg@9'RED' WordArg@13'Key')"
     " Direction@17(SOUTH@17))))"},
    {"if_then_follower", "#IF CONTACT THEN #GO n",
     "Block@0(Block@0(IF@0(Condition@4(CONTACT@4)) GO@17(Direction@21(NORTH@21))))"},
};

// GoogleTest needs case names that are unique within a suite and made of letters, digits and
// underscores, so a new row's name should keep to that.
INSTANTIATE_TEST_SUITE_P(Compiler, CompilerTree, testing::ValuesIn(kTreeCases), testing_support::CaseName());

// ---- First error: message, position and the node it hangs on ----

class CompilerErrors : public testing::TestWithParam<ErrorCase> {};

// A row that ends after its text stands for a script that compiles without an error; the longer
// rows add the message, the offset and the node kind.
TEST_P(CompilerErrors, ReportsTheFirstError) {
    expectFirstError(GetParam());
}

using K = NodeKind;
// This string and the next are built at start-up and copied into the table below. Objects in one
// source file are initialised from top to bottom, so both must stay above the table, which would
// otherwise copy strings that do not exist yet.
const std::string kString = expectedTokenMessage("string");
const std::string kEol(kUnexpectedEndOfLineMessage);

// Offsets count from the start of the whole text, not of a line: in the last row #GO starts at 8
// and its error falls at 11, the end of the text. In too_many_tabs the tabs are at 6 and 7, and
// the error is put at 8, on the token after them. IF, TRY and TAKE may have another command behind
// them on the line, while #GO n #GO s fails at 6, where the second command starts. LIGHT takes one
// or three arguments, so with two the missing third is reported at 10.
const ErrorCase kStatementCases[] = {
    {"empty", ""},
    {"text_lines", "hello world\n  indented text\n; hello\n(x)"},
    {"first_line_tabs", "\xFA#GO n", std::string(kFirstLineTabsMessage), 1, K::Block},
    {"first_line_only_tabs", "\xFA", std::string(kFirstLineTabsMessage), 1, K::Block},
    {"too_many_tabs", "#IF x\n\xFA\xFA#GO n", std::string(kTooManyTabsMessage), 8, K::Block},
    {"dedent_several", "#IF x\n\xFA#IF y\n\xFA\xFA#GO n\n#END"},
    {"tab_after_move", "/n\xFA", std::string(kTabsAtLineStartMessage), 2, K::Block},
    {"paren_after_move", "/n(", std::string(kUnexpectedTokenMessage), 2, K::Block},
    {"direction_word_as_statement", "/n n", std::string(kUnexpectedTokenMessage), 3, K::Block},
    {"semicolon_after_if", "#IF x ;", std::string(kUnexpectedTokenMessage), 6, K::Block},
    {"two_commands", "#GO n #GO s", std::string(kOneCommandPerLineMessage), 6, K::Block},
    {"die_then_end", "#DIE #END", std::string(kOneCommandPerLineMessage), 5, K::Block},
    {"if_then_go", "#IF CONTACT THEN #GO n"},
    {"if_bare_go", "#IF CONTACT GO n"},
    {"try_then_shoot", "#TRY n #SHOOT s"},
    {"take_then_go", "#TAKE gems 5 #GO n"},
    {"go_at_line_end", "#GO", kEol, 3, K::Go},
    {"clear_without_word", "#CLEAR", kString, 6, K::Clear},
    {"bind_without_word", "#BIND", kString, 5, K::BecomeOrBind},
    {"become_without_kind", "#BECOME", kEol, 7, K::BecomeOrBind},
    {"implied_send", "#foo"},
    {"implied_send_label", "#foo:bar"},
    {"implied_send_empty_label", "#foo:"},
    {"send_label", "#SEND obj:label"},
    {"send_alone", "#SEND", kEol, 5, K::Send},
    {"hash_alone", "#", kString, 1, K::UnresolvedCommand},
    {"hash_paren", "#(", kString, 1, K::UnresolvedCommand},
    {"track_play", "#TRACK PLAY song"},
    {"track_loop", "#TRACK Loop song"},
    {"track_loopex", "#TRACK LOOPEX 3 song"},
    {"track_loopex_no_condition", "#TRACK LOOPEX", kEol, 13, K::Track},
    {"track_stop_no_name", "#TRACK STOP", kString, 11, K::Track},
    {"track_no_mode", "#TRACK", kString, 6, K::Track},
    {"light_two", "#LIGHT 1 2", kEol, 10, K::Light},
    {"light_one", "#LIGHT 1"},
    {"light_three", "#LIGHT 1 2 3"},
    {"menu_item", "!yes;Yes please"},
    {"menu_without_semicolon", "!yes", expectedTokenMessage(";"), 4, K::MenuItem},
    {"menu_without_label", "!;x", kString, 1, K::MenuItem},
    {"idle_upper", "#IDLE"},
    {"idle_lower", "#idle"},
    {"idle_short_is_no_command", "#i", kString, 1, K::UnresolvedCommand},
    {"north_is_no_command", "#N", kString, 1, K::UnresolvedCommand},
    {"move_alone", "?", kEol, 1, K::Move},
    {"move_bad_direction", "/x", expectedTokenMessage("direction"), 1, K::Direction},
    {"dollar_alone", "$"},
    {"at_alone", "@"},
    {"labels", ":loop\n'comment\n:"},
    {"restore_zap", "#RESTORE a:b\n#ZAP a\n#ZAP a:"},
    {"zap_without_word", "#ZAP", kString, 4, K::Zap},
    {"give_without_amount", "#GIVE gems", kEol, 10, K::Give},
    {"give_without_word", "#GIVE", kString, 5, K::Give},
    {"endgame_forms", "#ENDGAME\n#ENDGAME You win"},
    {"play_without_tune", "#PLAY", kString, 5, K::Play},
    {"board_without_name", "#BOARD", kString, 6, K::Board},
    {"play_board", "#PLAY cde fg\n#BOARD The Cave"},
    {"set_local", "#SET x\n#SET x 5\n#LOCAL a b"},
    {"throw_two_parts", "#THROW n Key"},
    {"throw_without_kind", "#THROW n", kEol, 8, K::Throw},
    {"throw_bad_last_direction", "#THROW n Key x", expectedTokenMessage("direction"), 13, K::Direction},
    {"put_without_kind", "#PUT n", kEol, 6, K::Put},
    {"put_coloured", "#PUT n RED KEY"},
    {"one_argument_commands",
     "#CHAR 65\n#WHILE x\n#WALK s\n#SHOOT s\n#THROWSTAR s\n#CYCLE 3\n#FOCUS a\n#SIDEBAR a"},
    {"plain_commands", "#DIE\n#ELSE\n#END\n#JUMP\n#LOCK\n#RESTART\n#UNLOCK"},
    {"cycle_without_condition", "#CYCLE", kEol, 6, K::Cycle},
    {"bare_word_after_if_is_send", "#IF x foo"},
    {"bare_word_follower_extra", "#IF x foo bar", std::string(kOneCommandPerLineMessage), 10, K::Block},
    {"error_line_after_valid_lines", "#END\n@x\n#GO", kEol, 11, K::Go},
};

INSTANTIATE_TEST_SUITE_P(Statements, CompilerErrors, testing::ValuesIn(kStatementCases),
                         testing_support::CaseName());

TEST(Compiler, StopsAtTheFirstErroneousLine) {
    // Three bad lines give the compiler the chance to go on after the first. One child under the
    // root and an error at 4, the X of the first line, show that the other two left nothing in the
    // tree.
    const Compiled c = compileText("#GO X\n#GO Y\n#GO Z", sampleWorld());
    ASSERT_EQ(c.root().childCount(), 1u);
    const FoundError found = findFirstError(c.root());
    ASSERT_NE(found.error, nullptr);
    EXPECT_EQ(found.error->position, 4u);
}

TEST(Compiler, ReusedStateStartsAfresh) {
    CompileState state;
    // A state that has not compiled anything yet counts as failed, so it cannot be taken for a
    // success.
    EXPECT_TRUE(state.failed);
    EXPECT_TRUE(compileText("#GO", sampleWorld(), state).failed);
    // The failed run before this leaves its flag and cursor in the state, and the new compile must
    // reset both.
    const Compiled ok = compileText("#GO n\n#END", sampleWorld(), state);
    EXPECT_FALSE(ok.failed);
    EXPECT_EQ(ok.root().childCount(), 2u);
    // The text gives seven tokens: the hash, GO, n, the line end, the hash, END and the end of
    // text. The cursor counts from 0, so 6 is the index of the last one.
    EXPECT_EQ(state.next, 6u);  // every token read but the end of text
}

// The compiler reads a token list that lacks its closing EndOfText (or is empty)
// without reading past it.
TEST(Compiler, ToleratesTruncatedTokenLists) {
    std::vector<Token> tokens = tokenizeScript("#GO n\n#IF x");
    // Takes off EndOfText, which leaves seven tokens: three for #GO n, the line end and three for
    // #IF x. The loop then tries the lengths 0 to 7, so the list also breaks off inside a command
    // and between the lines.
    tokens.pop_back();
    for (std::size_t keep = 0; keep <= tokens.size(); ++keep) {
        CompileState state;
        const std::span<const Token> part(tokens.data(), keep);
        const ScriptTree tree = compileScript(part, state, sampleWorld());
        // The tokens after the span are still alive in the vector, so reading too far would not
        // crash; the cursor is what shows it.
        EXPECT_LE(state.next, keep);
    }
    CompileState state;
    // Two tokens are the hash and GO, so the direction is missing. GO starts at 1 and is two bytes
    // long, which puts the error at 3 although there is no end token to take an offset from.
    const ScriptTree tree = compileScript(std::span<const Token>(tokens.data(), 2), state, sampleWorld());
    const FoundError found = findFirstError(tree.root());
    ASSERT_NE(found.error, nullptr);
    EXPECT_EQ(found.error->text, kEol);
    EXPECT_EQ(found.error->position, 3u);  // just after the last token read
}

}  // namespace
}  // namespace glimmor
