#pragma once

#include <string>

#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog_slot.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/framework/widget.h"

namespace glimmor {

class SpeedSlider;

// The screen the program starts at: a black work area and a side panel with the
// title, the world's name and the one-letter main menu. It posts EditWorld, Play and
// Quit (app_commands.h) to the application widget it is attached to, and writes a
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
    void openAbout();
    void openProfile();
    void openFileDialog(DialogSlot<FileDialog>& slot, const char* title, int code, const char* pattern);
    void takeWorldName(Message& message, DialogSlot<FileDialog>& slot);

    Widget& application_;
    std::string& worldName_;
    // Closing a dialog gives the keys back to the menu.
    const DialogSlot<Dialog>::FocusBack menu_ = [this] { return this; };
    DialogSlot<ConfirmDialog> quitDialog_{*this, menu_};
    DialogSlot<FileDialog> restoreDialog_{*this, menu_};
    DialogSlot<FileDialog> loadDialog_{*this, menu_};
    DialogSlot<Dialog> aboutDialog_{*this, menu_};
    DialogSlot<Dialog> profileDialog_{*this, menu_};
    SpeedSlider* speedSlider_ = nullptr;
};

}  // namespace glimmor
