#include "script/lexer.h"

#include <cstdint>
#include <cstring>

namespace glimmor {
namespace {

// Classes of the table; the ones that make a token share the token's number.
constexpr int kSpace = 0;
constexpr int kWordChar = 1;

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

constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Words of up to eight characters folded to upper case and packed into one integer,
// so keyword checks are integer comparisons.
constexpr std::uint64_t packUpper(std::string_view word) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < word.size(); ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(upperAscii(word[i]))) << (8 * i);
    return key;
}

struct DirectionWord {
    std::uint64_t key;
    TokenType type;
};

constexpr DirectionWord kDirectionWords[] = {
    {packUpper("CW"), TokenType::CW},       {packUpper("CCW"), TokenType::CCW},
    {packUpper("RNDP"), TokenType::RNDP},   {packUpper("OPP"), TokenType::OPP},
    {packUpper("NORTH"), TokenType::NORTH}, {packUpper("N"), TokenType::NORTH},
    {packUpper("SOUTH"), TokenType::SOUTH}, {packUpper("S"), TokenType::SOUTH},
    {packUpper("EAST"), TokenType::EAST},   {packUpper("E"), TokenType::EAST},
    {packUpper("WEST"), TokenType::WEST},   {packUpper("W"), TokenType::WEST},
    {packUpper("IDLE"), TokenType::IDLE},   {packUpper("I"), TokenType::IDLE},
    {packUpper("SEEK"), TokenType::SEEK},   {packUpper("FLOW"), TokenType::FLOW},
    {packUpper("RND"), TokenType::RND},     {packUpper("RNDNS"), TokenType::RNDNS},
    {packUpper("RNDNE"), TokenType::RNDNE},
};

constexpr std::size_t kLongestDirectionWord = 5;

// Words after which (following `#`) the rest of the line is one token.
constexpr std::uint64_t kRestOfLineCommands[] = {packUpper("PLAY"), packUpper("BOARD"), packUpper("ENDGAME")};
constexpr std::size_t kLongestRestOfLineCommand = 7;

// Direction keywords hold only letters, so a packed key never matches another word.
TokenType wordType(std::string_view word) {
    if (word.size() > kLongestDirectionWord) return TokenType::Word;
    const std::uint64_t key = packUpper(word);
    for (const DirectionWord& d : kDirectionWords)
        if (d.key == key) return d.type;
    return TokenType::Word;
}

bool takesRestOfLine(const Token& word) {
    if (word.type != TokenType::Word || word.text.size() > kLongestRestOfLineCommand) return false;
    const std::uint64_t key = packUpper(word.text);
    for (std::uint64_t k : kRestOfLineCommands)
        if (k == key) return true;
    return false;
}

// Walks the text once; the per-line state is described where it is reset. Lines end at
// the newline byte and the text at its first NUL, whatever classes the table gives them.
class Lexer {
public:
    Lexer(const ScriptCharClasses& classes, std::string_view text, std::vector<Token>& tokens)
        : classes_(classes), text_(text.substr(0, text.find('\0'))), tokens_(tokens) {}

    void run() {
        tokens_.clear();
        // Typical scripts make a token for every three or four characters; regrowing a
        // list of long texts costs more than the untouched spare room.
        tokens_.reserve(text_.size() / 2 + 2);
        while (true) {
            lexLine();
            if (i_ >= text_.size()) break;
            emit(TokenType::EndOfLine, kLineEndText, i_);  // at a newline
            ++i_;
        }
        emit(TokenType::EndOfText, kLineEndText, i_);
    }

private:
    int classAt(std::size_t i) const { return classes_[static_cast<unsigned char>(text_[i])]; }
    bool atLineEnd(std::size_t i) const { return i >= text_.size() || text_[i] == '\n'; }

    void emit(TokenType type, std::string_view text, std::size_t position) {
        tokens_.emplace_back(type, text, static_cast<std::uint32_t>(position));
    }

    void emitRange(TokenType type, std::size_t from, std::size_t to) {
        emit(type, text_.substr(from, to - from), from);
    }

    std::size_t lineEnd(std::size_t from) const {
        const void* nl = std::memchr(text_.data() + from, '\n', text_.size() - from);
        return nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text_.data()) : text_.size();
    }

    static bool startsTextLine(int c) { return c == kSpace || c == kWordChar || c == 7 || (c >= 12 && c <= 20); }

    void lexLine() {
        // lineStart: a text line may begin here (line start, or just after an Indent).
        // lastWord: the latest word-character token of this line.
        // afterHash: a word here follows a `#` (directly or as its command word's argument).
        bool lineStart = true;
        std::size_t lastWord = kNone;
        bool afterHash = false;
        while (!atLineEnd(i_)) {
            const int c = classAt(i_);
            if (lineStart && startsTextLine(c)) return restOfLine();
            lineStart = false;
            switch (c) {
            case kSpace:
                while (i_ < text_.size() && classAt(i_) == kSpace) ++i_;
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
                // What follows the marker is a name, a label or free text.
                emitRange(static_cast<TokenType>(c), i_, i_ + 1);
                ++i_;
                return restOfLine();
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
                if (afterHash && lastWord != kNone && takesRestOfLine(tokens_[lastWord])) return restOfLine();
                const std::size_t from = i_;
                ++i_;
                while (i_ < text_.size() && classAt(i_) == kWordChar) ++i_;
                const std::string_view word = text_.substr(from, i_ - from);
                emit(wordType(word), word, from);
                lastWord = tokens_.size() - 1;
                afterHash = false;
                break;
            }
            }
        }
    }

    // Everything up to the line end is one Word, empty when the line ends here.
    void restOfLine() {
        const std::size_t end = lineEnd(i_);
        emitRange(TokenType::Word, i_, end);
        i_ = end;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const ScriptCharClasses& classes_;
    std::string_view text_;
    std::vector<Token>& tokens_;
    std::size_t i_ = 0;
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

void tokenizeScript(const ScriptCharClasses& classes, std::string_view text, std::vector<Token>& tokens) {
    Lexer(classes, text, tokens).run();
}

std::vector<Token> tokenizeScript(const ScriptCharClasses& classes, std::string_view text) {
    std::vector<Token> tokens;
    tokenizeScript(classes, text, tokens);
    return tokens;
}

}  // namespace glimmor
