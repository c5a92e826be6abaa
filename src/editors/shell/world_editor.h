#pragma once

#include <array>
#include <string>

#include "editors/editor_base.h"
#include "editors/editor_commands.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog_slot.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/framework/widget.h"

namespace glimmor {

struct EditorContext;

// The full-screen shell of the world's editors: it owns the six editors, keeps one of
// them visible and focused, and answers the commands of their top bars (world menu,
// load, save, quit; editor_commands.h) with its own dialogs. While it is open the
// workspace autosaves the world, and it offers an autosave found for the world's name.
class WorldEditor : public Widget {
public:
    // Told in the program's notice when autosaves keep failing.
    static constexpr const char* kAutosaveFailedNotice =
        "The last three autosaves could not be written: changes since the last save are kept "
        "only in the editor. Save the world.";

    WorldEditor(DisplayDevice& display, EditorContext& context);
    ~WorldEditor() override;

    bool onMessage(DisplayDevice& display, Message& message) override;
    // Called once a frame before the editors see the frame's input: the autosave clock.
    void watchFrame(DisplayDevice& display);

    Widget* currentEditor() const { return current_; }
    Widget* boardEditor() const { return editors_[Boards]; }
    Widget* commandsEditor() const { return editors_[Commands]; }
    Widget* configEditor() const { return editors_[Config]; }
    Widget* charsetEditor() const { return editors_[Charset]; }
    Widget* objectTypeEditor() const { return editors_[Objects]; }
    Widget* trackerEditor() const { return editors_[Tracker]; }
    Dialog* worldMenu() const { return worldMenu_.get(); }
    ConfirmDialog* quitDialog() const { return quitDialog_.get(); }
    FileDialog* loadDialog() const { return loadDialog_.get(); }
    Dialog* saveDialog() const { return saveDialog_.get(); }
    ConfirmDialog* recoverDialog() const { return recoverDialog_.get(); }

private:
    // The six editors in the order they are created (and attached).
    enum EditorIndex { Boards, Commands, Config, Charset, Objects, Tracker, EditorCount };

    template <class Editor>
    EditorBase* addEditor(DisplayDevice& display);
    void switchTo(EditorBase* editor);
    void openWorldMenu();
    void openLoadWorld();
    void openSaveWorld(int code);
    void loadChosenWorld(DisplayDevice& display, Message& message);
    // Writes the world under the name typed; answers whether the file was written.
    bool saveChosenWorld(Message& message);
    // Asks "Recover unsaved changes?" when the workspace finds an autosave to offer.
    void offerRecovery();
    void recover(DisplayDevice& display);
    // Every editor lets go of the old records and the screen is drawn afresh.
    void worldReplaced();

    EditorContext& context_;
    std::array<EditorBase*, EditorCount> editors_{};
    EditorBase* current_ = nullptr;
    // Closing any of the shell's dialogs gives the keys back to the current editor.
    const DialogSlot<Dialog>::FocusBack toCurrent_ = [this] { return currentEditor(); };
    DialogSlot<Dialog> worldMenu_{*this, toCurrent_};
    DialogSlot<ConfirmDialog> quitDialog_{*this, toCurrent_};
    DialogSlot<FileDialog> loadDialog_{*this, toCurrent_};
    DialogSlot<Dialog> saveDialog_{*this, toCurrent_};
    DialogSlot<ConfirmDialog> recoverDialog_{*this, toCurrent_};
    // The name typed into "Save World"; the world takes it only once it is written.
    std::string saveName_;
};

}  // namespace glimmor
