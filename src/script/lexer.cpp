#include "script/lexer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "script/words.h"

namespace glimmor {
namespace {

// The space separates tokens and makes none; every other class is the type of the token
// its character makes.
constexpr int kSpaceClass = 0;
constexpr int kWordClass = static_cast<int>(TokenType::Word);

// Every byte is a word character except the space and these.
struct ClassOverride {
    char character;
    TokenType type;
};

constexpr ClassOverride kClassOverrides[] = {
    {'\0', TokenType::EndOfText}, {'\n', TokenType::EndOfLine},  {'!', TokenType::Bang},
    {'#', TokenType::Hash},       {'$', TokenType::Dollar},      {'%', TokenType::Percent},
    {'&', TokenType::Ampersand},  {'\'', TokenType::Apostrophe}, {'(', TokenType::OpenParen},
    {')', TokenType::CloseParen}, {'*', TokenType::Star},        {'+', TokenType::Plus},
    {'-', TokenType::Minus},      {'/', TokenType::Slash},       {':', TokenType::Colon},
    {';', TokenType::Semicolon},  {'?', TokenType::Query},       {'@', TokenType::At},
    {'^', TokenType::Caret},      {'|', TokenType::Bar},         {kIndentMark, TokenType::Indent},
};

struct DirectionWord {
    std::string_view word;
    TokenType type;
};

constexpr DirectionWord kDirectionWords[] = {
    {"CW", TokenType::CW},       {"CCW", TokenType::CCW},     {"RNDP", TokenType::RNDP},
    {"OPP", TokenType::OPP},     {"NORTH", TokenType::NORTH}, {"N", TokenType::NORTH},
    {"SOUTH", TokenType::SOUTH}, {"S", TokenType::SOUTH},     {"EAST", TokenType::EAST},
    {"E", TokenType::EAST},      {"WEST", TokenType::WEST},   {"W", TokenType::WEST},
    {"IDLE", TokenType::IDLE},   {"I", TokenType::IDLE},      {"SEEK", TokenType::SEEK},
    {"FLOW", TokenType::FLOW},   {"RND", TokenType::RND},     {"RNDNS", TokenType::RNDNS},
    {"RNDNE", TokenType::RNDNE},
};

// Direction words are short and start with one of a few letters. Most words of a
// script are neither, and scanning the whole table for each of them took a third of
// the lexing of the largest script, which must fit in a keystroke's frame: a word
// that cannot be a direction skips the scan.
constexpr std::size_t kLongestDirection = [] {
    std::size_t longest = 0;
    for (const DirectionWord& d : kDirectionWords) longest = std::max(longest, d.word.size());
    return longest;
}();
constexpr std::uint32_t kDirectionInitials = [] {
    std::uint32_t letters = 0;
    for (const DirectionWord& d : kDirectionWords) letters |= 1u << (d.word[0] - 'A');
    return letters;
}();

constexpr bool mayBeDirection(std::string_view word) {
    if (word.empty() || word.size() > kLongestDirection) return false;
    const unsigned letter = static_cast<unsigned char>(asciiUpper(word[0])) - 'A';
    return letter < 26 && (kDirectionInitials >> letter & 1u) != 0;
}

// After `#` and one of these words the rest of the line is one token: a tune, a board
// name, the closing text.
constexpr std::string_view kRestOfLineWords[] = {"PLAY", "BOARD", "ENDGAME"};

// Walks the text once, line by line. Lines end at the newline byte and the text at its
// first NUL, whatever classes the caller's table gives them; a class the lexer does not
// know counts as a word character.
class Lexer {
public:
    Lexer(const ScriptCharClasses& classes, std::string_view text, std::vector<Token>& tokens)
        : text_(text.substr(0, text.find('\0'))), tokens_(tokens) {
        for (std::size_t b = 0; b < classes.size(); ++b) {
            const bool known = classes[b] >= kSpaceClass && classes[b] <= static_cast<int>(TokenType::Caret);
            classes_[b] = known ? classes[b] : kWordClass;
        }
        classes_[static_cast<unsigned char>('\n')] = static_cast<int>(TokenType::EndOfLine);
    }

    void run() {
        tokens_.clear();
        while (true) {
            lexLine();
            if (i_ == text_.size()) break;
            emit(TokenType::EndOfLine, kLineEndText, i_);
            ++i_;
        }
        emit(TokenType::EndOfText, kLineEndText, i_);
    }

private:
    int classAt(std::size_t i) const { return classes_[static_cast<unsigned char>(text_[i])]; }

