#pragma once

#include <string>
#include <vector>

#include "display/display_device.h"
#include "ui/code_editor/code_editor.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {

// A screen like the commands editor's: the editor in a 59 x 23 scrolling view at (1, 1),
// the screen's focus target, so it reads the keys every frame. It records the command
// codes that reach it.
class CodeEditorScreen : public Widget {
public:
    CodeEditorScreen(DisplayDevice& display, World& world, std::string& clipboard) {
        setGeometry(display.columns(), display.rows(), 0, 0);
        setViewport(display.columns(), display.rows(), 0, 0);
        editor = attachCodeView(*this, world, clipboard);
        view = static_cast<ScrollView*>(editor->parent());
        setFocus(editor);
    }
    bool onMessage(DisplayDevice&, Message& message) override {
        if (message.type() >= kFirstCommandCode) codes.push_back(message.type());
        return true;
    }

    ScrollView* view = nullptr;
    CodeEditor* editor = nullptr;
    std::vector<int> codes;
};

}  // namespace glimmor
