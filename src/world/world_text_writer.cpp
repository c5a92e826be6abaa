// The world file turned into its text form: a walk over the file's bytes in the order of
// the world file's readers, each field written as it is met.
#include <algorithm>
#include <charconv>

#include "core/charset.h"
#include "core/code_page_437.h"
#include "world/byte_io.h"
#include "world/track.h"
#include "world/world.h"
#include "world/world_file.h"
#include "world/world_text.h"
#include "world/world_text_syntax.h"

namespace glimmor {

namespace {

using namespace world_text;

using Bytes = std::span<const std::uint8_t>;

// Walks the bytes of a world file with one ByteReader and appends text to one string, record by
// record, so reading a field and writing its line go together. The record functions mirror the
// layout of the file, and nested records go through the same counted loop. A read that fails is
// not reported where it happens: loops stop, and write() checks the reader at the end and gives no
// text. Bytes are read even for fields the text leaves out, since the position in the file depends
// on it. worldFileToText first decodes the whole file, so the walk starts from bytes the editor
// accepts.
class WorldTextWriter {
public:
    // The reserve saves reallocation and is no limit; the string grows past it when needed.
    explicit WorldTextWriter(Bytes file) : in_(file) { out_.reserve(file.size() * 2 + 64); }

    // May be called once, since it uses up the reader and moves the text out. The order of the
    // calls is that of the file.
    std::optional<std::string> write() {
        line(kFormatKey, kFormatName);
        records(kBoard, &WorldTextWriter::board);
        records(kType, &WorldTextWriter::type);
        records(kCommand, &WorldTextWriter::command);
        section(kStartup);
        stringField("code", true);
        charset();
        records(kTrack, &WorldTextWriter::track);
        trailing();
        // One check covers the whole walk. Text gathered before a failed read is dropped, so a
        // caller gets the full text or none.
        if (!in_.ok()) return std::nullopt;
        return std::move(out_);
    }

private:
    // A count, then that many records, each under its header.
    void records(std::string_view header, void (WorldTextWriter::*record)()) {
        // The count is not written out, because the reader gets it back by counting headers.
        const int n = count();
        for (int i = 0; i < n && in_.ok(); ++i) {
            section(header);
            (this->*record)();
        }
    }

