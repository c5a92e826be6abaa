/*
 * Feeds scripted input through the platform hooks of CellDisplay and keeps what the program draws
 * and plays so that it can be read back. Keys wait in a queue that readKey empties from the front,
 * while held keys, pointer, wheel and buttons are plain state. Sound time is added up in pollInput
 * and spent in feedSound, so a running stream comes due again only as frames are polled. The text
 * readers look at the composed cells, whereas screenPixels and ppmBytes use the cell bitmap, which
 * is as old as the last render.
 */
#include "display/headless_display.h"

#include <algorithm>
#include <cctype>

#include "display/key_codes.h"
#include "display/palette.h"
#include "display/run_flag.h"

namespace glimmor {

int scancodeForChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Relies on the letter scancodes being consecutive: 'c' and 'C' both give 1 + 2 = 3. The
    // unsigned copy is needed because isalpha must not get a negative value.
    if (std::isalpha(u)) return key::A + (std::tolower(u) - 'a');
    if (c == '0' || c == ')') return key::Num0;
    // The digits are consecutive too: '5' gives 28 + 4 = 32, which is Num5.
    if (std::isdigit(u)) return key::Num1 + (c - '1');
    switch (c) {
        case '!':
            return key::Num1;
        case '@':
            return key::Num2;
        case '#':
            return key::Num3;
        case '$':
            return key::Num4;
        case '%':
            return key::Num5;
        case '^':
            return key::Num6;
        case '&':
            return key::Num7;
        case '*':
            return key::Num8;
        case '(':
            return key::Num9;
        case ' ':
            return key::Space;
        case '-':
        case '_':
            return key::Minus;
        case '=':
        case '+':
            return key::Equals;
        case '[':
        case '{':
            return key::OpenBrace;
        case ']':
        case '}':
            return key::CloseBrace;
        case ';':
        case ':':
            return key::Colon;
        case '\'':
        case '"':
            return key::Quote;
        case '\\':
        case '|':
            return key::Backslash;
        case ',':
        case '<':
            return key::Comma;
        case '.':
        case '>':
            return key::Stop;
        case '/':
        case '?':
            return key::Slash;
        case '`':
        case '~':
            return key::Tilde;
        case '\n':
        case '\r':
            return key::Enter;
        case '\t':
            return key::Tab;
        case '\b':
            return key::Backspace;
        case 27:
            return key::Esc;
        default:
            return 0;
    }
}

// The members are already initialised when the body runs, so the hooks reached from these calls
// are this class's own.
HeadlessDisplay::HeadlessDisplay(std::string_view title) : CellDisplay(title) {
    initialise();
    setTextMode(false, 80, 25);
}

void HeadlessDisplay::pressKey(int scancode, int character) {
    keys_.push_back(Key{character, scancode});
}

void HeadlessDisplay::typeText(std::string_view text) {
    for (char c : text) {
        // A newline is sent as the carriage return of the Enter key. The cast keeps bytes from 128
        // up positive.
        const int character = c == '\n' ? '\r' : static_cast<unsigned char>(c);
        pressKey(scancodeForChar(c), character);
    }
}

void HeadlessDisplay::pressAlt(char letter) {
    pressKey(scancodeForChar(letter), 0);
}

void HeadlessDisplay::pressCtrl(char letter) {
    // The low five bits of a letter give its control character: 'c' is 99, and 99 & 31 is 3.
    pressKey(scancodeForChar(letter), std::tolower(static_cast<unsigned char>(letter)) & 31);
}

void HeadlessDisplay::movePointer(int pixelX, int pixelY) {
    pointerX_ = pixelX;
    pointerY_ = pixelY;
}

void HeadlessDisplay::pointAtCell(int column, int row) {
    // Half a cell is added so that the point lies well inside it: column 10, row 2 gives x = 84
    // and y = textTop() + 35.
    movePointer(column * kCellPixelWidth + kCellPixelWidth / 2,
                textTop() + row * kCellPixelHeight + kCellPixelHeight / 2);
}

bool HeadlessDisplay::readKey(int& character, int& scancode) {
    // With no key waiting, both outputs keep the values the caller gave them.
    if (keys_.empty()) return false;
    character = keys_.front().character;
    scancode = keys_.front().scancode;
    keys_.pop_front();
    return true;
}

