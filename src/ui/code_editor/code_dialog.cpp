/*
 * Builds the dialog around one code editor, ties the editor to the caller's string and to the
 * dialog that ESC closes, then opens it in the slot and gives the editor the focus.
 */
#include "ui/code_editor/code_dialog.h"

#include <memory>

#include "ui/code_editor/code_editor.h"

namespace glimmor {

CodeEditor* openCodeDialog(DialogSlot<Dialog>& slot, std::string_view title, World& world,
                           std::string& clipboard, std::string& code) {
    auto dialog = std::make_unique<Dialog>(title);
    auto* editor = dialog->addItem(std::make_unique<CodeEditor>(world, clipboard, 42, 16));
    editor->setNotify(dialog.get(), static_cast<int>(MessageType::Dismissed));
    // Binding comes before reload(), which does nothing while no string is bound.
    editor->bind(&code);
    editor->reload();
    dialog->addHint(" ESC ", "Exit");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    dialog->addHint(" INS ", "Toggle Insert");
    dialog->addHint(" CTRL+A ", "Insert Ascii");
    dialog->addHint(" CTRL+X ", "Cut");
    dialog->addHint(" CTRL+C / CTRL+V ", "Copy / Paste");
    dialog->addHint(" CTRL+Z / CTRL+Y ", "Undo / Redo");
    dialog->addHint(" CTRL+T ", "#Play");
    Dialog* shown = slot.open(std::move(dialog));
    editor->recompile();
    shown->setFocus(editor);
    return editor;
}

}  // namespace glimmor
