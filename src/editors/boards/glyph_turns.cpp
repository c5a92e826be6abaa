/*
 * Works out in advance what each glyph becomes under each of the four turns, so that turning a
 * tile is a plain table look-up. The constructor first asks tableCounterpart(), which matches
 * line, arrow, triangle and block shapes by their arms and characters such as slashes and brackets
 * by pairs. Where that gives nothing usable, flips fall back to comparing bitmaps within the
 * charset, and a glyph with no match maps to itself. turnedDirection() is separate and turns
 * direction values rather than glyphs.
 */
#include "editors/boards/glyph_turns.h"

#include <algorithm>
#include <map>
#include <optional>

#include "display/default_font.h"

namespace glimmor {

namespace {

using Bitmap = std::array<std::uint8_t, kGlyphRows>;

// A shape of the table: its family and its arms north, east, south and west (for
// line-drawing glyphs 1 single, 2 double; for the others 1 where it points or stands).
struct Shape {
    // The glyph is the key of the first search; the second search compares only the family and the
    // four arms.
    std::uint8_t glyph;
    std::uint8_t family;
    std::uint8_t n, e, s, w;
};

// The family keeps apart shapes with equal arms: 24, 30 and 223 all have just a north arm, yet an
// arrow must turn into an arrow.
enum Family : std::uint8_t { Lines, Arrows, Triangles, HalfBlocks };

constexpr Shape kShapes[] = {
    {179, Lines, 1, 0, 1, 0},       // │
    {180, Lines, 1, 0, 1, 1},       // ┤
    {181, Lines, 1, 0, 1, 2},       // ╡
    {182, Lines, 2, 0, 2, 1},       // ╢
    {183, Lines, 0, 0, 2, 1},       // ╖
    {184, Lines, 0, 0, 1, 2},       // ╕
    {185, Lines, 2, 0, 2, 2},       // ╣
    {186, Lines, 2, 0, 2, 0},       // ║
    {187, Lines, 0, 0, 2, 2},       // ╗
    {188, Lines, 2, 0, 0, 2},       // ╝
    {189, Lines, 2, 0, 0, 1},       // ╜
    {190, Lines, 1, 0, 0, 2},       // ╛
    {191, Lines, 0, 0, 1, 1},       // ┐
    {192, Lines, 1, 1, 0, 0},       // └
    {193, Lines, 1, 1, 0, 1},       // ┴
    {194, Lines, 0, 1, 1, 1},       // ┬
    {195, Lines, 1, 1, 1, 0},       // ├
    {196, Lines, 0, 1, 0, 1},       // ─
    {197, Lines, 1, 1, 1, 1},       // ┼
    {198, Lines, 1, 2, 1, 0},       // ╞
    {199, Lines, 2, 1, 2, 0},       // ╟
    {200, Lines, 2, 2, 0, 0},       // ╚
    {201, Lines, 0, 2, 2, 0},       // ╔
    {202, Lines, 2, 2, 0, 2},       // ╩
    {203, Lines, 0, 2, 2, 2},       // ╦
    {204, Lines, 2, 2, 2, 0},       // ╠
    {205, Lines, 0, 2, 0, 2},       // ═
    {206, Lines, 2, 2, 2, 2},       // ╬
    {207, Lines, 1, 2, 0, 2},       // ╧
    {208, Lines, 2, 1, 0, 1},       // ╨
    {209, Lines, 0, 2, 1, 2},       // ╤
    {210, Lines, 0, 1, 2, 1},       // ╥
    {211, Lines, 2, 1, 0, 0},       // ╙
    {212, Lines, 1, 2, 0, 0},       // ╘
    {213, Lines, 0, 2, 1, 0},       // ╒
    {214, Lines, 0, 1, 2, 0},       // ╓
    {215, Lines, 2, 1, 2, 1},       // ╫
    {216, Lines, 1, 2, 1, 2},       // ╪
    {217, Lines, 1, 0, 0, 1},       // ┘
    {218, Lines, 0, 1, 1, 0},       // ┌
    {24, Arrows, 1, 0, 0, 0},       // ↑
    {26, Arrows, 0, 1, 0, 0},       // →
    {25, Arrows, 0, 0, 1, 0},       // ↓
    {27, Arrows, 0, 0, 0, 1},       // ←
    {18, Arrows, 1, 0, 1, 0},       // ↕
    {29, Arrows, 0, 1, 0, 1},       // ↔
    {30, Triangles, 1, 0, 0, 0},    // ▲
    {16, Triangles, 0, 1, 0, 0},    // ►
    {31, Triangles, 0, 0, 1, 0},    // ▼
    {17, Triangles, 0, 0, 0, 1},    // ◄
    {223, HalfBlocks, 1, 0, 0, 0},  // ▀
    {222, HalfBlocks, 0, 1, 0, 0},  // ▐
    {220, HalfBlocks, 0, 0, 1, 0},  // ▄
    {221, HalfBlocks, 0, 0, 0, 1},  // ▌
};

// One bit per turn: FlipAcross is 1, FlipUpDown 2, Clockwise 4 and CounterClockwise 8.
constexpr std::uint8_t turnMask(Turn turn) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(turn));
}
constexpr std::uint8_t kFlips = turnMask(Turn::FlipAcross) | turnMask(Turn::FlipUpDown);
constexpr std::uint8_t kAllTurns = kFlips | turnMask(Turn::Clockwise) | turnMask(Turn::CounterClockwise);

