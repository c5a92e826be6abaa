#pragma once

#include <string>

#include "ui/framework/widget.h"

namespace glimmor {

class ConfirmDialog;
class Dialog;
class FileDialog;
class SpeedSlider;

// The screen the program starts at: a black work area and a side panel with the
// title, the world's name and the one-letter main menu. It posts EditWorld, Play and
// Quit (screen_commands.h) to the application widget it is attached to, and writes a
// world chosen in "Load World" or "Restore Game" into the application's world name.
class TitleScreen : public Widget {
public:
    // Codes of the title screen's own dialogs and slider.
    static constexpr int kQuitYes = 10;
    static constexpr int kSliderDone = 11;
    static constexpr int kWorldChosen = 12;
    static constexpr int kSaveChosen = 13;

    TitleScreen(DisplayDevice& display, Widget& application, std::string& worldName);
    ~TitleScreen() override;

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    const SpeedSlider& speedSlider() const { return *speedSlider_; }

private:
    void paint();
    // Destroys the dialog if it is one of ours; answers whether it was.
    bool forgetDialog(const Dialog* dialog);
    void openAbout();
    void openProfile();
    void openQuit();
    FileDialog* openFileDialog(FileDialog*& slot, const char* title, int code, const char* pattern);
    void takeWorldName(Message& message, FileDialog*& slot);

    Widget& application_;
    std::string& worldName_;
    ConfirmDialog* quitDialog_ = nullptr;
    FileDialog* restoreDialog_ = nullptr;
    FileDialog* loadDialog_ = nullptr;
    Dialog* aboutDialog_ = nullptr;
    Dialog* profileDialog_ = nullptr;
    SpeedSlider* speedSlider_ = nullptr;
};

}  // namespace glimmor