    bool atLineEnd() const { return i_ == text_.size() || text_[i_] == '\n'; }

    void emit(TokenType type, std::string_view text, std::size_t position) {
        tokens_.emplace_back(type, text, static_cast<std::uint32_t>(position));
    }

    void lexLine() {
        // A text line may start here: at the line start, or right after an Indent.
        bool lineStart = true;
        // The latest token of this line made of word characters.
        std::optional<Token> lastWord;
        // A word here follows a `#`, directly or after the command word.
        bool afterHash = false;
        while (!atLineEnd()) {
            const int c = classAt(i_);
            if (lineStart && startsTextLine(c)) return readRestOfLine();
            lineStart = false;
            if (c == kSpaceClass) {
                skipSpaces();
                afterHash = tokenBeforeLastIsHash();
                continue;
            }
            switch (static_cast<TokenType>(c)) {
                case TokenType::Word:
                    if (afterHash && lastWord && lastWord->type == TokenType::Word &&
                        isOneOf(lastWord->text, kRestOfLineWords))
                        return readRestOfLine();
                    lastWord = readWord();
                    afterHash = false;
                    break;
                case TokenType::Hash:
                    readSingle();
                    afterHash = true;
                    break;
                case TokenType::At:
                case TokenType::Colon:
                case TokenType::Semicolon:
                case TokenType::Apostrophe:
                case TokenType::Dollar:
                    // What follows is a name, a label or free text.
                    readSingle();
                    return readRestOfLine();
                case TokenType::Indent:
                    readSingle();
                    lineStart = true;
                    afterHash = false;
                    break;
                default:  // `!`, `?`, `/` and the operators
                    readSingle();
                    afterHash = false;
                    break;
            }
        }
    }

    // Space, a word character, `;` or an operator at the start of a line.
    static bool startsTextLine(int c) {
        return c == kSpaceClass || c == kWordClass || c == static_cast<int>(TokenType::Semicolon) ||
               (c >= static_cast<int>(TokenType::OpenParen) && c <= static_cast<int>(TokenType::Caret));
    }

    // The maximal run of word characters, as a direction token when it is a direction word.
    Token readWord() {
        const std::size_t from = i_;
        while (i_ < text_.size() && classAt(i_) == kWordClass) ++i_;
        const std::string_view word = text_.substr(from, i_ - from);
        const DirectionWord* direction = mayBeDirection(word) ? findWord(kDirectionWords, word) : nullptr;
        const Token token(direction ? direction->type : TokenType::Word, word,
                          static_cast<std::uint32_t>(from));
        tokens_.push_back(token);
        return token;
    }

    void readSingle() {
        emit(static_cast<TokenType>(classAt(i_)), text_.substr(i_, 1), i_);
        ++i_;
    }

    void skipSpaces() {
        while (i_ < text_.size() && classAt(i_) == kSpaceClass) ++i_;
    }

    // Everything up to the line end as one Word, empty when the line ends here.
    void readRestOfLine() {
        const std::size_t from = i_;
        i_ = std::min(text_.find('\n', from), text_.size());
        emit(TokenType::Word, text_.substr(from, i_ - from), from);
    }

    // A line's first token follows the previous line's EndOfLine, never a `#`.
    bool tokenBeforeLastIsHash() const {
        return tokens_.size() >= 2 && tokens_[tokens_.size() - 2].type == TokenType::Hash;
    }

    // The caller's classes as described above.
    ScriptCharClasses classes_;
    const std::string_view text_;
    std::vector<Token>& tokens_;
    std::size_t i_ = 0;
};

}  // namespace

void fillScriptCharClasses(ScriptCharClasses& classes) {
    classes.fill(kWordClass);
    classes[static_cast<unsigned char>(' ')] = kSpaceClass;
    for (const ClassOverride& o : kClassOverrides)
        classes[static_cast<unsigned char>(o.character)] = static_cast<int>(o.type);
}

const ScriptCharClasses& scriptCharClasses() {
    static const ScriptCharClasses table = [] {
        ScriptCharClasses t{};
        fillScriptCharClasses(t);
        return t;
    }();
    return table;
}

void tokenizeScript(const ScriptCharClasses& classes, std::string_view text, std::vector<Token>& tokens) {
    Lexer(classes, text, tokens).run();
}

std::vector<Token> tokenizeScript(const ScriptCharClasses& classes, std::string_view text) {
    std::vector<Token> tokens;
    tokenizeScript(classes, text, tokens);
    return tokens;
}

}  // namespace glimmor
