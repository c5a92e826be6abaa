#pragma once

#include <string>

#include "editors/editor_legend.h"
#include "ui/framework/widget.h"

namespace glimmor {

class ConfirmDialog;
class Dialog;
class FileDialog;
struct EditorContext;

// The full-screen shell of the world's editors: it owns the six editors, keeps one of
// them visible and focused, and answers the commands of their top bars (world menu,
// load, save, quit) with its own dialogs.
class WorldEditor : public Widget {
public:
    // Codes the editors' top bars post (10..16) and the shell's dialogs send back.
    enum Code : int {
        OpenWorldMenu = EditorWorldMenu,
        NewWorld = EditorNew,
        OpenLoadWorld = EditorLoadWorld,
        WorldChosen = 13,
        OpenSaveWorld = EditorSaveWorld,
        SaveWorld = 15,
        AskQuit = EditorQuit,
        QuitWithoutSaving = 17,
        SaveBeforeQuit = 18,
        SaveAndQuit = 19,
        ShowBoards = 20,
        ShowObjects = 21,
        ShowCommands = 22,
        CloseWorldMenu = 23,
        ShowCharset = 24,
        ShowConfig = 25,
        ShowTracks = 26,
    };

    WorldEditor(DisplayDevice& display, EditorContext& context);
    ~WorldEditor() override;

    bool onMessage(DisplayDevice& display, Message& message) override;

    Widget* currentEditor() const { return current_; }
    Widget* boardEditor() const { return boards_; }
    Widget* commandsEditor() const { return commands_; }
    Widget* configEditor() const { return config_; }
    Widget* charsetEditor() const { return charset_; }
    Widget* objectTypeEditor() const { return objects_; }
    Widget* trackerEditor() const { return tracker_; }
    Dialog* worldMenu() const { return worldMenu_; }
    ConfirmDialog* quitDialog() const { return quitDialog_; }
    FileDialog* loadDialog() const { return loadDialog_; }
    Dialog* saveDialog() const { return saveDialog_; }

private:
    template <class Editor>
    Editor* addEditor(DisplayDevice& display);
    // Destroys the dialog when it is one of the shell's; answers whether it was.
    bool forgetDialog(const Dialog* dialog);
    void focusCurrent() { setFocus(current_); }
    void switchTo(Widget* editor);
    void openWorldMenu();
    void openLoadWorld();
    void openSaveWorld(int code);
    void openQuit();
    void loadChosenWorld(DisplayDevice& display, Message& message);
    // Writes the world under its name; answers whether the file was written.
    bool saveChosenWorld(Message& message);

    EditorContext& context_;
    Widget* current_ = nullptr;
    Dialog* worldMenu_ = nullptr;
    ConfirmDialog* quitDialog_ = nullptr;
    FileDialog* loadDialog_ = nullptr;
    Dialog* saveDialog_ = nullptr;
    // The world name when "Save World" opened, kept in case the typed one is refused.
    std::string nameBeforeSave_;
    Widget* boards_ = nullptr;
    Widget* commands_ = nullptr;
    Widget* config_ = nullptr;
    Widget* charset_ = nullptr;
    Widget* objects_ = nullptr;
    Widget* tracker_ = nullptr;
};

}  // namespace glimmor
