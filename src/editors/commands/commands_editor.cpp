#include "editors/commands/commands_editor.h"

#include <memory>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/commands/command_list.h"
#include "editors/editor_context.h"
#include "editors/editor_legend.h"
#include "ui/code_editor/code_editor.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/label.h"
#include "ui/widgets/scroll_view.h"
#include "ui/widgets/text_field.h"
#include "world/world.h"

namespace glimmor {

namespace {

constexpr int kViewWidth = 59;
constexpr int kViewHeight = 23;
constexpr int kPanelColumn = 61;
constexpr int kHintWidth = 18;
constexpr int kInfoNameLength = 32;
constexpr int kInfoFieldWidth = 20;

}  // namespace

CommandsEditor::CommandsEditor(DisplayDevice& display, EditorContext& context) : context_(context) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    auto view = std::make_unique<ScrollView>();
    view->setGeometry(kViewWidth, kViewHeight, 1, 1);
    view->setViewport(kViewWidth, kViewHeight, 0, 0);
    view->surface.clear();
    view_ = attach(std::move(view));
}

CommandsEditor::~CommandsEditor() = default;

void CommandsEditor::onKey(DisplayDevice& display) {
    // A dialog of this screen is open and has the keys.
    if (focus() && focus() != this) return;
    const int code = display.keyCode();
    if (code == key::altCode(key::B)) {
        showSwitchDialog();
    } else if (code == key::altCode(key::I)) {
        if (editor_) showInfoDialog();
    } else {
        forwardAltCommand(display, *this);
    }
    // The code editor sees every frame, Alt keys included (they type nothing), so
    // its cursor keeps blinking.
    view_->onKey(display);
    if (editor_) editor_->onKey(display);
}

bool CommandsEditor::onMessage(DisplayDevice&, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            const Dialog* dialog = message.popPointer<Dialog>();
            if (dialog && dialog == infoDialog_) {
                closeInfoDialog();
            } else if (dialog && dialog == switchDialog_) {
                switchDialog_ = destroyChild(switchDialog_);
                setFocus(nullptr);
            }
            break;
        }
        case static_cast<int>(MessageType::Redraw):
            // A world load broadcasts Redraw: the edited command may have gone with
            // the old world.
            checkBinding();
            draw();
            break;
        case static_cast<int>(MessageType::FocusGained):
            checkBinding();
            if (editor_) editor_->reload();
            break;
        case static_cast<int>(MessageType::FocusLost):
            storeEditor();
            break;
        case kCommandChosen: {
            const std::string name = message.popText();
            if (!switchDialog_ || message.popPointer<Dialog>() != switchDialog_) break;
            switchDialog_ = destroyChild(switchDialog_);
            storeEditor();
            dropEditor();
            setFocus(nullptr);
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
    fillRect(surface, 0, 0, surface.width(), surface.height(), ' ', c.panel);
    putText(surface, kPanelColumn, 1, "EDITOR : COMMANDS", c.panel);
    drawEditorLegend(surface, -1);
    shadeBar(surface, kPanelColumn + 1, 5, c.titleShade, '-');
    putKeyHint(surface, 6, kPanelColumn, kHintWidth, " B ", "Switch Command",
               static_cast<Attr>(c.hintKeyBg | c.hintKeyFg), hintLabelAttr());
    putKeyHint(surface, 7, kPanelColumn, kHintWidth, " I ", "Command Info",
               static_cast<Attr>(c.hintKeyBgAlt | c.hintKeyFg), hintLabelAttr());
    drawEditorAltNote(surface, 8);
    shadeBar(surface, kPanelColumn + 1, 10, c.titleShade, '-');
    // The view draws its frame into this surface, so it repaints after the panel.
    view_->post(MessageType::Redraw);
}

void CommandsEditor::showSwitchDialog() {
    storeEditor();
    switchDialog_ = destroyChild(switchDialog_);
    switchDialog_ = openSwitchDialog(
        *this, std::make_unique<CommandList>(kCommandChosen, currentName_, context_.world, this));
}

void CommandsEditor::showInfoDialog() {
    storeEditor();
    const Command* command = context_.world.commandsByName.find(currentName_);
    if (!command) return;
    infoDialog_ = destroyChild(infoDialog_);
    infoName_ = command->name;
    auto dialog = std::make_unique<Dialog>(currentName_);
    dialog->addItem(std::make_unique<Label>("Name"));
    dialog->addItem(std::make_unique<TextField>(kInfoNameLength, kInfoFieldWidth, infoName_, true));
    dialog->addHint(" ESC ", "Exit");
    dialog->addHint(" UP/DOWN ", "Change field");
    dialog->addHint(" ENTER ", "Modify selected");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    infoDialog_ = attach(std::move(dialog));
    infoDialog_->show();
    setFocus(infoDialog_);
}

void CommandsEditor::closeInfoDialog() {
    infoDialog_ = destroyChild(infoDialog_);
    setFocus(nullptr);
    World& world = context_.world;
    Command* command = world.commandsByName.find(currentName_);
    if (!command) return;
    // The world refuses a name another command already has (letter case ignored), so
    // every name keeps finding its own command; the command then keeps its old name.
    if (world.renameCommand(command, infoName_)) {
        currentName_ = command->name;
        // Other code may call the command by its new name; this text shows it at once.
        if (editor_) editor_->recompile();
    }
}

void CommandsEditor::chooseCommand(const std::string& name) {
    currentName_ = name;
    Command* command = context_.world.commandsByName.find(name);
    if (!command) return;
    editor_ = view_->attach(
        std::make_unique<CodeEditor>(context_.world, context_.codeClipboard, kViewWidth, kViewHeight));
    editedCommand_ = command;
    editor_->bind(&command->code);
    editor_->reload();
}

void CommandsEditor::dropEditor() {
    if (!editor_) return;
    editor_->bind(nullptr);
    editor_ = view_->destroyChild(editor_);
    // Destroying a child makes the view its own focus target; this screen drives it.
    view_->setFocus(nullptr);
    editedCommand_ = nullptr;
    view_->resizeSurface(kViewWidth, kViewHeight);
    view_->scrollTo(0, 0);
}

void CommandsEditor::checkBinding() {
    if (!editor_) return;
    Command* now = context_.world.commandsByName.find(currentName_);
    if (!now || !context_.world.commands.contains(now)) {
        dropEditor();
        currentName_ = std::string(kNoItemName);
        return;
    }
    if (now == editedCommand_) return;
    // Another world was loaded: the command of the same name there takes over.
    editedCommand_ = now;
    editor_->bind(&now->code);
    editor_->reload();
}

void CommandsEditor::storeEditor() {
    checkBinding();
    if (editor_) editor_->store();
}

void CommandsEditor::forgetCommand(const Command* command) {
    if (!command || command != editedCommand_) return;
    dropEditor();
    currentName_ = std::string(kNoItemName);
}

}  // namespace glimmor
