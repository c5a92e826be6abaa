#include "editors/commands/commands_editor.h"

#include <array>
#include <memory>
#include <utility>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/commands/command_list.h"
#include "editors/editor_context.h"
#include "ui/code_editor/code_editor.h"
#include "ui/dialogs/name_prompt.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/scroll_view.h"
#include "world/world.h"

namespace glimmor {

namespace {

constexpr int kPanelColumn = 61;

enum class SidebarAction { None, SwitchCommand, CommandInfo };

constexpr std::array<PanelCommand<SidebarAction>, 2> kSidebar{{
    {{6, kPanelColumn, " B ", "Switch Command", false}, key::B, 0, SidebarAction::SwitchCommand},
    {{7, kPanelColumn, " I ", "Command Info", true}, key::I, 0, SidebarAction::CommandInfo},
}};

}  // namespace

CommandsEditor::CommandsEditor(DisplayDevice& display, EditorContext& context)
    : EditorBase(display, context, "EDITOR : COMMANDS", CommandKeys::Alt) {
    // The code view of every host, kept for the screen's life; a code editor lives in
    // it only while a command is chosen.
    CodeEditor* unused = attachCodeView(*this, context_.world, context_.codeClipboard);
    view_ = static_cast<ScrollView*>(unused->parent());
    dropEditor(unused);
}

CommandsEditor::~CommandsEditor() = default;

void CommandsEditor::editorKey(DisplayDevice& display) {
    switch (takePanelCommand(display, kSidebar, true, false)) {
        case SidebarAction::SwitchCommand:
            showSwitchDialog();
            break;
        case SidebarAction::CommandInfo:
            if (editor_) showInfoDialog();
            break;
        case SidebarAction::None:
            forwardAltCommand(display);
            break;
    }
    // The code editor sees every frame, Alt keys included (they type nothing), so
    // its cursor keeps blinking.
    view_->onKey(display);
    if (editor_) editor_->onKey(display);
}

bool CommandsEditor::rootDialogOpen() const {
    return editor_ && editor_->pickerOpen();
}

bool CommandsEditor::onMessage(DisplayDevice&, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            const Dialog* dialog = message.popPointer<Dialog>();
            if (dialog && dialog == infoDialog_.get()) {
                closeInfoDialog();
            } else {
                switchDialog_.close(dialog);
            }
            break;
        }
        case static_cast<int>(MessageType::Redraw):
            draw();
            break;
        case static_cast<int>(MessageType::FocusGained):
            if (editor_) editor_->reload();
            break;
        case static_cast<int>(MessageType::FocusLost):
            storeEditor();
            break;
        case kCommandChosen: {
            const std::string name = message.popText();
            if (!switchDialog_.close(message)) break;
            storeEditor();
            dropEditor();
            chooseCommand(name);
            break;
        }
        default:
            break;
    }
    return true;
}

void CommandsEditor::draw() {
    const ColourScheme& c = colourScheme;
    drawPanel(-1);
    fillRect(surface, 0, 0, kPanelColumn - 1, surface.height(), ' ', c.panel);
    shadeBar(surface, kPanelColumn + 1, 5, c.titleShade, '-');
    drawPanelHints(surface, kSidebar);
    drawAltNote(8);
    shadeBar(surface, kPanelColumn + 1, 10, c.titleShade, '-');
    // The view draws its frame into this surface, so it repaints after the panel.
    view_->post(MessageType::Redraw);
}

void CommandsEditor::showSwitchDialog() {
    storeEditor();
    openSwitchDialog(switchDialog_,
                     std::make_unique<CommandList>(kCommandChosen, currentName_, context_.world, this));
}

void CommandsEditor::showInfoDialog() {
    storeEditor();
    const Command* command = context_.world.commands.find(currentName_);
    if (!command) return;
    infoDialog_.close();
    infoName_ = command->name;
    infoDialog_.open(makeNamePrompt(
        {.title = currentName_, .maxLength = 32, .width = 20, .noSpaces = true, .escLabel = "Exit"},
        infoName_));
}

void CommandsEditor::closeInfoDialog() {
    infoDialog_.close();
    World& world = context_.world;
    Command* command = world.commands.find(currentName_);
    if (!command) return;
    // The world refuses a name another command already has (letter case ignored), so
    // every name keeps finding its own command; the command then keeps its old name.
    if (world.commands.rename(command, infoName_)) {
        currentName_ = command->name;
        // Other code may call the command by its new name; this text shows it at once.
        if (editor_) editor_->recompile();
    }
}

void CommandsEditor::chooseCommand(const std::string& name) {
    currentName_ = name;
    Command* command = context_.world.commands.find(name);
    if (!command) return;
    // A fresh editor for each command, of the size of the code view.
    editor_ = view_->attach(std::make_unique<CodeEditor>(context_.world, context_.codeClipboard));
    editedCommand_ = command;
    editor_->bind(&command->code);
    editor_->reload();
}

void CommandsEditor::dropEditor() {
    if (!editor_) return;
    editor_->bind(nullptr);
    dropEditor(std::exchange(editor_, nullptr));
    editedCommand_ = nullptr;
}

void CommandsEditor::dropEditor(CodeEditor* editor) {
    view_->destroyChild(editor);
    // Destroying a child makes the view its own focus target; this screen drives it.
    view_->setFocus(nullptr);
    view_->resizeSurface(view_->viewWidth, view_->viewHeight);
    view_->surface.clear();
    view_->scrollTo(0, 0);
}

void CommandsEditor::worldReplaced() {
    if (!editor_) return;
    // Nothing of the old world may be touched: not even the text the editor was
    // bound to, which went with it.
    editor_->bind(nullptr);
    editedCommand_ = nullptr;
    Command* loaded = context_.world.commands.find(currentName_);
    if (!loaded) {
        dropEditor();
        currentName_ = std::string(kNoItemName);
        return;
    }
    editedCommand_ = loaded;
    editor_->bind(&loaded->code);
    editor_->reload();
}

void CommandsEditor::storeEditor() {
    if (editor_) editor_->store();
}

void CommandsEditor::forgetCommand(const Command* command) {
    if (!command || command != editedCommand_) return;
    dropEditor();
    currentName_ = std::string(kNoItemName);
}

}  // namespace glimmor
