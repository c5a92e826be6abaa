#pragma once

#include <string>

#include "ui/framework/widget.h"

namespace glimmor {

class CodeEditor;
struct Command;
class Dialog;
class ScrollView;
struct EditorContext;

// The "EDITOR : COMMANDS" screen: the world's named script procedures. The user picks
// one in "Switch Commands" (which also inserts, deletes, reorders, imports and exports
// them), edits its code in the code editor on the left and renames it in "Command Info".
class CommandsEditor : public Widget {
public:
    // Message codes of its own dialogs.
    static constexpr int kCommandChosen = 10;

    CommandsEditor(DisplayDevice& display, EditorContext& context);
    ~CommandsEditor() override;

    void onKey(DisplayDevice& display) override;
    // Every message is dealt with here.
    bool onMessage(DisplayDevice& display, Message& message) override;

    // Called by the commands list just before it deletes a command, so that the code
    // editor never goes on holding the text of a command that is gone.
    void forgetCommand(const Command* command);

    const std::string& currentName() const { return currentName_; }
    CodeEditor* codeEditor() const { return editor_; }
    ScrollView* view() const { return view_; }
    Dialog* switchDialog() const { return switchDialog_; }
    Dialog* infoDialog() const { return infoDialog_; }

private:
    void draw();
    void showSwitchDialog();
    void showInfoDialog();
    void closeInfoDialog();
    void chooseCommand(const std::string& name);
    // Destroys the code editor without storing its text.
    void dropEditor();
    // Makes the code editor's binding agree with the world: bound to the command now
    // named currentName, or gone when there is none.
    void checkBinding();
    void storeEditor();

    EditorContext& context_;
    ScrollView* view_ = nullptr;
    CodeEditor* editor_ = nullptr;
    // The command whose code editor_ holds; only compared, never followed, until
    // checkBinding has found it in the world again.
    const Command* editedCommand_ = nullptr;
    std::string currentName_ = "(None)";
    // What "Command Info" edits; it becomes the command's name when the dialog closes.
    std::string infoName_;
    Dialog* infoDialog_ = nullptr;
    Dialog* switchDialog_ = nullptr;
};

}  // namespace glimmor
