#include "script/lexer.h"

#include <cstdint>

#include "core/name_hash.h"

namespace glimmor {
namespace {

// Classes of the table; the ones that make a token share the token's number.
constexpr int kSpace = 0;
constexpr int kWordChar = 1;
constexpr int kNewline = 21;
constexpr int kEndOfText = 22;

struct ClassOverride {
    unsigned char byte;
    int charClass;
};

constexpr ClassOverride kClassOverrides[] = {
    {0, 22},   {10, 21},  {32, 0},   {33, 9},   {35, 2},  {36, 10}, {37, 17},
    {38, 18},  {39, 8},   {40, 12},  {41, 13},  {42, 16}, {43, 14}, {45, 15},
    {47, 5},   {58, 6},   {59, 7},   {63, 4},   {64, 3},  {94, 20}, {124, 19},
    {250, 11},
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

constexpr std::size_t kLongestDirectionWord = 5;

// Words after which (following `#`) the rest of the line is one token.
constexpr std::string_view kRestOfLineCommands[] = {"PLAY", "BOARD", "ENDGAME"};

TokenType wordType(std::string_view word) {
    if (word.size() > kLongestDirectionWord) return TokenType::Word;
    for (const DirectionWord& d : kDirectionWords)
        if (d.word.size() == word.size() && equalsIgnoreCase(d.word, word)) return d.type;
    return TokenType::Word;
}

bool takesRestOfLine(const Token& word) {
    if (word.type != TokenType::Word) return false;
    for (std::string_view w : kRestOfLineCommands)
        if (equalsIgnoreCase(w, word.text)) return true;
    return false;
}

// Walks the text once; the per-line state is described where it is reset.
class Lexer {
public:
    Lexer(const ScriptCharClasses& classes, std::string_view text) : classes_(classes), text_(text) {}

    std::vector<Token> run() {
        // Rough guess from typical scripts, to spare most of the regrowth.
        tokens_.reserve(text_.size() / 4 + 2);
        while (true) {
            lexLine();
            if (classAt(i_) != kNewline) break;
            emit(TokenType::EndOfLine, std::string(1, kLineEndMark), i_);
            ++i_;
        }
        emit(TokenType::EndOfText, std::string(1, kLineEndMark), i_);
        return std::move(tokens_);
    }

private:
    // Past the end of the text reads as the end-of-text class, so nothing reads beyond it.
    int classAt(std::size_t i) const {
        return i < text_.size() ? classes_[static_cast<unsigned char>(text_[i])] : kEndOfText;
    }

    bool atLineEnd(std::size_t i) const {
        const int c = classAt(i);
        return c == kNewline || c == kEndOfText;
    }

    void emit(TokenType type, std::string text, std::size_t position) {
        tokens_.push_back(Token{type, std::move(text), static_cast<std::uint32_t>(position)});
    }

    void emitRange(TokenType type, std::size_t from, std::size_t to) {
        emit(type, std::string(text_.substr(from, to - from)), from);
    }

    static bool startsTextLine(int c) { return c == kSpace || c == kWordChar || c == 7 || (c >= 12 && c <= 20); }

    void lexLine() {
        // lineStart: a text line may begin here (line start, or just after an Indent).
        // restOfLine: everything up to the line end is one Word.
        // lastWord: the latest word-character token of this line.
        // afterHash: a word here follows a `#` (directly or as its command word's argument).
        bool lineStart = true;
        bool restOfLine = false;
        std::size_t lastWord = kNone;
        bool afterHash = false;
        while (!atLineEnd(i_)) {
            if (restOfLine) {
                const std::size_t from = i_;
                while (!atLineEnd(i_)) ++i_;
                emitRange(TokenType::Word, from, i_);
                return;
            }
            const int c = classAt(i_);
            if (lineStart && startsTextLine(c)) {
                restOfLine = true;
                continue;
            }
            lineStart = false;
            switch (c) {
            case kSpace:
                while (classAt(i_) == kSpace) ++i_;
                afterHash = tokens_.size() >= 2 && tokens_[tokens_.size() - 2].type == TokenType::Hash;
                break;
            case 2:
                emitRange(TokenType::Hash, i_, i_ + 1);
                ++i_;
                afterHash = true;
                break;
            case 3:
            case 6:
            case 7:
            case 8:
            case 10:
                emitRange(static_cast<TokenType>(c), i_, i_ + 1);
                ++i_;
                restOfLine = true;
                afterHash = false;
                break;
            case 9:
            case 4:
            case 5:
            case 12:
            case 13:
            case 14:
            case 15:
            case 16:
            case 17:
            case 18:
            case 19:
            case 20:
                emitRange(static_cast<TokenType>(c), i_, i_ + 1);
                ++i_;
                afterHash = false;
                break;
            case 11:
                emitRange(TokenType::Indent, i_, i_ + 1);
                ++i_;
                lineStart = true;
                afterHash = false;
                break;
            default: {
                // Word characters, and any class a caller's table may invent.
                if (afterHash && lastWord != kNone && takesRestOfLine(tokens_[lastWord])) {
                    restOfLine = true;
                    break;
                }
                const std::size_t from = i_;
                ++i_;
                while (classAt(i_) == kWordChar) ++i_;
                const std::string_view word = text_.substr(from, i_ - from);
                emit(wordType(word), std::string(word), from);
                lastWord = tokens_.size() - 1;
                afterHash = false;
                break;
            }
            }
        }
        // A marker at the very end of its line still gets its (empty) Word.
        if (restOfLine) emitRange(TokenType::Word, i_, i_);
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const ScriptCharClasses& classes_;
    std::string_view text_;
    std::size_t i_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

void fillScriptCharClasses(ScriptCharClasses& classes) {
    classes.fill(kWordChar);
    for (const ClassOverride& o : kClassOverrides) classes[o.byte] = o.charClass;
}

const ScriptCharClasses& scriptCharClasses() {
    static const ScriptCharClasses table = [] {
        ScriptCharClasses t{};
        fillScriptCharClasses(t);
        return t;
    }();
    return table;
}

std::vector<Token> tokenizeScript(const ScriptCharClasses& classes, std::string_view text) {
    return Lexer(classes, text).run();
}

}  // namespace glimmor
