// The text form read back into world file bytes: one function per record, in file order,
// each writing the record's bytes as its fields are read.
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/charset.h"
#include "core/code_page_437.h"
#include "world/board.h"
#include "world/byte_io.h"
#include "world/track.h"
#include "world/world.h"
#include "world/world_file.h"
#include "world/world_text.h"
#include "world/world_text_syntax.h"

namespace glimmor {

namespace {

using namespace world_text;

// Parses the text line by line and appends the matching file bytes to one ByteWriter as it goes,
// so the order of the calls is the order of the file. Record functions take a line through
// field(), which hands back a Scan at the value; a value parser moves that Scan and endOfLine()
// checks that nothing is left over. Optional and repeated parts are found by looking at the next
// line, and names looked for in vain gather in a list that words the next fault. A fault is thrown
// as an exception and turned into a result in worldTextToFile, which also decodes the finished
// bytes once more.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first fault, carried out of however deep the reader is.
struct Fault {
    // Holds the finished line and column rather than a Scan, so it does not depend on the text
    // once thrown.
    WorldTextFault where;
};

// A position inside one line of the text.
struct Scan {
    // A Scan carries its own line and number, so a fault found in a value still points at the
    // right place after the reader has moved on to the next line.
    std::string_view text;  // the line, without its line break
    int line = 0;
    // Counted in bytes from 0; faultAt turns it into a column.
    std::size_t pos = 0;