    void board() {
        stringField("name", false);
        numberField("id", in_.i32());
        for (std::string_view key : kBoardNumbers) numberField(key, in_.i32());
        const int width = in_.i32();
        const int height = in_.i32();
        numberField("width", width);
        numberField("height", height);
        // Checked before the sizes are multiplied for take(), so a negative or huge value cannot
        // become a wrong byte count.
        if (!in_.ok() || width < 1 || width > kMaxBoardSide || height < 1 || height > kMaxBoardSide) {
            in_.fail();
            return;
        }
        const std::uint8_t* tiles =
            in_.take(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        if (!tiles) return;
        // Each tile is kind, glyph, colour in the file; the text gives each its own block.
        tileRows("glyphs", tiles + 1, width, height, &WorldTextWriter::glyph);
        tileRows("colours", tiles + 2, width, height, &WorldTextWriter::hexByte);
        // The three blocks differ only in where they start within a tile: kind at 0, glyph at 1,
        // colour at 2.
        tileRows("kinds", tiles, width, height, &WorldTextWriter::hexByte);
        records(kObject, &WorldTextWriter::placedObject);
    }

    void tileRows(std::string_view key, const std::uint8_t* first, int width, int height,
                  void (WorldTextWriter::*put)(std::uint8_t)) {
        line(key, "");
        // Edges go around glyph rows only, where blank glyphs at the end would otherwise be easy
        // to lose. Hex rows have a visible end.
        const bool edged = put == &WorldTextWriter::glyph;
        for (int y = 0; y < height; ++y) {
            if (edged) out_ += kRowEdge;
            // Steps three bytes a tile. With width 10, the tile at x 2, y 1 is number 12, so its
            // offset is 36 from the block's first byte.
            for (int x = 0; x < width; ++x) (this->*put)(first[3 * (y * width + x)]);
            if (edged) out_ += kRowEdge;
            out_ += '\n';
        }
    }

    void placedObject() {
        stringField("name", false);
        lookFields();
        numberField("id", in_.i32());
        // The byte is read as an argument even when usualField writes nothing, so the next field
        // is still read from the right place.
        usualField("reservedC", in_.u8(), kUsualReservedC);
        numberField("pushType", in_.u8());
        numberField("x", in_.u8());
        numberField("y", in_.u8());
        usualField("reservedA", in_.u8(), kUsualReservedA);
        usualField("reservedB", in_.u8(), kUsualReservedB);
        numberField("group", in_.u8());
        numberField("dx", in_.i8());
        numberField("dy", in_.i8());
        stringField("code", true);
        params();
    }

    void type() {
        stringField("name", false);
        lookFields();
        records(kMember, &WorldTextWriter::member);
    }

    void member() {
        lookFields();
        numberField("pushType", in_.u8());
        numberField("dx", in_.i8());
        numberField("dy", in_.i8());
        stringField("code", true);
        params();
    }

    void lookFields() {
        numberField("kind", in_.u8());
        numberField("glyph", in_.u8());
        const std::uint8_t colour = in_.u8();
        key("colour");
        out_ += "0x";
        hexByte(colour);
        out_ += '\n';
    }

    void params() {
        const int n = count();
        for (int i = 0; i < n && in_.ok(); ++i) {
            const auto name = rawString();
            // Both parts are read before anything is written, so a name that cannot be read leaves
            // no half line.
            const std::int32_t value = in_.i32();
            if (!name) return;
            out_ += "param ";
            stringValue(*name, false);
            out_ += " = ";
            number(value);
            out_ += '\n';
        }
    }

    void command() {
        stringField("name", false);
        stringField("code", true);
    }

    void charset() {
        const std::uint8_t flag = in_.u8();
        // A flag of 0 has no glyph data after it, and the text then has no charset section at all.
        if (flag == 0) return;
        const std::uint8_t* glyphs = in_.take(kCharsetBytes);
        if (!glyphs) return;
        section(kCharset);
        usualField("present", flag, kUsualCharsetFlag);
        for (int g = 0; g < kGlyphCount; ++g) {
            numberField("glyph", g);
            for (int row = 0; row < kGlyphRows; ++row) {
                const std::uint8_t bits = glyphs[g * kGlyphRows + row];
                // Goes from the highest bit to the lowest, so the leftmost pixel is bit 7: 0x81
                // becomes "#......#".
                for (int bit = 7; bit >= 0; --bit) out_ += (bits >> bit) & 1 ? kPixelSet : kPixelClear;
                out_ += '\n';
            }
        }
    }

    void track() {
        stringField("name", false);
        records(kMeasure, &WorldTextWriter::measure);
    }

    void measure() {
        for (std::string_view voice : kVoiceKeys) {
            key(voice);
            for (int step = 0; step < kMeasureSteps; ++step) {
                if (step > 0) out_ += ' ';
                // The type decides how much to read. Types 0 and 5 are one byte in the file; for
                // the others a 16-bit value follows, and reading it in the wrong case would shift
                // every later cell.
                const std::uint8_t type = in_.u8();
                if (type == 0) {
                    out_ += kEmptyCell;
                } else if (type == 5) {
                    out_ += kMarkCell;
                } else {
                    number(type);
                    out_ += kCellValue;
                    number(in_.i16());
                }
            }
            out_ += '\n';
        }
    }

    // What the file holds after its last track, which the reader leaves unread.
    void trailing() {
        if (in_.atEnd()) return;
        section(kTrailing);
        while (!in_.atEnd()) {
            // The last line takes what is left: 70 bytes give lines of 32, 32 and 6. As n is never
            // more than what remains, take() is not asked to go past the end.
            const std::size_t n = std::min<std::size_t>(in_.remaining(), kTrailingBytesPerLine);
            const std::uint8_t* p = in_.take(n);
            for (std::size_t i = 0; i < n; ++i) hexByte(p[i]);
            out_ += '\n';
        }
    }

    // The stored bytes of a string (its length counts the NUL), or none past the end.
    std::optional<Bytes> rawString() {
        const std::int32_t length = in_.i32();
        if (!in_.ok() || length < 0) {
            in_.fail();
            return std::nullopt;
        }
        const std::uint8_t* p = in_.take(static_cast<std::size_t>(length));
        if (!p) return std::nullopt;
        return Bytes(p, static_cast<std::size_t>(length));
    }

    void stringField(std::string_view name, bool script) {
        // Read before the key is written, so a failed read adds nothing to the text.
        const auto raw = rawString();
        if (!raw) return;
        key(name);
        stringValue(*raw, script);
        out_ += '\n';
    }

    // A text with its one closing NUL is written as quoted text, or for a script as a
    // block of its lines; anything else stored keeps its exact bytes.
    void stringValue(Bytes raw, bool script) {
        if (raw.empty()) {
            out_ += kNone;
            return;
        }
        if (raw.back() != 0) {
            out_ += kBytes;
            for (std::uint8_t b : raw) {
                out_ += ' ';
                hexByte(b);
            }
            return;
        }
        const Bytes text = raw.first(raw.size() - 1);
        // A block has no escapes, so a script with a NUL inside is quoted instead: a, NUL, b comes
        // out as "a\00b". An empty script is written as "" too.
        if (script && !text.empty() && std::find(text.begin(), text.end(), 0) == text.end()) {
            block(text);
            return;
        }
        out_ += '"';
        for (std::uint8_t b : text) {
            if (b == 0 || b == '"' || b == kEscape)
                escape(b);
            else
                appendUtf8(out_, codePointOfGlyph(b));
        }
        out_ += '"';
    }

    // The script's lines as they are, between marks that no line of it equals.
    void block(Bytes text) {
        int longestMarkLine = 0;
        std::size_t start = 0;
        // Runs one step past the last byte so that a final line without a line feed is measured as
        // well.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != '\n') continue;
            Bytes piece = text.subspan(start, i - start);
            // The reader allows spaces after the closing mark.
            while (!piece.empty() && piece.back() == ' ') piece = piece.first(piece.size() - 1);
            if (std::all_of(piece.begin(), piece.end(), [](std::uint8_t b) { return b == kBlockClose; }))
                longestMarkLine = std::max(longestMarkLine, static_cast<int>(piece.size()));
            start = i + 1;
        }
        // One mark more than the longest line made of > alone. A script line ">>>>" gives five
        // marks, while ">>" still gives the least number, three.
        const int marks = std::max(kBlockMarkMin, longestMarkLine + 1);
        out_.append(static_cast<std::size_t>(marks), kBlockOpen);
        out_ += '\n';
        for (std::uint8_t b : text) {
            if (b == '\n')
                out_ += '\n';
            else
                appendUtf8(out_, codePointOfGlyph(b));
        }
        // This break belongs to the closing line and not to the script. A script that ends in a
        // line feed therefore shows an empty line before the marks, which the reader turns back
        // into that line feed.
        out_ += '\n';
        out_.append(static_cast<std::size_t>(marks), kBlockClose);
    }

