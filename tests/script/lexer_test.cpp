/*
 * Checks how a script text is cut into tokens, and that the type, text and offset of a token agree
 * with that text. Most tests write the token list out with describe and compare strings. The lexer
 * can be given a table of byte classes by its caller, so some tests fill the default table with
 * fillScriptCharClasses, change a few entries and pass it in. The others cover very long tokens
 * and the rebuilding of a text from its tokens. Tokens refer to the script text instead of owning
 * a copy, so that text has to outlive them.
 */
#include "script/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.h"

namespace glimmor {
namespace {

using T = TokenType;

// Both kinds of end token carry this fixed text and not bytes from the script, so their offset
// alone tells where they belong.
constexpr std::string_view kEnd = kLineEndText;

// Tokens refer to their text, so the expected ones are made from literals that outlive them.
Token tok(T type, std::string_view text, std::uint32_t position) {
    return Token{type, text, position};
}
// The offset is that of the newline itself, so a lone newline gives a line end at 0.
Token eol(std::uint32_t position) {
    return tok(T::EndOfLine, kEnd, position);
}
// The offset is the length of the text, or the place of a NUL byte that ends it early.
Token eot(std::uint32_t position) {
    return tok(T::EndOfText, kEnd, position);
}

// Turns a list into one string, so that a single comparison covers types, texts, offsets and the
// number of tokens, and a failure shows both lists. Types appear as their enum numbers; these
// shift when TokenType is reordered, but on both sides alike.
std::string describe(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& t : tokens)
        out += std::to_string(static_cast<int>(t.type)) + ":'" + std::string(t.text) + "'@" +
               std::to_string(t.position) + " ";
    return out;
}

struct LexCase {
    const char* name;
    // A std::string can hold the NUL byte of nul_ends_the_text. That row passes the length 6,
    // because a string made from the bare literal would stop at the NUL and the bytes after it
    // would not be tested.
    std::string text;
    std::vector<Token> expected;
};

// Has GoogleTest print the case name for a failed row instead of its raw bytes.
void PrintTo(const LexCase& c, std::ostream* os) {
    *os << c.name;
}

class LexerTable : public testing::TestWithParam<LexCase> {};

TEST_P(LexerTable, GivesTheTokens) {
    const LexCase& c = GetParam();
    // The tokens refer to c.text, which belongs to the test parameter and so lives long enough.
    const std::vector<Token> tokens = tokenizeScript(c.text);
    EXPECT_EQ(describe(tokens), describe(c.expected));
}

// Direction words count as whole words, so norths and rndnx stay plain words, and before a
// carriage return the n of #GO n becomes a two-byte Word at 4 and not NORTH. After the commands
// PLAY, BOARD and ENDGAME and a space, the rest of the line is one word, brackets included; PLAY
// as an argument of GO has no such effect. A semicolon inside a line also takes the rest, and at
// the line end it yields an empty Word: in #GO n; that Word and the line end are both at 6.
const LexCase kLexCases[] = {
    {"empty", "", {eot(0)}},
    {"lone_newline", "\n", {eol(0), eot(1)}},
    {"empty_lines", "a\n\nb", {tok(T::Word, "a", 0), eol(1), eol(2), tok(T::Word, "b", 3), eot(4)}},
    {"text_line", "hello world", {tok(T::Word, "hello world", 0), eot(11)}},
    {"text_line_leading_spaces", "  hello", {tok(T::Word, "  hello", 0), eot(7)}},
    {"semicolon_starts_text_line", "; hello", {tok(T::Word, "; hello", 0), eot(7)}},
    {"paren_starts_text_line", "(x)", {tok(T::Word, "(x)", 0), eot(3)}},
    {"tab_char_is_a_word_char", "\t#x", {tok(T::Word, "\t#x", 0), eot(3)}},
    {"indented_command",
     "\xFA#GO n",
     {tok(T::Indent, "\xFA", 0), tok(T::Hash, "#", 1), tok(T::Word, "GO", 2), tok(T::NORTH, "n", 5), eot(6)}},
    {"indented_text", "\xFAhello", {tok(T::Indent, "\xFA", 0), tok(T::Word, "hello", 1), eot(6)}},
    {"indented_spaces_text", "\xFA  x", {tok(T::Indent, "\xFA", 0), tok(T::Word, "  x", 1), eot(4)}},
    {"indents_only", "\xFA\xFA", {tok(T::Indent, "\xFA", 0), tok(T::Indent, "\xFA", 1), eot(2)}},
    {"play_rest_of_line",
     "#PLAY cdefg abc",
     {tok(T::Hash, "#", 0), tok(T::Word, "PLAY", 1), tok(T::Word, "cdefg abc", 6), eot(15)}},
    {"play_lower_case",
     "#play x",
     {tok(T::Hash, "#", 0), tok(T::Word, "play", 1), tok(T::Word, "x", 6), eot(7)}},
    {"play_then_paren",
     "#PLAY(",
     {tok(T::Hash, "#", 0), tok(T::Word, "PLAY", 1), tok(T::OpenParen, "(", 5), eot(6)}},
    {"play_after_spaced_hash",
     "# PLAY a b",
     {tok(T::Hash, "#", 0), tok(T::Word, "PLAY", 2), tok(T::Word, "a b", 7), eot(10)}},
    {"play_as_argument_is_ordinary",
     "#GO PLAY a b",
     {tok(T::Hash, "#", 0), tok(T::Word, "GO", 1), tok(T::Word, "PLAY", 4), tok(T::Word, "a", 9),
      tok(T::Word, "b", 11), eot(12)}},
    {"board_rest_of_line",
     "#BOARD The Cave",
     {tok(T::Hash, "#", 0), tok(T::Word, "BOARD", 1), tok(T::Word, "The Cave", 7), eot(15)}},
    {"endgame_rest_of_line",
     "#endgame You (win)!",
     {tok(T::Hash, "#", 0), tok(T::Word, "endgame", 1), tok(T::Word, "You (win)!", 9), eot(19)}},
    {"object_name_empty", "@", {tok(T::At, "@", 0), tok(T::Word, "", 1), eot(1)}},
    {"object_name", "@Old Man", {tok(T::At, "@", 0), tok(T::Word, "Old Man", 1), eot(8)}},
    {"marker_at_line_end_gives_empty_word",
     "#GO n;\n:",
     {tok(T::Hash, "#", 0), tok(T::Word, "GO", 1), tok(T::NORTH, "n", 4), tok(T::Semicolon, ";", 5),
      tok(T::Word, "", 6), eol(6), tok(T::Colon, ":", 7), tok(T::Word, "", 8), eot(8)}},
    {"label", ":loop", {tok(T::Colon, ":", 0), tok(T::Word, "loop", 1), eot(5)}},
    {"comment", "'say it", {tok(T::Apostrophe, "'", 0), tok(T::Word, "say it", 1), eot(7)}},
    {"dollar_text", "$Hi (there)", {tok(T::Dollar, "$", 0), tok(T::Word, "Hi (there)", 1), eot(11)}},
    {"menu_item",
     "!go;Go north",
     {tok(T::Bang, "!", 0), tok(T::Word, "go", 1), tok(T::Semicolon, ";", 3), tok(T::Word, "Go north", 4),
      eot(12)}},
    {"moves",
     "/n/e",
     {tok(T::Slash, "/", 0), tok(T::NORTH, "n", 1), tok(T::Slash, "/", 2), tok(T::EAST, "e", 3), eot(4)}},
    {"query_move", "?seek", {tok(T::Query, "?", 0), tok(T::SEEK, "seek", 1), eot(5)}},
    {"glued_relation_is_one_word",
     "#IF x<5",
     {tok(T::Hash, "#", 0), tok(T::Word, "IF", 1), tok(T::Word, "x<5", 4), eot(7)}},
    {"spaced_relation",
     "#IF x < 5",
     {tok(T::Hash, "#", 0), tok(T::Word, "IF", 1), tok(T::Word, "x", 4), tok(T::Word, "<", 6),
      tok(T::Word, "5", 8), eot(9)}},
    {"operators", "#IF (a+b)-c*d/e%f&g|h^i", {tok(T::Hash, "#", 0),       tok(T::Word, "IF", 1),
                                              tok(T::OpenParen, "(", 4),  tok(T::Word, "a", 5),
                                              tok(T::Plus, "+", 6),       tok(T::Word, "b", 7),
                                              tok(T::CloseParen, ")", 8), tok(T::Minus, "-", 9),
                                              tok(T::Word, "c", 10),      tok(T::Star, "*", 11),
                                              tok(T::Word, "d", 12),      tok(T::Slash, "/", 13),
                                              tok(T::EAST, "e", 14),      tok(T::Percent, "%", 15),
                                              tok(T::Word, "f", 16),      tok(T::Ampersand, "&", 17),
                                              tok(T::Word, "g", 18),      tok(T::Bar, "|", 19),
                                              tok(T::Word, "h", 20),      tok(T::Caret, "^", 21),
                                              tok(T::IDLE, "i", 22),      eot(23)}},
    {"send_with_label",
     "#SEND obj:label",
     {tok(T::Hash, "#", 0), tok(T::Word, "SEND", 1), tok(T::Word, "obj", 6), tok(T::Colon, ":", 9),
      tok(T::Word, "label", 10), eot(15)}},
    {"semicolon_inside_line_takes_rest",
     "#GO n;x y",
     {tok(T::Hash, "#", 0), tok(T::Word, "GO", 1), tok(T::NORTH, "n", 4), tok(T::Semicolon, ";", 5),
      tok(T::Word, "x y", 6), eot(9)}},
    {"idle_short_after_hash", "#i", {tok(T::Hash, "#", 0), tok(T::IDLE, "i", 1), eot(2)}},
    {"idle_long_after_hash", "#IDLE", {tok(T::Hash, "#", 0), tok(T::IDLE, "IDLE", 1), eot(5)}},
    {"all_direction_words",
     "#cw ccw rndp opp north s east w seek flow rnd rndns rndne",
     {tok(T::Hash, "#", 0), tok(T::CW, "cw", 1), tok(T::CCW, "ccw", 4), tok(T::RNDP, "rndp", 8),
      tok(T::OPP, "opp", 13), tok(T::NORTH, "north", 17), tok(T::SOUTH, "s", 23), tok(T::EAST, "east", 25),
      tok(T::WEST, "w", 30), tok(T::SEEK, "seek", 32), tok(T::FLOW, "flow", 37), tok(T::RND, "rnd", 42),
      tok(T::RNDNS, "rndns", 46), tok(T::RNDNE, "rndne", 52), eot(57)}},
    {"near_direction_words_are_words",
     "#no norths rndnx",
     {tok(T::Hash, "#", 0), tok(T::Word, "no", 1), tok(T::Word, "norths", 4), tok(T::Word, "rndnx", 11),
      eot(16)}},
    {"carriage_return_sticks_to_word",
     "#GO n\r\n",
     {tok(T::Hash, "#", 0), tok(T::Word, "GO", 1), tok(T::Word, "n\r", 4), eol(6), eot(7)}},
    {"nul_ends_the_text", std::string("#GO\0#x", 6), {tok(T::Hash, "#", 0), tok(T::Word, "GO", 1), eot(3)}},
    {"positions_across_lines",
     "#IF x\n\xFA#PLAY ab cd\n",
     {tok(T::Hash, "#", 0), tok(T::Word, "IF", 1), tok(T::Word, "x", 4), eol(5), tok(T::Indent, "\xFA", 6),
      tok(T::Hash, "#", 7), tok(T::Word, "PLAY", 8), tok(T::Word, "ab cd", 13), eol(18), eot(19)}},
    {"bang_line_keeps_tokenizing",
     "!a b",
     {tok(T::Bang, "!", 0), tok(T::Word, "a", 1), tok(T::Word, "b", 3), eot(4)}},
};

INSTANTIATE_TEST_SUITE_P(Lexer, LexerTable, testing::ValuesIn(kLexCases), testing_support::CaseName());

TEST(Lexer, ClassTableMarksOnlyTheSpecialBytes) {
    ScriptCharClasses classes{};
    // A value the filling function does not use as a class, so a byte it forgets to set stays at
    // -1 and fails the comparison instead of passing by chance.
    classes.fill(-1);
    fillScriptCharClasses(classes);
    // Pairs of byte value and class. Byte 35, the hash, has class 2, for example, byte 10, the
    // newline, has 21, and byte 250 is the indent 0xFA with class 11.
    const std::pair<int, int> special[] = {
        {0, 22}, {10, 21}, {32, 0},  {33, 9},  {35, 2},   {36, 10},  {37, 17}, {38, 18},
        {39, 8}, {40, 12}, {41, 13}, {42, 16}, {43, 14},  {45, 15},  {47, 5},  {58, 6},
        {59, 7}, {63, 4},  {64, 3},  {94, 20}, {124, 19}, {250, 11},
    };
    ScriptCharClasses expected{};
    // Class 1 is that of word characters, which covers the bytes that are not in the list above.
    expected.fill(1);
    for (auto [byte, cls] : special) expected[static_cast<std::size_t>(byte)] = cls;
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(classes[static_cast<std::size_t>(b)], expected[static_cast<std::size_t>(b)]) << b;
}

// A caller's table may give the newline any class, even that of word characters or
// spaces; lines still end at every newline, inside a word or a run of spaces too.
TEST(Lexer, NewlineEndsTheLineWhateverItsClass) {
    // In the default table 0 is the class of the space, 1 that of word characters and 2 that of
    // the hash; 30 belongs to no byte there.
    for (const int newlineClass : {0, 1, 2, 30}) {
        ScriptCharClasses classes{};
        fillScriptCharClasses(classes);
        classes[static_cast<unsigned char>('\n')] = newlineClass;
        // The first newline, at 6, touches the word ab, and the second, at 11, follows two spaces.
        // With class 1 or 0 a lexer going by class alone would run on into the next line at these
        // places.
        const std::vector<Token> tokens = tokenizeScript(classes, "#GO ab\n#x  \n#y");
        EXPECT_EQ(describe(tokens),
                  describe({tok(T::Hash, "#", 0), tok(T::Word, "GO", 1), tok(T::Word, "ab", 4), eol(6),
                            tok(T::Hash, "#", 7), tok(T::Word, "x", 8), eol(11), tok(T::Hash, "#", 12),
                            tok(T::Word, "y", 13), eot(14)}))
            << "newline class " << newlineClass;
    }
}

// Classes outside those the lexer knows, from a caller's own table, make word characters
// that start and continue words like any other.
TEST(Lexer, UnknownClassesAreWordCharacters) {
    ScriptCharClasses classes{};
    fillScriptCharClasses(classes);
    // The cast keeps the index between 0 and 255, since a plain char may be signed and bytes from
    // 0x80 up would then give a negative index.
    classes[static_cast<unsigned char>('q')] = 40;
    classes[static_cast<unsigned char>('z')] = -3;
    // A class may have the same number as a token type; k must still be read as part of a word and
    // not end the text.
    classes[static_cast<unsigned char>('k')] = static_cast<int>(T::EndOfText);
    // The altered letters stand inside a word, at 2 to 4, and also begin one: q at 6 after a
    // space, and z at 8 as the first byte of a line.
    const std::vector<Token> tokens = tokenizeScript(classes, "#aqzk q\nz");
    EXPECT_EQ(describe(tokens), describe({tok(T::Hash, "#", 0), tok(T::Word, "aqzk", 1), tok(T::Word, "q", 6),
                                          eol(7), tok(T::Word, "z", 8), eot(9)}));
}

// A text line far beyond any fixed work buffer keeps its whole text, and the tokens
// after it keep their true offsets.
TEST(Lexer, LongTokensKeepTextAndPositions) {
    const std::string longLine(5000, 'x');
    // The name of 70000 bytes is longer than 65535, so a length or offset kept in 16 bits would
    // wrap and give wrong values for the tokens checked below.
    const std::string text = longLine + "\n#GO n\n@" + std::string(70000, 'y') + "\n#END";
    const std::vector<Token> tokens = tokenizeScript(text);
    // Stops the test when the count is off, because the checks below index up to tokens[11].
    ASSERT_EQ(tokens.size(), 12u);
    EXPECT_EQ(tokens[0].text, longLine);
    EXPECT_EQ(tokens[1].position, 5000u);
    EXPECT_EQ(tokens[4].type, T::NORTH);
    // The long line takes 0 to 4999 and its newline 5000, so the hash is at 5001, GO at 5002 and n
    // at 5005.
    EXPECT_EQ(tokens[4].position, 5005u);
    EXPECT_EQ(tokens[7].text.size(), 70000u);
    EXPECT_EQ(tokens[7].position, 5008u);
    EXPECT_EQ(tokens[10].text, "END");
    // The 2 steps over the newline after the name and the hash before END, which gives 75010.
    EXPECT_EQ(tokens[10].position, 5008u + 70000u + 2u);
    EXPECT_EQ(tokens[11].position, text.size());
}

// What the code editor relies on to draw: every token except the line ends is exactly
// the text at its position, and only spaces lie between tokens.
TEST(Lexer, TokensReproduceTheText) {
    const std::string text =
        "@Guard\n#IF x<5 THEN #GO n\n\xFA#PLAY t+c\n:loop\n!a;Go (on)\n/n?s\n#SEND a:b\n$done\n'x\n  text";
    const std::vector<Token> tokens = tokenizeScript(text);
    // Starts out as spaces, so a byte other than a space that no token covers stays wrong and
    // fails the final comparison. Spaces between tokens need no token of their own.
    std::string rebuilt(text.size(), ' ');
    for (const Token& t : tokens) {
        // A line end carries kLineEndText and not the newline, so its text cannot be copied back;
        // the newline is checked in the source and written by hand.
        if (t.type == T::EndOfLine) {
            ASSERT_EQ(text[t.position], '\n');
            rebuilt[t.position] = '\n';
        } else if (t.type != T::EndOfText) {
            // Must hold before the replace, which throws when the offset lies past the end and
            // would lengthen the string when a token runs over it.
            ASSERT_LE(t.position + t.text.size(), text.size());
            rebuilt.replace(t.position, t.text.size(), t.text);
        }
    }
    EXPECT_EQ(rebuilt, text);
    // The loop passes over EndOfText without a check, so its place at the end of the list is
    // tested here.
    EXPECT_EQ(tokens.back().type, T::EndOfText);
}

}  // namespace
}  // namespace glimmor
