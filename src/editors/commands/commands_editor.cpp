#include "editors/commands/commands_editor.h"

#include "display/display_device.h"
#include "editors/editor_context.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {

CommandsEditor::CommandsEditor(DisplayDevice& display, EditorContext& context) : context_(context) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    auto view = std::make_unique<ScrollView>();
    view->setGeometry(59, 23, 1, 1);
    view->setViewport(59, 23, 0, 0);
    view_ = attach(std::move(view));
}

CommandsEditor::~CommandsEditor() = default;

void CommandsEditor::onKey(DisplayDevice&) {}

bool CommandsEditor::onMessage(DisplayDevice&, Message&) { return true; }

void CommandsEditor::forgetCommand(const Command*) {}

}  // namespace glimmor
