#pragma once

#include "editors/editor_base.h"

namespace glimmor {

class CodeEditor;
class ScrollView;

// The "EDITOR : CONFIG" screen: the world's start-up script in a code editor on the
// left, the common top bar on the right. The script and the editor's buffer meet
// through focus: gaining it reloads the buffer from the world, losing it (to a dialog
// of the shell or another editor) stores the buffer into the world.
class ConfigEditor : public EditorBase {
public:
    ConfigEditor(DisplayDevice& display, EditorContext& context);
    ~ConfigEditor() override;

    bool onMessage(DisplayDevice& display, Message& message) override;
    // The loaded world's script replaces the buffer.
    void worldReplaced() override;

    CodeEditor& codeEditor() { return *code_; }
    ScrollView& scrollView() { return *scroll_; }

private:
    void editorKey(DisplayDevice& display) override;
    bool rootDialogOpen() const override;
    void draw();

    CodeEditor* code_ = nullptr;
    ScrollView* scroll_ = nullptr;
};

}  // namespace glimmor
