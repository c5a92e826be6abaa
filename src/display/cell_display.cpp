#include "display/cell_display.h"

#include <utility>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "display/run_flag.h"

namespace glimmor {

namespace {
// No real cell carries this charset byte, so a shadow cell holding it always differs.
constexpr std::uint8_t kInvalidCharset = 4;
}  // namespace

CellDisplay::CellDisplay(std::string_view title) : DisplayDevice(title) {
    runFlag = 1;
}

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
    screen_.resize(columns, rows);
    cellBitmap_.resize(screen_.width() * kCellPixelWidth, screen_.height() * kCellPixelHeight);
    shadowCells_.assign(screen_.cells().size(), Cell{});
    if (!fullScreen || !modeSet_) toggleGraphicsMode();
    return true;
}

void CellDisplay::toggleGraphicsMode() {
    fullScreen_ = !fullScreen_;
    const int width = fullScreen_ ? 640 : columns() * kCellPixelWidth;
    const int height = fullScreen_ ? 480 : rows() * kCellPixelHeight;
    modeSet_ = applyGraphicsMode(fullScreen_, width, height);
    presentDue_ = true;
}

bool CellDisplay::isKeyDown(int scancode) {
    return scancode > 0 && scancode < key::Max && keyHeld(scancode);
}

int CellDisplay::typedChar() {
    const int c = currentKey_ & 255;
    return c >= 32 && c <= 126 ? c : 0;
}

int CellDisplay::textTop() {
    return screenHeight() / 2 - cellBitmap_.height / 2;
}

int CellDisplay::mouseColumn() {
    return pointerX() / kCellPixelWidth;
}

int CellDisplay::mouseRow() {
    return (pointerY() - textTop()) / kCellPixelHeight;
}

int CellDisplay::wheelDelta() {
    const int z = pointerZ();
    if (z != lastWheel_) {
        wheelStep_ = (lastWheel_ - z) * 2;
        lastWheel_ = z;
    }
    return wheelStep_;
}

bool CellDisplay::isMouseButtonDown(int mask) {
    return (pointerButtons() & mask) != 0;
}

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
    // The wheel step of the last frame was seen by every widget that asked during it.
    wheelStep_ = 0;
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
}

int CellDisplay::drawChangedCells(bool draw) {
    const std::vector<Cell>& cells = std::as_const(screen_).cells();
    // Sized together by setTextMode; a screen resized some other way is drawn afresh.
    if (shadowCells_.size() != cells.size()) shadowCells_.assign(cells.size(), Cell{0, 0, kInvalidCharset});
    const auto width = static_cast<std::size_t>(screen_.width());
    int drawn = 0;
    // Row by row, left to right.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == shadowCells_[i]) continue;
        shadowCells_[i] = cells[i];
        if (draw)
            drawGlyph(cellBitmap_, charsetSlot(cells[i].charset), static_cast<int>(i % width),
                      static_cast<int>(i / width), cells[i]);
        ++drawn;
    }
    return drawn;
}

void CellDisplay::render() {
    const int drawn = drawChangedCells();
    // After a failed mode switch there is no screen to draw into.
    if (!modeSet_) return;
    // Sending the whole unchanged screen to the window 50 times a second kept the idle
    // program above its budget of 2 % of one core, so a still frame is not shown again;
    // once a second it is, in case the platform lost the window's content.
    const int x = pointerX();
    const int y = pointerY();
    ++framesSincePresent_;
    if (drawn == 0 && !presentDue_ && x == shownPointerX_ && y == shownPointerY_ &&
        framesSincePresent_ < kRefreshFrames)
        return;
    present();
    presentDue_ = false;
    framesSincePresent_ = 0;
    shownPointerX_ = x;
    shownPointerY_ = y;
}

void CellDisplay::invalidateAll() {
    for (Cell& cell : shadowCells_) cell.charset = kInvalidCharset;
}

Charset& CellDisplay::charsetSlot(int slot) {
    return charsets_[static_cast<std::size_t>(slot >= 0 && slot < kCharsetSlots ? slot : 2)];
}

}  // namespace glimmor
