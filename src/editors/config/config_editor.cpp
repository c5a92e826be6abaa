/*
 * Edits the world's own script in a code view that stays bound to one string for the life of the
 * screen. The text is read from the world on gaining focus and stored on losing it.
 */
#include "editors/config/config_editor.h"

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "editors/editor_context.h"
#include "ui/code_editor/code_editor.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/scroll_view.h"
#include "world/world.h"

namespace glimmor {

ConfigEditor::ConfigEditor(DisplayDevice& display, EditorContext& context)
    : EditorBase(display, context, "EDITOR : CONFIG", CommandKeys::Alt),
      code_(attachCodeView(*this, context.world, context.codeClipboard)),
      scroll_(static_cast<ScrollView*>(code_->parent())) {
    // The world outlives every editor, and loading a world refills the same string.
    code_->bind(&context.world.code);
    code_->reload();
}

ConfigEditor::~ConfigEditor() = default;

void ConfigEditor::editorKey(DisplayDevice& display) {
    // A key taken as a command must not reach the code view as well.
    if (forwardCommand(display)) return;
    scroll_->onKey(display);
    code_->onKey(display);
}

bool ConfigEditor::rootDialogOpen() const {
    return code_->pickerOpen();
}

void ConfigEditor::worldReplaced() {
    // The binding still holds, but the view has to take up the new text, or a later store would
    // put the old world's script into the loaded one.
    code_->reload();
}

bool ConfigEditor::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Redraw)) {
        draw();
    } else if (message.is(MessageType::FocusGained)) {
        code_->reload();
    } else if (message.is(MessageType::FocusLost)) {
        code_->store();
    }
    return true;
}

void ConfigEditor::draw() {
    const ColourScheme& c = colourScheme;
    drawPanel(6);
    shadeBar(surface, 62, 5, c.titleShade, '-');
    shadeBar(surface, 62, 8, c.titleShade, '-');
}

}  // namespace glimmor
