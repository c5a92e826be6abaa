#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/charset.h"
#include "display/cell_surface.h"

namespace glimmor {

inline constexpr int kCharsetSlots = 3;
inline constexpr int kCellPixelWidth = 8;
inline constexpr int kCellPixelHeight = 14;

// The sound stream: mono 16-bit samples at this rate, taken in blocks of this many
// (a little more than one 20 ms frame's worth, so a block is asked for about once a frame).
inline constexpr int kSoundRate = 44100;
inline constexpr int kSoundBlock = 1024;
using SoundFill = std::function<void(std::span<std::int16_t>)>;

// The display device every widget talks to: the input of the frame, the text screen
// the frame is composed into, the glyph tables, the sound stream, and drawing the screen.
class DisplayDevice {
public:
    explicit DisplayDevice(std::string_view title) : title_(title) {}
    virtual ~DisplayDevice() = default;
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;

    const std::string& title() const { return title_; }

    virtual bool initialise() = 0;
    virtual bool setTextMode(bool fullScreen, int columns, int rows) = 0;
    virtual void toggleGraphicsMode() = 0;
    virtual bool isKeyDown(int scancode) = 0;
    virtual int scancode() = 0;
    virtual int keyCode() = 0;
    virtual int typedChar() = 0;
    virtual void consumeKey() = 0;
    virtual int mouseColumn() = 0;
    virtual int mouseRow() = 0;
    virtual int wheelDelta() = 0;
    virtual bool isMouseButtonDown(int mask) = 0;
    virtual int mouseClick() = 0;
    virtual int columns() = 0;
    virtual int rows() = 0;
    // Draws the cells of textScreen() that changed since the last render.
    virtual void render() = 0;
    // Reads the frame's input: the key, the pointer, the wheel.
    virtual void pollInput() = 0;

    // Makes the next render redraw every cell (after glyphs changed in place).
    virtual void invalidateAll() = 0;
    // The cells of the text screen, columns() x rows(), as the frame composed them.
    virtual CellSurface& textScreen() = 0;
    // Glyph table of slot 0 (interface font), 1 (world font) or 2 (spare); other slots answer slot 2.
    virtual Charset& charsetSlot(int slot) = 0;

    // Digital sound, fed from the main loop's thread. A display without a sound device
    // keeps these defaults: nothing starts and nothing is asked for.
    // Starts the stream (silent until fed); false when there is no sound device.
    virtual bool startSound() { return false; }
    // When the stream is ready for its next block, calls fill with the block's kSoundBlock
    // samples, silent until fill writes them; otherwise does nothing.
    virtual void feedSound(const SoundFill& fill) { (void)fill; }
    virtual void stopSound() {}

private:
    std::string title_;
};

}  // namespace glimmor
