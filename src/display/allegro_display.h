#pragma once

#include <vector>

#include "display/cell_display.h"

struct AUDIOSTREAM;
struct BITMAP;

namespace glimmor {

// The display on the Allegro 4 library: a 640 x 350 window in 8-bit colour with
// the 16-colour palette, 640 x 480 full screen on Alt+Enter.
class AllegroDisplay : public CellDisplay {
public:
    explicit AllegroDisplay(std::string_view title);
    ~AllegroDisplay() override;

    bool startSound() override;
    void feedSound(const SoundFill& fill) override;
    void stopSound() override;

protected:
    bool startPlatform() override;
    void pollKeyboard() override;
    bool readKey(int& character, int& scancode) override;
    bool keyHeld(int scancode) override;
    int pointerX() override;
    int pointerY() override;
    int pointerZ() override;
    int pointerButtons() override;
    bool applyGraphicsMode(bool fullScreen, int width, int height) override;
    int screenHeight() override;
    void present() override;

private:
    // Holds the library's background thread while the window is up and no stream plays.
    void parkWhileQuiet();

    bool started_ = false;
    bool xWindows_ = false;
    bool windowUp_ = false;
    BITMAP* backBuffer_ = nullptr;
    bool soundDevice_ = false;
    AUDIOSTREAM* stream_ = nullptr;
    std::vector<std::int16_t> soundBlock_;
};

}  // namespace glimmor
