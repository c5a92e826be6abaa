#include "script/lexer.h"

#include <array>
#include <bit>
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

// The same for a word of the text, folding every byte at once by clearing its 0x20 bit.
// That turns only the letters into upper-case letters (all other bytes into non-letters),
// and the keywords compared with are all letters, so the comparisons stay exact.
inline std::uint64_t packFolded(const char* word, std::size_t length) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < length; ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(word[i])) << (8 * i);
    return key & 0xDFDF'DFDF'DFDF'DFDFull;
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

// The direction words by a multiplicative hash of their key with no two in one slot, so
// a word is told by one multiplication and one comparison.
constexpr unsigned kDirectionSlotBits = 6;

constexpr bool spreadsApart(std::uint64_t multiplier) {
    bool used[1u << kDirectionSlotBits] = {};
    for (const DirectionWord& d : kDirectionWords) {
        const std::uint64_t slot = (d.key * multiplier) >> (64 - kDirectionSlotBits);
        if (used[slot]) return false;
        used[slot] = true;
    }
    return true;
}

constexpr std::uint64_t kDirectionMultiplier = [] {
    std::uint64_t m = 0x9E37'79B9'7F4A'7C15ull;
    while (!spreadsApart(m)) m += 0x6A09'E667'F3BC'C909ull;
    return m;
}();

constexpr std::size_t directionSlot(std::uint64_t key) {
    return static_cast<std::size_t>((key * kDirectionMultiplier) >> (64 - kDirectionSlotBits));
}

constexpr std::array<DirectionWord, (1u << kDirectionSlotBits)> kDirectionSlots = [] {
    std::array<DirectionWord, (1u << kDirectionSlotBits)> slots{};  // key 0: no word packs to it
    for (const DirectionWord& d : kDirectionWords) slots[directionSlot(d.key)] = d;
    return slots;
}();

// Words after which (following `#`) the rest of the line is one token.
constexpr std::uint64_t kRestOfLineCommands[] = {packUpper("PLAY"), packUpper("BOARD"), packUpper("ENDGAME")};
constexpr std::size_t kLongestRestOfLineCommand = 7;

// The text holds no NUL, so a packed word is never 0 and never matches an empty slot.
// `readable` counts the bytes of the text from the word on: with eight of them the word
// is packed from one load, without a loop whose length would be mispredicted.
TokenType wordType(const char* word, std::size_t length, std::size_t readable) {
    if (length > kLongestDirectionWord) return TokenType::Word;
    std::uint64_t key;
    if (readable >= 8 && std::endian::native == std::endian::little) {
        std::memcpy(&key, word, 8);
        key &= ((std::uint64_t{1} << (8 * length)) - 1) & 0xDFDF'DFDF'DFDF'DFDFull;
    } else {
        key = packFolded(word, length);
    }
    const DirectionWord& d = kDirectionSlots[directionSlot(key)];
    // Whether a word is a direction follows no pattern: a select, not a branch.
#if defined(__clang__)
    return __builtin_unpredictable(d.key == key) ? d.type : TokenType::Word;
#else
    return d.key == key ? d.type : TokenType::Word;
#endif
}

bool takesRestOfLine(const Token& word) {
    if (word.type != TokenType::Word || word.text.size() > kLongestRestOfLineCommand) return false;
    const std::uint64_t key = packFolded(word.text.data(), word.text.size());
    for (std::uint64_t k : kRestOfLineCommands)
        if (k == key) return true;
    return false;
}

// Walks the text once; the per-line state is described where it is reset. Lines end at
// the newline byte and the text at its first NUL, whatever classes the table gives them.
class Lexer {
public:
    Lexer(const ScriptCharClasses& classes, std::string_view text, std::vector<Token>& tokens)
        : begin_(text.data()), end_(text.data() + text.substr(0, text.find('\0')).size()), p_(begin_),
          tokens_(tokens) {
        // The caller's classes in a byte each, the ones this lexer does not know as one,
        // and the newline as the line end it always is.
        for (std::size_t b = 0; b < classes_.size(); ++b) {
            const int c = classes[b];
            classes_[b] = c >= kSpace && c <= kLastSingleClass ? static_cast<std::uint8_t>(c) : kOtherClass;
        }
        classes_[static_cast<unsigned char>('\n')] = kNewlineClass;
    }

