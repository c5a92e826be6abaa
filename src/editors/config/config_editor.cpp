#include "editors/config/config_editor.h"

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "editors/editor_context.h"
#include "editors/editor_legend.h"
#include "ui/code_editor/code_editor.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/scroll_view.h"
#include "world/world.h"

namespace glimmor {

namespace {
constexpr int kCodeWidth = 59;
constexpr int kCodeHeight = 23;
}  // namespace

ConfigEditor::ConfigEditor(DisplayDevice& display, EditorContext& context) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    scroll_ = attach(std::make_unique<ScrollView>());
    scroll_->setGeometry(kCodeWidth, kCodeHeight, 1, 1);
    scroll_->setViewport(kCodeWidth, kCodeHeight, 0, 0);
    code_ = scroll_->attach(std::make_unique<CodeEditor>(context.world, context.codeClipboard, kCodeWidth, kCodeHeight));
    // The world outlives every editor, and loading a world refills the same string.
    code_->bind(&context.world.code);
    code_->reload();
}

ConfigEditor::~ConfigEditor() = default;

void ConfigEditor::onKey(DisplayDevice& display) {
    // A dialog of its own, or the code editor's glyph picker, takes the keys while open.
    if ((focus() && focus() != this) || code_->pickerOpen()) return;
    if (forwardAltCommand(display, *this)) return;
    scroll_->onKey(display);
    code_->onKey(display);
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
    drawEditorPanel(surface, "EDITOR : CONFIG");
    drawEditorLegend(surface, 6);
    shadeBar(surface, 62, 5, c.titleShade, '-');
    shadeBar(surface, 62, 8, c.titleShade, '-');
}

}  // namespace glimmor
