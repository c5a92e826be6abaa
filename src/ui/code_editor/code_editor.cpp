#include "ui/code_editor/code_editor.h"

#include "world/world.h"

namespace glimmor {

class GlyphPickerDialog {};

CodeEditor::CodeEditor(World& world, std::string& clipboard, int width, int height)
    : world_(world), clipboard_(clipboard) {
    setGeometry(width, height, 0, 0);
    setViewport(width, height, 0, 0);
    passive = false;
}

CodeEditor::~CodeEditor() = default;

void CodeEditor::onKey(DisplayDevice&) {}
bool CodeEditor::onMessage(DisplayDevice&, Message&) { return true; }
void CodeEditor::onSelectedKey(DisplayDevice&) {}
void CodeEditor::loadText(std::string_view text) { text_ = text.substr(0, kCodeTextLimit); }
void CodeEditor::setNotify(Widget* dialog, int code) {
    notifyTarget_ = dialog;
    notifyCode_ = code;
}
void CodeEditor::reload() {
    if (bound_) loadText(*bound_);
}
void CodeEditor::store() const {
    if (bound_) storeText(*bound_);
}
void CodeEditor::recompile() {}

}  // namespace glimmor
