#pragma once

#include <string>

#include "editors/editor_base.h"
#include "ui/dialogs/dialog_slot.h"

namespace glimmor {

class CodeEditor;
struct Command;
class ScrollView;

// The "EDITOR : COMMANDS" screen: the world's named script procedures. The user picks
// one in "Switch Commands" (which also inserts, deletes, reorders, imports and exports
// them), edits its code in the code editor on the left and renames it in "Command Info".
class CommandsEditor : public EditorBase {
public:
    // Message codes of its own dialogs.
    static constexpr int kCommandChosen = 10;

    CommandsEditor(DisplayDevice& display, EditorContext& context);
    ~CommandsEditor() override;

    // Every message is dealt with here.
    bool onMessage(DisplayDevice& display, Message& message) override;
    // The edited command of the old world is gone: the editor goes on with the loaded
    // command of the same name, or goes too.
    void worldReplaced() override;

    // Called by the commands list just before it deletes a command, so that the code
    // editor never goes on holding the text of a command that is gone.
    void forgetCommand(const Command* command);

    const std::string& currentName() const { return currentName_; }
    CodeEditor* codeEditor() const { return editor_; }
    ScrollView* view() const { return view_; }
    Dialog* switchDialog() const { return switchDialog_.get(); }
    Dialog* infoDialog() const { return infoDialog_.get(); }

private:
    void editorKey(DisplayDevice& display) override;
    bool rootDialogOpen() const override;
    void draw();
    void showSwitchDialog();
    void showInfoDialog();
    void closeInfoDialog();
    // Binds a new code editor to the command of that name, if there is one.
    void chooseCommand(const std::string& name);
    // Destroys the code editor without storing its text.
    void dropEditor();
    // Takes the editor out of the view and leaves the view empty.
    void dropEditor(CodeEditor* editor);
    void storeEditor();

    ScrollView* view_ = nullptr;
    CodeEditor* editor_ = nullptr;
    // The command whose code editor_ holds.
    const Command* editedCommand_ = nullptr;
    std::string currentName_ = "(None)";
    // What "Command Info" edits; it becomes the command's name when the dialog closes.
    std::string infoName_;
    DialogSlot<Dialog> infoDialog_{*this};
    DialogSlot<Dialog> switchDialog_{*this};
};

}  // namespace glimmor