// Glyphs that trade places (or keep them, a == b) under the turns of the mask.
struct Counterpart {
    std::uint8_t a, b;
    std::uint8_t turns;
};

// An entry with a == b settles its glyph before the bitmap search, which might otherwise find a
// different one. A turn missing from a glyph's masks gives no counterpart here.
constexpr Counterpart kCounterparts[] = {
    {'/', '\\', kAllTurns},
    {'-', '|', turnMask(Turn::Clockwise) | turnMask(Turn::CounterClockwise)},
    {'(', ')', turnMask(Turn::FlipAcross)},
    {'[', ']', turnMask(Turn::FlipAcross)},
    {'{', '}', turnMask(Turn::FlipAcross)},
    {'<', '>', turnMask(Turn::FlipAcross)},
    {243, 242, turnMask(Turn::FlipAcross)},  // ≤ ≥
    {169, 170, turnMask(Turn::FlipAcross)},  // ⌐ ¬
    {244, 245, turnMask(Turn::FlipUpDown)},  // ⌠ ⌡
    {'(', '(', turnMask(Turn::FlipUpDown)},
    {')', ')', turnMask(Turn::FlipUpDown)},
    {'[', '[', turnMask(Turn::FlipUpDown)},
    {']', ']', turnMask(Turn::FlipUpDown)},
    {'{', '{', turnMask(Turn::FlipUpDown)},
    {'}', '}', turnMask(Turn::FlipUpDown)},
    {'<', '<', turnMask(Turn::FlipUpDown)},
    {'>', '>', turnMask(Turn::FlipUpDown)},
    {243, 243, turnMask(Turn::FlipUpDown)},
    {242, 242, turnMask(Turn::FlipUpDown)},
};

// Moves the arms but leaves the old glyph number in the result, so the caller has to search for
// the glyph with these arms. Glyph 192 has arms north and east; clockwise they become east and
// south, which is 218, and counter-clockwise north and west, which is 217.
Shape turnedShape(Shape s, Turn turn) {
    switch (turn) {
        case Turn::FlipAcross:
            return Shape{s.glyph, s.family, s.n, s.w, s.s, s.e};
        case Turn::FlipUpDown:
            return Shape{s.glyph, s.family, s.s, s.e, s.n, s.w};
        case Turn::Clockwise:  // the north arm points east afterwards
            return Shape{s.glyph, s.family, s.w, s.n, s.e, s.s};
        case Turn::CounterClockwise:
            return Shape{s.glyph, s.family, s.e, s.s, s.w, s.n};
    }
    return s;
}

// The table's counterpart of the glyph under the turn, if the table knows the glyph.
std::optional<std::uint8_t> tableCounterpart(std::uint8_t glyph, Turn turn) {
    for (const Shape& shape : kShapes) {
        if (shape.glyph != glyph) continue;
        const Shape want = turnedShape(shape, turn);
        for (const Shape& other : kShapes)
            if (other.family == want.family && other.n == want.n && other.e == want.e && other.s == want.s &&
                other.w == want.w)
                return other.glyph;
        return std::nullopt;
    }
    for (const Counterpart& pair : kCounterparts) {
        // The mask is tested first because a bracket occurs in several entries: '(' trades with
        // ')' when flipped across but keeps its place when flipped up and down.
        if ((pair.turns & turnMask(turn)) == 0) continue;
        if (pair.a == glyph) return pair.b;
        if (pair.b == glyph) return pair.a;
    }
    return std::nullopt;
}

// The charset stores glyphs one after another, kGlyphRows bytes each, one byte per row.
Bitmap bitmapOf(const Charset& charset, int glyph) {
    Bitmap b;
    std::copy_n(charset.begin() + glyph * kGlyphRows, kGlyphRows, b.begin());
    return b;
}

Bitmap mirroredAcross(Bitmap b) {
    for (std::uint8_t& row : b) {
        std::uint8_t out = 0;
        // Bit 0 goes to bit 7 and so on, so a row of 0x03 becomes 0xC0.
        for (int bit = 0; bit < 8; ++bit)
            if (row & (1u << bit)) out = static_cast<std::uint8_t>(out | (0x80u >> bit));
        row = out;
    }
    return b;
}

