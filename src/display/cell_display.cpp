#include "display/cell_display.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "display/run_flag.h"

namespace glimmor {

namespace {

// Inline, as the library call a portable build would make costs more than the count.
inline int bitCount(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GLIMMOR_ALWAYS_INLINE __attribute__((always_inline))
#define GLIMMOR_POPCNT_DISPATCH 1
#else
#define GLIMMOR_ALWAYS_INLINE
#define GLIMMOR_POPCNT_DISPATCH 0
#endif

// How many of n cells differ between a and b, sixteen cells at a time on x86-64;
// with copy, b then takes a's cells in the same pass.
template <bool HardwareBitCount>
inline GLIMMOR_ALWAYS_INLINE int countChangedCellsWith(const Cell* a, Cell* b, int n, bool copy) {
    int changed = 0;
    int k = 0;
#if defined(__SSE2__)
    const auto* pa = reinterpret_cast<const std::uint8_t*>(a);
    auto* pb = reinterpret_cast<std::uint8_t*>(b);
    constexpr std::uint64_t kFirstByteOfEachCell = 0x249249249249ull;  // bits 0, 3, 6, ... 45
    for (; k + 16 <= n; k += 16) {
        std::uint64_t equal = 0;
        for (int l = 0; l < 3; ++l) {
            const std::size_t at = static_cast<std::size_t>(k) * 3 + static_cast<std::size_t>(l) * 16;
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa + at));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + at));
            if (copy) _mm_storeu_si128(reinterpret_cast<__m128i*>(pb + at), x);
            equal |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))))
                     << (16 * l);
        }
        const std::uint64_t differ = ~equal & 0xffffffffffffull;
        const std::uint64_t cells = (differ | differ >> 1 | differ >> 2) & kFirstByteOfEachCell;
        changed += HardwareBitCount ? __builtin_popcountll(cells) : bitCount(cells);
    }
#endif
    for (; k < n; ++k) {
        if (a[k] == b[k]) continue;
        ++changed;
        if (copy) b[k] = a[k];
    }
    return changed;
}

#if GLIMMOR_POPCNT_DISPATCH
// The same with the processor's bit count, which every current x86-64 processor has
// but the baseline instruction set does not promise.
__attribute__((target("popcnt"))) int countChangedCellsPopcnt(const Cell* a, Cell* b, int n, bool copy) {
    return countChangedCellsWith<true>(a, b, n, copy);
}
#endif

int countChangedCells(const Cell* a, Cell* b, int n, bool copy) {
#if GLIMMOR_POPCNT_DISPATCH
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    if (hasPopcnt) return countChangedCellsPopcnt(a, b, n, copy);
#endif
    return countChangedCellsWith<false>(a, b, n, copy);
}

// No real cell carries this charset byte, so a shadow cell holding it always differs.
constexpr std::uint8_t kInvalidCharset = 4;
}  // namespace

CellDisplay::CellDisplay(std::string_view title) : DisplayDevice(title) { runFlag = 1; }

CellDisplay::~CellDisplay() = default;

bool CellDisplay::initialise() {
    if (!startPlatform()) return false;
    setDefaultColours();
    installCharset(nullptr, *this, 0);
    installCharset(nullptr, *this, 1);
    charsets_[2].fill(0);
    return true;
}

bool CellDisplay::setTextMode(bool fullScreen, int columns, int rows) {
    fullScreen_ = !fullScreen;  // the toggle below inverts it again
    root_.setGeometry(columns, rows, 0, 0);
    cellBitmap_.resize(columns * kCellPixelWidth, rows * kCellPixelHeight);
    shadowCells_.assign(static_cast<std::size_t>(root_.surface.cellCount()), Cell{});
    shadowValid_ = false;
    if (!fullScreen || !modeSet_) toggleGraphicsMode();
    return true;
}

void CellDisplay::toggleGraphicsMode() {
    fullScreen_ = !fullScreen_;
    const int width = fullScreen_ ? 640 : columns() * kCellPixelWidth;
    const int height = fullScreen_ ? 480 : rows() * kCellPixelHeight;
    modeSet_ = applyGraphicsMode(fullScreen_, width, height);
}

bool CellDisplay::isKeyDown(int scancode) { return scancode > 0 && scancode < key::Max && keyHeld(scancode); }

int CellDisplay::typedChar() {
    const int c = currentKey_ & 255;
    return c >= 32 && c <= 126 ? c : 0;
}

int CellDisplay::textTop() { return screenHeight() / 2 - cellBitmap_.height / 2; }

int CellDisplay::mouseColumn() { return pointerX() / kCellPixelWidth; }

int CellDisplay::mouseRow() { return (pointerY() - textTop()) / kCellPixelHeight; }

int CellDisplay::wheelDelta() {
    const int z = pointerZ();
    if (z != lastWheel_) {
        wheelStep_ = (lastWheel_ - z) * 2;
        lastWheel_ = z;
    }
    return wheelStep_;
}

bool CellDisplay::isMouseButtonDown(int mask) { return (pointerButtons() & mask) != 0; }

int CellDisplay::mouseClick() {
    const int buttons = pointerButtons();
    if (clickLatch_) {
        if (buttons & clickLatch_) return 0;
        return std::exchange(clickLatch_, 0);
    }
    if (buttons & 4)
        clickLatch_ = 4;
    else if (buttons & 2)
        clickLatch_ = 2;
    else if (buttons & 1)
        clickLatch_ = 1;
    return 0;
}

void CellDisplay::pollInput() {
    pollKeyboard();
    int character = 0;
    int code = 0;
    if (readKey(character, code)) {
        if (character > 255) character = '^';
        currentKey_ = (character & 255) | ((code & 255) << 8);
    } else {
        currentKey_ = 0;
    }
    // Once per press of the combination, however long it is held.
    const bool altEnter = (keyHeld(key::Alt) || keyHeld(key::AltGr)) && keyHeld(key::Enter);
    if (altEnter && !altEnterHeld_) toggleGraphicsMode();
    altEnterHeld_ = altEnter;
    dispatch(root_, *this);
    wheelStep_ = 0;
}

int CellDisplay::composeAndDraw(bool draw) {
    // A still tree is not composed again.
    if (shadowValid_ && !root_.needsComposition()) return 0;
    composeChildren(root_);
    shadowValid_ = true;
    const auto& cells = std::as_const(root_.surface).cells();
    const int width = root_.surface.width();
    const int height = root_.surface.height();
    int drawn = 0;
    for (int row = 0; row < height; ++row) {
        const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        const Cell* now = cells.data() + start;
        Cell* shadow = shadowCells_.data() + start;
        // Most rows of most frames are unchanged: one vector pass over the whole row.
        if (!draw) {
            drawn += countChangedCells(now, shadow, width, true);
            continue;
        }
        if (countChangedCells(now, shadow, width, false) == 0) continue;
        for (int column = 0; column < width; ++column) {
            if (now[column] == shadow[column]) continue;
            shadow[column] = now[column];
            drawGlyph(cellBitmap_, charsetSlot(now[column].charset), column, row, now[column]);
            ++drawn;
        }
    }
    return drawn;
}

void CellDisplay::render() {
    composeAndDraw();
    // After a failed mode switch there is no screen to draw into.
    if (modeSet_) present();
}

void CellDisplay::invalidateAll() {
    shadowValid_ = false;
    for (Cell& cell : shadowCells_) cell.charset = kInvalidCharset;
}

Charset& CellDisplay::charsetSlot(int slot) {
    return charsets_[static_cast<std::size_t>(slot >= 0 && slot < kCharsetSlots ? slot : 2)];
}

}  // namespace glimmor