bool HeadlessDisplay::applyGraphicsMode(bool, int width, int height) {
    // Counted before the failure check, so refused switches show in modeSwitches() as well. A
    // refused switch also drops the held keys but leaves the screen size as it was.
    ++modeSwitches_;
    held_.clear();  // re-installing the keyboard forgets held keys
    if (failModes_) return false;
    screenWidth_ = width;
    screenHeight_ = height;
    return true;
}

bool HeadlessDisplay::startSound() {
    if (!soundDevice_) return false;
    soundPlaying_ = true;
    // Both blocks of a new stream wait to be filled.
    soundDue_ = 2 * kSoundBlock;
    return true;
}

void HeadlessDisplay::feedSound(const SoundFill& fill) {
    // At most one block is asked for per call, even when two are due.
    if (!soundPlaying_ || soundDue_ < kSoundBlock) return;
    soundDue_ -= kSoundBlock;
    // The buffer is reused, so the previous block must be wiped for samples that fill leaves alone
    // to be silent.
    std::fill(soundBlock_.begin(), soundBlock_.end(), 0);
    fill(soundBlock_);
    // Once the limit is reached room is 0: fill is still called and the stream keeps its pace, but
    // nothing more is recorded.
    const std::size_t room = kHeardLimit - std::min(kHeardLimit, soundHeard_.size());
    soundHeard_.insert(soundHeard_.end(), soundBlock_.begin(),
                       soundBlock_.begin() + static_cast<std::ptrdiff_t>(std::min(room, soundBlock_.size())));
}

// Each frame adds 44100 / 50 = 882 samples. Starting from 0, one frame is too little for a block
// of 1024; two make 1764, which pays for one block and leaves 740.
void HeadlessDisplay::pollInput() {
    // A frame's worth of samples has been played since the last frame. A stream that is
    // not fed in time plays its older block again: what is due never grows past the two
    // blocks it holds.
    if (soundPlaying_) soundDue_ = std::min(soundDue_ + kSoundRate / 50, 2 * kSoundBlock);
    CellDisplay::pollInput();
}

// Reads the process-wide flag, so the answer is the same for every display.
bool HeadlessDisplay::running() const {
    return runFlag != 0;
}

Cell HeadlessDisplay::cellAt(int column, int row) {
    return textScreen().get(column, row);
}

// The result has one character for each column asked for. Columns outside the screen read as empty
// cells and add a zero character, not a space.
std::string HeadlessDisplay::textAt(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(cellAt(column + i, row).character);
    return text;
}

std::string HeadlessDisplay::rowText(int row) {
    return textAt(0, row, columns());
}

std::string HeadlessDisplay::screenText() {
    std::string text;
    for (int row = 0; row < rows(); ++row) {
        if (row) text += '\n';
        text += rowText(row);
    }
    return text;
}

IndexedBitmap HeadlessDisplay::screenPixels() {
    IndexedBitmap screen;
    // Starts with every pixel 0, so the parts of the screen that the text area does not cover stay
    // colour 0.
    screen.resize(screenWidth_, screenHeight_);
    const IndexedBitmap& cells = cellBitmap();
    const int top = textTop();
    for (int y = 0; y < cells.height; ++y) {
        const int sy = top + y;
        // The text area may reach past the screen, so rows outside it are skipped and columns are
        // cut at its width.
        if (sy < 0 || sy >= screen.height) continue;
        for (int x = 0; x < cells.width && x < screen.width; ++x)
            screen.pixels[static_cast<std::size_t>(x + sy * screen.width)] = cells.at(x, y);
    }
    return screen;
}

std::vector<std::uint8_t> HeadlessDisplay::ppmBytes() {
    const IndexedBitmap screen = screenPixels();
    // The 255 is the highest component value, which makes each component one byte. A 640 x 480
    // screen gives a header of 15 bytes and 921600 bytes of pixels.
    const std::string header =
        "P6\n" + std::to_string(screen.width) + " " + std::to_string(screen.height) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.reserve(bytes.size() + screen.pixels.size() * 3);
    for (std::uint8_t index : screen.pixels) {
        // The mask keeps the index inside the 16 palette entries.
        const Rgb& c = kPalette[index & 15];
        bytes.insert(bytes.end(), {c.r, c.g, c.b});
    }
    return bytes;
}

}  // namespace glimmor