// The bitmap moved down (by > 0) or up one row, when the row pushed out is empty.
std::optional<Bitmap> shifted(const Bitmap& b, int by) {
    // Starts all zero, so the row left free by the move is empty.
    Bitmap out{};
    if (by > 0) {
        if (b.back() != 0) return std::nullopt;
        std::copy(b.begin(), b.end() - 1, out.begin() + 1);
    } else {
        if (b.front() != 0) return std::nullopt;
        std::copy(b.begin() + 1, b.end(), out.begin());
    }
    return out;
}

}  // namespace

GlyphTurns::GlyphTurns(const Charset& charset) {
    // The font is needed only while the table is built; no reference to the charset is kept.
    const bool ownFont = std::any_of(charset.begin(), charset.end(), [](std::uint8_t b) { return b != 0; });
    const Charset& font = ownFont ? charset : kDefaultFont;
    // Tells whether a glyph looks as it does in the default font, the condition for trusting the
    // shape table's idea of its form.
    auto asDefault = [&](int glyph) {
        return !ownFont || bitmapOf(font, glyph) == bitmapOf(kDefaultFont, glyph);
    };

    // Each bitmap's lowest glyph, so a mirror is found in one look-up.
    std::map<Bitmap, std::uint8_t> byBitmap;
    // Counting down lets lower glyphs overwrite higher ones with the same bitmap.
    for (int g = kGlyphCount - 1; g >= 0; --g) byBitmap[bitmapOf(font, g)] = static_cast<std::uint8_t>(g);
    auto glyphDrawn = [&](int self, const Bitmap& b) -> std::optional<std::uint8_t> {
        // The glyph itself comes first, so a symmetric glyph stays as it is even when a lower one
        // is drawn alike. If 0 and 32 were both blank, the map alone would turn 32 into 0.
        if (bitmapOf(font, self) == b) return static_cast<std::uint8_t>(self);
        const auto it = byBitmap.find(b);
        if (it == byBitmap.end()) return std::nullopt;
        return it->second;
    };

    for (const Turn turn : {Turn::FlipAcross, Turn::FlipUpDown, Turn::Clockwise, Turn::CounterClockwise}) {
        auto& row = table_[static_cast<std::size_t>(turn)];
        for (int g = 0; g < kGlyphCount; ++g) {
            const auto glyph = static_cast<std::uint8_t>(g);
            // The default for a glyph that finds no counterpart below.
            row[glyph] = glyph;
            // Both glyphs must look like the default ones: if either is redrawn, the table's
            // pairing may no longer fit what is seen, and the bitmaps decide instead.
            if (const auto other = tableCounterpart(glyph, turn);
                other && asDefault(g) && asDefault(*other)) {
                row[glyph] = *other;
                continue;
            }
            // A bitmap of 8 x 14 has no quarter turn.
            const Bitmap own = bitmapOf(font, g);
            std::optional<std::uint8_t> mirror;
            if (turn == Turn::FlipAcross) {
                mirror = glyphDrawn(g, mirroredAcross(own));
            } else if (turn == Turn::FlipUpDown) {
                Bitmap reversed = own;
                std::reverse(reversed.begin(), reversed.end());
                mirror = glyphDrawn(g, reversed);
                // The exact mirror is tried first, then one row lower, then one row higher. In 14
                // rows a shape on rows 5 to 7 mirrors to rows 6 to 8, and moving it up one row
                // brings it back to 5 to 7, so it can match itself.
                for (const int by : {1, -1}) {
                    if (mirror) break;
                    if (const auto moved = shifted(reversed, by)) mirror = glyphDrawn(g, *moved);
                }
            }
            if (mirror) row[glyph] = *mirror;
        }
    }
}

int turnedDirection(int direction, Turn turn) {
    enum { North, South, East, West };
    // Keeps the value within the four-entry arrays below; a 7, for example, comes back unchanged.
    if (direction < North || direction > West) return direction;
    // Indexed by direction: North, South, East, West.
    constexpr int kAcross[] = {North, South, West, East};
    constexpr int kUpDown[] = {South, North, East, West};
    // Read by the old direction: North (0) gives East, East (2) gives South, South (1) gives West
    // and West (3) gives North.
    constexpr int kClockwise[] = {East, West, South, North};
    constexpr int kCounter[] = {West, East, North, South};
    switch (turn) {
        case Turn::FlipAcross:
            return kAcross[direction];
        case Turn::FlipUpDown:
            return kUpDown[direction];
        case Turn::Clockwise:
            return kClockwise[direction];
        case Turn::CounterClockwise:
            return kCounter[direction];
    }
    return direction;
}

}  // namespace glimmor
