#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/display_device.h"
#include "display/glyphs.h"

namespace glimmor {

// Everything a display does that does not depend on the platform: the frame's key,
// wheel and click bookkeeping, Alt+Enter, and the cell diff that redraws only the
// changed cells of the screen into the cell bitmap. The real and the headless display
// differ only in the platform hooks below.
class CellDisplay : public DisplayDevice {
public:
    // A still screen is shown again after this many frames (once a second).
    static constexpr int kRefreshFrames = 50;

    explicit CellDisplay(std::string_view title);
    ~CellDisplay() override;

    bool initialise() override;
    bool setTextMode(bool fullScreen, int columns, int rows) override;
    void toggleGraphicsMode() override;
    bool isKeyDown(int scancode) override;
    int scancode() override { return currentKey_ >> 8; }
    int keyCode() override { return currentKey_; }
    int typedChar() override;
    void consumeKey() override { currentKey_ = 0; }
    int mouseColumn() override;
    int mouseRow() override;
    int wheelDelta() override;
    bool isMouseButtonDown(int mask) override;
    int mouseClick() override;
    int columns() override { return screen_.width(); }
    int rows() override { return screen_.height(); }
    void render() override;
    void pollInput() override;
    void invalidateAll() override;
    CellSurface& textScreen() override { return screen_; }
    Charset& charsetSlot(int slot) override;

    bool fullScreen() const { return fullScreen_; }
    const IndexedBitmap& cellBitmap() const { return cellBitmap_; }
    // Pixel row at which the text area starts on the current screen.
    int textTop();

    // The diff step of render, without presenting: answers the number of cells
    // redrawn into the cell bitmap. Without drawing, only the shadow cells are
    // brought up to date (for measuring the diff alone).
    int drawChangedCells(bool draw = true);

protected:
    // Platform hooks.
    virtual bool startPlatform() = 0;  // library, devices; false if it cannot start
    virtual void pollKeyboard() {}
    virtual bool readKey(int& character, int& scancode) = 0;  // one waiting key, if any
    virtual bool keyHeld(int scancode) = 0;
    virtual int pointerX() = 0;
    virtual int pointerY() = 0;
    virtual int pointerZ() = 0;
    virtual int pointerButtons() = 0;
    // Switches to the mode of fullScreen(); answers false when no screen could be set.
    virtual bool applyGraphicsMode(bool fullScreen, int width, int height) = 0;
    virtual int screenHeight() = 0;
    // Shows cellBitmap() and the pointer on the screen; render calls it only when a cell
    // was redrawn, the pointer moved or the mode changed, and at least every kRefreshFrames.
    virtual void present() = 0;

    std::array<Charset, kCharsetSlots> charsets_{};

private:
    bool fullScreen_ = false;
    bool modeSet_ = false;
    CellSurface screen_;
    int lastWheel_ = 0;
    int wheelStep_ = 0;
    int clickLatch_ = 0;
    int currentKey_ = 0;
    bool altEnterHeld_ = false;
    bool presentDue_ = true;  // a new mode: its screen has not been shown yet
    int framesSincePresent_ = 0;
    int shownPointerX_ = 0;
    int shownPointerY_ = 0;
    IndexedBitmap cellBitmap_;
    std::vector<Cell> shadowCells_;  // the screen's cells as last drawn, same layout
};

}  // namespace glimmor