    // A | needs no escape here although it is also the edge, since the reader counts glyphs up to
    // the width.
    void glyph(std::uint8_t g) {
        if (g == 0 || g == kEscape)
            escape(g);
        else
            appendUtf8(out_, codePointOfGlyph(g));
    }

    void escape(std::uint8_t b) {
        out_ += kEscape;
        hexByte(b);
    }

    void hexByte(std::uint8_t b) {
        // hexDigit keeps just the low four bits, so the second call needs no mask: 0x3F gives 3,
        // then F.
        out_ += hexDigit(b >> 4);
        out_ += hexDigit(b);
    }

    int count() { return in_.count(0); }

    void usualField(std::string_view name, std::uint8_t value, std::uint8_t usual) {
        if (value != usual) numberField(name, value);
    }

    void numberField(std::string_view name, std::int32_t value) {
        key(name);
        number(value);
        out_ += '\n';
    }

    void number(std::int32_t value) {
        // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room and its error is not checked.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.append(digits, end);
    }

    void key(std::string_view name) {
        out_ += name;
        out_ += " = ";
    }

    void line(std::string_view name, std::string_view value) {
        // An empty value is written without a space after the =, so the line does not end in a
        // space.
        if (value.empty()) {
            out_ += name;
            out_ += " =\n";
            return;
        }
        key(name);
        out_ += value;
        out_ += '\n';
    }

    void section(std::string_view header) {
        // The blank line is for readability; the text reader skips blank lines before a header.
        out_ += '\n';
        out_ += header;
        out_ += '\n';
    }

    ByteReader in_;
    std::string out_;
};

}  // namespace

std::optional<std::string> worldFileToText(std::span<const std::uint8_t> fileBytes) {
    World check;
    // Applies the same decoder as worldTextToFile uses on its result, so both directions accept a
    // file by one measure. The World is discarded, as the text must come from the bytes
    // themselves.
    if (!decodeWorld(fileBytes, check)) return std::nullopt;
    return WorldTextWriter(fileBytes).write();
}

}  // namespace glimmor