    bool done() const { return pos >= text.size(); }
    // Gives NUL at the end of the line, so callers can compare the next character without a bounds
    // check of their own.
    char peek() const { return done() ? '\0' : text[pos]; }
    // The clamp keeps substr from throwing if pos should lie past the end.
    std::string_view rest() const { return text.substr(std::min(pos, text.size())); }
    void skipSpaces() {
        while (peek() == ' ') ++pos;
    }
};

// Continuation bytes of UTF-8 (10xxxxxx) are not counted, which makes the column one of
// characters. For a line that begins with a two-byte character such as C3 A9, pos 2 gives column
// 2, not 3.
WorldTextFault faultAt(const Scan& at, std::string expected) {
    int column = 1;
    for (std::size_t i = 0; i < at.pos && i < at.text.size(); ++i)
        column += (static_cast<unsigned char>(at.text[i]) & 0xC0) != 0x80;
    return {at.line, column, std::move(expected)};
}

// Does not return, so code after a call may rely on the condition that was checked. Callers pass
// the Scan as it stood before the bad value when the fault should point at the value's beginning.
[[noreturn]] void fail(const Scan& at, std::string expected) {
    throw Fault{faultAt(at, std::move(expected))};
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool isBlank(std::string_view s) {
    return trimRight(s).empty();
}

class WorldTextReader {
public:
    // A byte order mark, which some editors put first, is not part of the first line.
    explicit WorldTextReader(std::string_view text)
        : text_(text.starts_with(kByteOrderMark) ? text.substr(3) : text) {}

    // The calls follow the layout of the file and cannot be reordered. The startup section is
    // required even when its code is none; boards, types, commands and tracks may be absent and
    // then store a count of 0.
    std::vector<std::uint8_t> read() {
        Scan format = field(kFormatKey);
        if (trimRight(format.rest()) != kFormatName) fail(format, "expected " + std::string(kFormatName));
        records(kBoard, &WorldTextReader::board);
        records(kType, &WorldTextReader::type);
        records(kCommand, &WorldTextReader::command);
        section(kStartup);
        stringField("code");
        charset();
        records(kTrack, &WorldTextReader::track);
        trailing();
        // trailing() has already skipped blank lines here, so empty lines at the end are no fault.
        // If a line is left, the names tried since the last accepted line are still in wanted_,
        // and the end of the text joins them as one more choice.
        if (!atEnd()) {
            wanted_.push_back("the end of the text");
            failWanted();
        }
        return out_.take();
    }

    // Where the end of the text is, for a file that is cut short.
    Scan endScan() const {
        Scan end{std::string_view(), lineNumber_, 0};
        if (!text_.empty() && text_.back() != '\n') {
            const std::size_t start = text_.find_last_of('\n') + 1;
            end = Scan{text_.substr(start), lineNumber_ - 1, text_.size() - start};
        }
        return end;
    }

private:
    // Records under one header, counted before them as the file counts them.
    void records(std::string_view header, void (WorldTextReader::*record)()) {
        // The count stands before the records but is known only after them, so a 0 is written here
        // and replaced at the end. The position is local, which lets records nest, as objects do
        // in a board.
        const std::size_t countAt = out_.size();
        out_.i32(0);
        std::int32_t n = 0;
        // The failed look that ends the loop leaves the header in wanted_, so a later fault can
        // still name it as a choice.
        while (atSection(header)) {
            section(header);
            (this->*record)();
            ++n;
        }
        out_.i32At(countAt, n);
    }

    void board() {
        stringField("name");
        Scan id = field("id");
        // Copied before number() moves id on, so a repeated id is reported at its first digit or
        // sign.
        const Scan idAt = id;
        const std::int32_t boardId =
            number(id, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        // Only the low 16 bits name the board, and the editor refuses two boards of one id.
        const auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(boardId) & 0xFFFFu);
        if (boardIds_[low]) fail(idAt, "expected an id that no earlier board has (the low 16 bits count)");
        boardIds_[low] = true;
        endOfLine(id);
        // The full 32 bits are stored, not just the part compared, or the high bits would be lost
        // on the way back.
        out_.i32(boardId);
        for (std::string_view key : kBoardNumbers) int32Field(key);
        // Both sizes are checked against 1 and kMaxBoardSide before they are multiplied, so the
        // three buffers below have a bounded size that is never 0.
        const int width = sizeField("width");
        const int height = sizeField("height");
        const std::size_t tiles = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // The text gives three separate blocks, but the file holds the tiles interleaved, so
        // nothing can be written until the last block has been read.
        std::vector<std::uint8_t> glyphs(tiles), colours(tiles), kinds(tiles);
        emptyField("glyphs");
        for (int y = 0; y < height; ++y) glyphRow(&glyphs[static_cast<std::size_t>(y * width)], width);
        emptyField("colours");
        for (int y = 0; y < height; ++y)
            hexRow(&colours[static_cast<std::size_t>(y * width)], width, "colours");
        emptyField("kinds");
        for (int y = 0; y < height; ++y) hexRow(&kinds[static_cast<std::size_t>(y * width)], width, "kinds");
        // Puts the tiles together as kind, glyph, colour. This is the file's order, not the order
        // of the blocks in the text.
        for (std::size_t i = 0; i < tiles; ++i) {
            out_.u8(kinds[i]);
            out_.u8(glyphs[i]);
            out_.u8(colours[i]);
        }
        records(kObject, &WorldTextReader::placedObject);
    }

    // The edges make blank glyphs at the end of a row visible, so this line is not trimmed and
    // nothing may follow the closing edge. Glyphs are counted rather than searched for an edge, so
    // a | inside the row is an ordinary glyph.
    void glyphRow(std::uint8_t* row, int width) {
        Scan s = rowLine();
        const auto wrongLength = [&] {
            fail(s, "expected a row of " + std::to_string(width) + " glyphs between | and |");
        };
        if (s.peek() != kRowEdge) wrongLength();
        ++s.pos;
        for (int x = 0; x < width; ++x) {
            if (s.done()) wrongLength();
            row[x] = glyph(s);
        }
        if (s.peek() != kRowEdge || s.pos + 1 != s.text.size()) wrongLength();
    }

    // One glyph: its character, or the escape and two hex digits.
    std::uint8_t glyph(Scan& s) {
        if (s.peek() == kEscape) {
            // Kept so that a bad escape is reported at its backslash rather than at the digit.
            Scan at = s;
            ++s.pos;
            const int high = hexValue(s.peek());
            // The second digit is looked at only if the first was good. "\5C" gives 5 * 16 + 12 =
            // 92, the backslash itself.
            const int low = high < 0 ? -1 : hexValue(s.pos + 1 < s.text.size() ? s.text[s.pos + 1] : '\0');
            if (low < 0) fail(at, "expected \\ and two hex digits, the code of a glyph");
            s.pos += 2;
            return static_cast<std::uint8_t>(high * 16 + low);
        }
        const auto c = decodeUtf8(s.text, s.pos);
        if (!c) fail(s, "expected UTF-8 text");
        const auto g = glyphOfCodePoint(c->code);
        if (!g) fail(s, "expected a character of code page 437 (or \\ and two hex digits)");
        // Moves past the character only after both checks, so their faults point at its first
        // byte.
        s.pos += c->length;
        return *g;
    }

    // The digits stand without spaces between them: for width 2, "0A1F" gives 10 and 31. Spaces at
    // the end are dropped first, as they carry no data here.
    void hexRow(std::uint8_t* row, int width, std::string_view what) {
        Scan s = rowLine();
        s.text = trimRight(s.text);
        const auto expected = [&] {
            return "expected a row of " + std::to_string(width) + " " + std::string(what) +
                   ", two hex digits each";
        };
        for (int x = 0; x < width; ++x) row[x] = hexByte(s, expected);
        if (!s.done()) fail(s, expected());
    }

    // Two hex digits; at the end of the line `expected()` says what is missing.
    template <class Expected>
    std::uint8_t hexByte(Scan& s, Expected expected) {
        int value = 0;
        for (int digit = 0; digit < 2; ++digit, ++s.pos) {
            const int v = hexValue(s.peek());
            // A line that is too short gets the caller's description of the whole value, while a
            // wrong character gets the narrower message at its own column.
            if (v < 0) fail(s, s.done() ? std::string(expected()) : "expected a hex digit");
            value = value * 16 + v;
        }
        return static_cast<std::uint8_t>(value);
    }

    // The file's order, which mixes ordinary fields with the reserved bytes; each call writes as
    // it reads, so moving one would shift the bytes after it.
    void placedObject() {
        stringField("name");
        lookFields();
        int32Field("id");
        usualField("reservedC", kUsualReservedC);
        byteField("pushType");
        byteField("x");
        byteField("y");
        usualField("reservedA", kUsualReservedA);
        usualField("reservedB", kUsualReservedB);
        byteField("group");
        signedByteField("dx");
        signedByteField("dy");
        stringField("code");
        params();
    }

    void type() {
        stringField("name");
        lookFields();
        records(kMember, &WorldTextReader::member);
    }

    void member() {
        lookFields();
        byteField("pushType");
        signedByteField("dx");
        signedByteField("dy");
        stringField("code");
        params();
    }

    void lookFields() {
        byteField("kind");
        byteField("glyph");
        Scan s = field("colour");
        // The two digits after 0x are required, so 0x7 is refused and must be written 0x07.
        if (s.rest().substr(0, 2) != "0x") fail(s, "expected a colour from 0x00 to 0xFF");
        s.pos += 2;
        out_.u8(hexByte(s, [] { return "expected a colour from 0x00 to 0xFF"; }));
        endOfLine(s);
    }

    // param "NAME" = VALUE, as many as there are, in file order.
    void params() {
        const std::size_t countAt = out_.size();
        out_.i32(0);
        std::int32_t n = 0;
        while (atKey("param")) {
            Scan s = take();
            // atKey() and take() do not clear the list of wanted names as field() does, so it is
            // done here. field() cannot be used because the name stands between the key and the =.
            wanted_.clear();
            s.pos = std::string_view("param").size();
            s.skipSpaces();
            // No block is allowed, since the = and the value must follow on the same line.
            string(s, false);
            s.skipSpaces();
            if (s.peek() != '=') fail(s, "expected = and the param's value");
            ++s.pos;
            s.skipSpaces();
            out_.i32(number(s, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max()));
            endOfLine(s);
            ++n;
        }
        out_.i32At(countAt, n);
    }

    void command() {
        stringField("name");
        stringField("code");
    }

    // Without the section a single 0 byte is stored and no glyph data follows it.
    void charset() {
        if (!atSection(kCharset)) {
            out_.u8(0);
            return;
        }
        section(kCharset);
        if (atKey("present")) {
            Scan s = field("present");
            // The flag starts at 1 because 0 would say that there is no glyph data, while the
            // glyphs are still written below.
            out_.u8(static_cast<std::uint8_t>(number(s, 1, 255)));
            endOfLine(s);
        } else {
            out_.u8(kUsualCharsetFlag);
        }
        for (int g = 0; g < kGlyphCount; ++g) {
            Scan s = field("glyph");
            // Equal limits demand exactly this number, so glyphs can be neither left out nor
            // swapped; the number itself is not stored.
            number(s, g, g);
            endOfLine(s);
            for (int row = 0; row < kGlyphRows; ++row) {
                Scan pixels = rowLine();
                pixels.text = trimRight(pixels.text);
                std::uint8_t bits = 0;
                for (int p = 0; p < 8; ++p, ++pixels.pos) {
                    const char c = pixels.peek();
                    if (c != kPixelSet && c != kPixelClear) fail(pixels, "expected 8 pixels, each # or .");
                    // The first pixel ends up in the highest bit: "..##...." gives binary
                    // 00110000, which is 48.
                    bits = static_cast<std::uint8_t>((bits << 1) | (c == kPixelSet));
                }
                if (!pixels.done()) fail(pixels, "expected 8 pixels, each # or .");
                out_.u8(bits);
            }
        }
    }

    void track() {
        stringField("name");
        records(kMeasure, &WorldTextReader::measure);
    }

    void measure() {
        // The four voices are required in this order, each on a line of its own. The file holds
        // one voice's steps after another without any key or length.
        for (std::string_view voice : kVoiceKeys) {
            Scan s = field(voice);
            for (int step = 0; step < kMeasureSteps; ++step) {
                if (step > 0) {
                    // The first space is required and more are accepted, so cells may be lined up
                    // in columns. It also refuses a cell with something stuck to it, as in "..x".
                    if (s.peek() != ' ') fail(s, "expected 16 cells apart by spaces");
                    s.skipSpaces();
                }
                cell(s);
            }
            endOfLine(s);
        }
    }

    // "..", "xx", or the type, ":" and the value.
    void cell(Scan& s) {
        const std::string_view rest = s.rest();
        if (rest.starts_with(kEmptyCell) || rest.starts_with(kMarkCell)) {
            // These two types are stored as a single byte. Other cells take three: the type and a
            // 16-bit value.
            out_.u8(rest.starts_with(kEmptyCell) ? 0 : 5);
            s.pos += 2;
            return;
        }
        if (s.done()) fail(s, "expected 16 cells apart by spaces");
        // Kept so that a type that takes no value is reported at its number, not at the colon
        // after it.
        const Scan typeAt = s;
        const auto type = static_cast<std::uint8_t>(number(s, 0, 255));
        if (!cellTypeHasValue(type))
            fail(typeAt, "expected a cell type with a value (types 0 and 5 are .. and xx)");
        if (s.peek() != kCellValue) fail(s, "expected : and the cell's value");
        ++s.pos;
        out_.u8(type);
        out_.i16(static_cast<std::int16_t>(number(s, -32768, 32767)));
    }

    // Takes every line left, so nothing can follow this section. How many bytes stand on a line
    // does not matter, as long as no byte is split between two.
    void trailing() {
        if (!atSection(kTrailing)) return;
        section(kTrailing);
        for (skipBlankLines(); !atEnd(); skipBlankLines()) {
            Scan s = take();
            s.text = trimRight(s.text);
            while (!s.done()) out_.u8(hexByte(s, [] { return "expected a byte as two hex digits"; }));
        }
    }

    // Strings

    void stringField(std::string_view key) {
        Scan s = field(key);
        string(s, true);
        endOfLine(s);
    }

    // none, "TEXT", bytes HH HH..., or (where a line ends) a block of lines.
    void string(Scan& s, bool blockAllowed) {
        const std::string_view rest = s.rest();
        if (rest.starts_with(kNone)) {
            s.pos += kNone.size();
            out_.i32(0);
        } else if (rest.starts_with(kBytes)) {
            s.pos += kBytes.size();
            std::vector<std::uint8_t> raw;
            // A space is taken only when a hex digit follows. In a param such as "bytes 41 42 = 5"
            // the loop thus stops before the space in front of the =.
            while (s.peek() == ' ' && hexValue(s.pos + 1 < s.text.size() ? s.text[s.pos + 1] : '\0') >= 0) {
                ++s.pos;
                raw.push_back(hexByte(s, [] { return "expected a byte as two hex digits"; }));
            }
            // No NUL is added, so the bytes are stored just as listed. With no bytes listed the
            // length is 0, the same as none.
            storedBytes(s, raw, false);
        } else if (s.peek() == '"') {
            quoted(s);
        } else if (blockAllowed && s.peek() == kBlockOpen) {
            block(s);
        } else {
            fail(s, blockAllowed ? "expected a text: \"TEXT\", none, bytes or <<<"
                                 : "expected a text: \"TEXT\", none or bytes");
        }
    }

    // The closing quote is found while reading glyphs, so a quote inside the text has to be
    // written \22. An empty pair of quotes stores length 1 and a NUL, which differs from none with
    // length 0.
    void quoted(Scan& s) {
        std::vector<std::uint8_t> text;
        ++s.pos;
        while (s.peek() != '"') {
            if (s.done()) fail(s, "expected \" closing the text");
            text.push_back(glyph(s));
        }
        ++s.pos;
        storedBytes(s, text, true);
    }

    // The lines up to a line of as many > as the block began with <; line breaks are the
    // script's line feeds.
    void block(Scan& s) {
        const Scan opening = s;
        std::size_t marks = 0;
        for (; s.peek() == kBlockOpen; ++s.pos) ++marks;
        if (marks < static_cast<std::size_t>(kBlockMarkMin)) fail(opening, "expected <<< beginning a block");
        endOfLine(s);
        // The closing line must have exactly as many marks, so ">>>" inside a block opened with
        // <<<< is a line of the script.
        const std::string closing(marks, kBlockClose);
        std::vector<std::uint8_t> text;
        for (bool first = true;; first = false) {
            if (atEnd())
                fail(opening, "expected a line " + closing + " closing the block before the end of the text");
            Scan line = take();
            // Only the comparison ignores spaces at the end; on a script line they are kept.
            if (trimRight(line.text) == closing) break;
            // The line feed goes before each line but the first, so the break before the closing
            // marks is not stored. Lines a, empty, b give "a\n\nb"; to end a script in a line
            // feed, leave an empty line before the marks.
            if (!first) text.push_back('\n');
            while (!line.done()) text.push_back(blockChar(line));
        }
        storedBytes(s, text, true);
    }

    // In a block every character stands for itself; a backslash is only a backslash.
    std::uint8_t blockChar(Scan& s) {
        if (s.peek() == kEscape) {
            ++s.pos;
            return static_cast<std::uint8_t>(kEscape);
        }
        return glyph(s);
    }

    // The stored length counts the NUL: the quoted text ab is written as length 3, then 61 62 00.
    void storedBytes(const Scan& at, const std::vector<std::uint8_t>& text, bool closingNul) {
        const std::size_t length = text.size() + (closingNul ? 1 : 0);
        if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            fail(at, "expected a shorter text");
        out_.i32(static_cast<std::int32_t>(length));
        out_.bytes(text);
        if (closingNul) out_.u8(0);
    }

    // Numbers

    std::int32_t number(Scan& s, std::int64_t min, std::int64_t max) {
        const std::string_view rest = s.rest();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || value < min || value > max)
            fail(s, min == max
                        ? "expected " + std::to_string(min)
                        : "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
        s.pos += static_cast<std::size_t>(end - rest.data());
        return static_cast<std::int32_t>(value);
    }

    std::int32_t numberField(std::string_view key, std::int64_t min, std::int64_t max) {
        Scan s = field(key);
        const std::int32_t value = number(s, min, max);
        endOfLine(s);
        return value;
    }

    void int32Field(std::string_view key) {
        out_.i32(numberField(key, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max()));
    }
    void byteField(std::string_view key) { out_.u8(static_cast<std::uint8_t>(numberField(key, 0, 255))); }
    void signedByteField(std::string_view key) {
        out_.i8(static_cast<std::int8_t>(numberField(key, -128, 127)));
    }

    int sizeField(std::string_view key) {
        const std::int32_t size = numberField(key, 1, kMaxBoardSide);
        out_.i32(size);
        return size;
    }

    // A byte the text shows only when it is not the usual value.
    void usualField(std::string_view key, std::uint8_t usual) {
        out_.u8(atKey(key) ? static_cast<std::uint8_t>(numberField(key, 0, 255)) : usual);
    }

    void emptyField(std::string_view key) { endOfLine(field(key)); }

    // Lines

    bool atEnd() const { return next_ >= text_.size(); }

    // Accepts both kinds of line break by dropping a carriage return before the line feed. A last
    // line without a break ends where the text does.
    Scan peekLine() const {
        const std::size_t end = std::min(text_.find('\n', next_), text_.size());
        std::string_view line = text_.substr(next_, end - next_);
        if (line.ends_with('\r')) line.remove_suffix(1);
        return Scan{line, lineNumber_, 0};
    }

    // The one place that moves to the next line, which keeps next_ and lineNumber_ in step.
    Scan take() {
        Scan line = peekLine();
        const std::size_t end = text_.find('\n', next_);
        next_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        return line;
    }

    void skipBlankLines() {
        while (!atEnd() && isBlank(peekLine().text)) take();
    }

    // A line of a block of rows, which blank lines do not come between.
    Scan rowLine() {
        if (atEnd()) {
            wanted_.assign({"another row"});
            failWanted();
        }
        return take();
    }

    // Looks without taking the header, though blank lines before it are consumed. The header must
    // begin the line and stand alone, apart from spaces after it. A miss is remembered for the
    // fault message.
    bool atSection(std::string_view header) {
        skipBlankLines();
        if (!atEnd() && trimRight(peekLine().text) == header) return true;
        wanted_.push_back(header);
        return false;
    }

    void section(std::string_view header) {
        if (!atSection(header)) failWanted();
        take();
        wanted_.clear();
    }

    bool atKey(std::string_view key) {
        skipBlankLines();
        if (!atEnd()) {
            const std::string_view line = peekLine().text;
            // The character after the key is checked so that "glyphs = " is not taken for the key
            // glyph.
            if (line.starts_with(key) &&
                (line.size() == key.size() || line[key.size()] == ' ' || line[key.size()] == '='))
                return true;
        }
        wanted_.push_back(key);
        return false;
    }

    // The line `key = value`, at the value.
    Scan field(std::string_view key) {
        if (!atKey(key)) failWanted();
        wanted_.clear();
        Scan s = take();
        s.pos = key.size();
        s.skipSpaces();
        if (s.peek() != '=') fail(s, "expected = after " + std::string(key));
        ++s.pos;
        s.skipSpaces();
        return s;
    }

    // Takes a copy, so the caller's position does not change.
    void endOfLine(Scan s) {
        s.skipSpaces();
        if (!s.done()) fail(s, "expected the end of the line");
    }

    // What could have come at the next line; every record or field looked for there.
    [[noreturn]] void failWanted() {
        // Names are listed in the order they were tried. A wrong line after a board without
        // objects gives "expected [object], [board], [type], [command] or [startup]".
        std::string expected = "expected ";
        for (std::size_t i = 0; i < wanted_.size(); ++i) {
            if (i > 0) expected += i + 1 == wanted_.size() ? " or " : ", ";
            expected += wanted_[i];
        }
        if (atEnd()) {
            expected += ", found the end of the text";
            fail(endScan(), expected);
        }
        fail(peekLine(), expected);
    }

    std::string_view text_;
    std::size_t next_ = 0;
    int lineNumber_ = 1;
    // Names looked for since the last line that was accepted; section() and field() clear it. It
    // holds views, so what is added must outlive the reader, as the constants and literals here
    // do.
    std::vector<std::string_view> wanted_;
    // One flag for each value of the low 16 bits of a board id.
    std::vector<bool> boardIds_ = std::vector<bool>(65536);
    ByteWriter out_;
};

}  // namespace

// Only a Fault becomes a result; other exceptions, such as a failed allocation, pass on to the
// caller. The reader is made outside the try block, and its endScan() is valid after read()
// because the whole text has been taken by then.
WorldTextImport worldTextToFile(std::string_view text) {
    WorldTextReader reader(text);
    try {
        std::vector<std::uint8_t> bytes = reader.read();
        // Every limit of the file's reader is checked above; this only keeps the promise.
        World check;
        // The decoded world is thrown away. Should it be refused, no single line is to blame, so
        // the fault is placed at the end of the text.
        if (!decodeWorld(bytes, check)) {
            return {{}, faultAt(reader.endScan(), "expected a world the editor reads")};
        }
        return {std::move(bytes), std::nullopt};
    } catch (const Fault& fault) {
        return {{}, fault.where};
    }
}

}  // namespace glimmor
