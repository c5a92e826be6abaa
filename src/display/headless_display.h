#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "display/cell_display.h"

namespace glimmor {

// A display without a window, for tests: each frame's input takes the next scripted
// key (one per frame, like the real key buffer), the held keys and the pointer state
// set by the test; the screen can be read as cells, as text, or as pixels drawn with
// the real glyph drawing. HeadlessScreen runs a widget tree's frames on it.
class HeadlessDisplay : public CellDisplay {
public:
    // Initialised and in the windowed 80 x 25 text mode, like the program at start-up.
    explicit HeadlessDisplay(std::string_view title = "Glimmor : Brightwork");

    // Input script.
    void pressKey(int scancode, int character = 0);
    void typeText(std::string_view text);  // one key per character
    void pressAlt(char letter);            // Alt+letter: scancode with no character
    void pressCtrl(char letter);           // Ctrl+letter: the control character
    void holdKey(int scancode) { held_.insert(scancode); }
    void releaseKey(int scancode) { held_.erase(scancode); }
    void movePointer(int pixelX, int pixelY);
    void pointAtCell(int column, int row);  // the middle of that cell
    void setButtons(int mask) { buttons_ = mask; }
    void turnWheel(int steps) { wheel_ += steps; }
    void failModeSwitches(bool fail) { failModes_ = fail; }
    std::size_t pendingKeys() const { return keys_.size(); }

    bool running() const;

    // What the user sees.
    Cell cellAt(int column, int row);
    std::string textAt(int column, int row, int length);
    std::string rowText(int row);  // the whole row, characters as they are
    std::string screenText();      // all rows joined by '\n'

    // The screen as the real display shows it, pointer aside: colour numbers of
    // screen size with the text area at textTop(). Cells drawn as of the last render.
    IndexedBitmap screenPixels();
    // The same, as the bytes of a binary PPM in the palette's colours.
    std::vector<std::uint8_t> ppmBytes();

    int modeSwitches() const { return modeSwitches_; }
    // How often render has shown the screen (the real display's blit to the window).
    int presents() const { return presents_; }
    int screenWidth() const { return screenWidth_; }

    // Sound. The stream asks for a block once the frames' worth of time (kSoundRate / 50
    // samples a frame, counted in pollInput) has added up to one, as the real stream
    // does, and every sample it is given is kept, up to a minute of them, for tests to hear.
    static constexpr std::size_t kHeardLimit = 60 * kSoundRate;
    void setSoundDevice(bool present) { soundDevice_ = present; }
    bool soundPlaying() const { return soundPlaying_; }
    const std::vector<std::int16_t>& soundHeard() const { return soundHeard_; }
    void clearSoundHeard() { soundHeard_.clear(); }
    bool startSound() override;
    void feedSound(const SoundFill& fill) override;
    void stopSound() override { soundPlaying_ = false; }

    // The frame's input, and the frame's worth of samples the stream has played.
    void pollInput() override;

protected:
    bool startPlatform() override { return true; }
    bool readKey(int& character, int& scancode) override;
    bool keyHeld(int scancode) override { return held_.count(scancode) != 0; }
    int pointerX() override { return pointerX_; }
    int pointerY() override { return pointerY_; }
    int pointerZ() override { return wheel_; }
    int pointerButtons() override { return buttons_; }
    bool applyGraphicsMode(bool fullScreen, int width, int height) override;
    int screenHeight() override { return screenHeight_; }
    void present() override { ++presents_; }

private:
    struct Key {
        int character;
        int scancode;
    };
    std::deque<Key> keys_;
    std::set<int> held_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    int wheel_ = 0;
    int buttons_ = 0;
    bool failModes_ = false;
    int modeSwitches_ = 0;
    int presents_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool soundDevice_ = true;
    bool soundPlaying_ = false;
    int soundDue_ = 0;  // samples the stream has played since it was last fed
    std::vector<std::int16_t> soundHeard_;
    std::vector<std::int16_t> soundBlock_ = std::vector<std::int16_t>(kSoundBlock);
};

// The scancode of the key that types this character on a US keyboard (0 if none).
int scancodeForChar(char c);

}  // namespace glimmor
