#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

class CodeEditor;
class ScrollView;
struct EditorContext;

// The "EDITOR : CONFIG" screen: the world's start-up script in a code editor on the
// left, the common top bar on the right. The script and the editor's buffer meet
// through focus: gaining it reloads the buffer from the world, losing it (to a dialog
// of the shell or another editor) stores the buffer into the world.
class ConfigEditor : public Widget {
public:
    ConfigEditor(DisplayDevice& display, EditorContext& context);
    ~ConfigEditor() override;

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    CodeEditor& codeEditor() { return *code_; }
    ScrollView& scrollView() { return *scroll_; }

private:
    void draw();

    ScrollView* scroll_ = nullptr;
    CodeEditor* code_ = nullptr;
};

}  // namespace glimmor
