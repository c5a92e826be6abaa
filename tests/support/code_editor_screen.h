#pragma once

#include <string>
#include <vector>

#include "display/display_device.h"
#include "ui/code_editor/code_editor.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {

// A screen like the commands and configuration editors: the editor in a 59 x 23
// scrolling view at (1, 1). As they do, it drives the view (the wheel) and then the
// editor every frame, and it records the command codes that reach it.
class CodeEditorScreen : public Widget {
public:
    CodeEditorScreen(DisplayDevice& display, World& world, std::string& clipboard) {
        setGeometry(display.columns(), display.rows(), 0, 0);
        setViewport(display.columns(), display.rows(), 0, 0);
        editor = attachCodeView(*this, world, clipboard);
        view = static_cast<ScrollView*>(editor->parent());
        focusSelf();
    }
    void onKey(DisplayDevice& display) override {
        view->onKey(display);
        if (editor) editor->onKey(display);
    }
    bool onMessage(DisplayDevice&, Message& message) override {
        if (message.type() >= kFirstCommandCode) codes.push_back(message.type());
        return true;
    }

    ScrollView* view = nullptr;
    // Whoever destroys the editor stores the null answered back here.
    CodeEditor* editor = nullptr;
    std::vector<int> codes;
};

}  // namespace glimmor