    void run() {
        tokens_.clear();
        // Typical scripts make a token for every three or four characters; regrowing a
        // list costs more than the untouched spare room.
        tokens_.reserve(static_cast<std::size_t>(end_ - begin_) / 2 + 2);
        while (true) {
            lexLine();
            if (p_ == end_) break;
            emit(TokenType::EndOfLine, kLineEndText, p_);  // at a newline
            ++p_;
        }
        emit(TokenType::EndOfText, kLineEndText, p_);
    }

private:
    static constexpr int kLastSingleClass = 20;
    static constexpr std::uint8_t kOtherClass = 23;
    static constexpr std::uint8_t kNewlineClass = 24;
    static constexpr std::uint32_t kMarkerClasses = 1u << 3 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 10;

    std::uint8_t classAt(const char* p) const { return classes_[static_cast<unsigned char>(*p)]; }

    void emit(TokenType type, std::string_view text, const char* at) {
        tokens_.emplace_back(type, text, static_cast<std::uint32_t>(at - begin_));
    }

    void emitRange(TokenType type, const char* from, const char* to) {
        emit(type, std::string_view(from, static_cast<std::size_t>(to - from)), from);
    }

    const char* lineEnd(const char* from) const {
        const void* nl = std::memchr(from, '\n', static_cast<std::size_t>(end_ - from));
        return nl ? static_cast<const char*>(nl) : end_;
    }

    static bool startsTextLine(int c) { return c == kSpace || c == kWordChar || c == 7 || (c >= 12 && c <= 20); }

    void lexLine() {
        // lineStart: a text line may begin here (line start, or just after an Indent).
        // lastWord: the latest word-character token of this line.
        // afterHash: a word here follows a `#` (directly or as its command word's argument).
        bool lineStart = true;
        std::size_t lastWord = kNone;
        bool afterHash = false;
        // Whether the latest token of this line, and the one before it, is a `#`.
        bool lastIsHash = false;
        bool beforeLastIsHash = false;
        while (p_ != end_) {
            const std::uint8_t c = classAt(p_);
            if (c == kNewlineClass) return;
            if (lineStart && startsTextLine(c)) return restOfLine();
            lineStart = false;
            // Tested from the commonest class down: a jump table's one indirect branch
            // is mispredicted far more often than these.
            if (c == kWordChar || c > kLastSingleClass) {
                // Word characters, and any class a caller's table may invent.
                if (afterHash && lastWord != kNone && takesRestOfLine(tokens_[lastWord])) return restOfLine();
                const char* from = p_;
                do ++p_;
                while (p_ != end_ && classAt(p_) == kWordChar);
                const auto length = static_cast<std::size_t>(p_ - from);
                emit(wordType(from, length, static_cast<std::size_t>(end_ - from)), std::string_view(from, length), from);
                beforeLastIsHash = lastIsHash;
                lastIsHash = false;
                lastWord = tokens_.size() - 1;
                afterHash = false;
            } else if (c == kSpace) {
                do ++p_;
                while (p_ != end_ && classAt(p_) == kSpace);
                afterHash = beforeLastIsHash;
            } else {
                emitRange(static_cast<TokenType>(c), p_, p_ + 1);
                ++p_;
                beforeLastIsHash = lastIsHash;
                lastIsHash = c == static_cast<int>(TokenType::Hash);
                // What follows a marker (@ : ; ' $) is a name, a label or free text.
                if (kMarkerClasses & (1u << c)) return restOfLine();
                afterHash = lastIsHash;
                lineStart = c == static_cast<int>(TokenType::Indent);
            }
        }
    }

    // Everything up to the line end is one Word, empty when the line ends here.
    void restOfLine() {
        const char* end = lineEnd(p_);
        emitRange(TokenType::Word, p_, end);
        p_ = end;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::array<std::uint8_t, 256> classes_;
    const char* begin_;
    const char* end_;
    const char* p_;
    std::vector<Token>& tokens_;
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
