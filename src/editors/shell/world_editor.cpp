#include "editors/shell/world_editor.h"

#include <array>

#include "display/display_device.h"
#include "editors/boards/board_editor.h"
#include "editors/charset/charset_editor.h"
#include "editors/commands/commands_editor.h"
#include "editors/config/config_editor.h"
#include "editors/editor_context.h"
#include "editors/objects/object_type_editor.h"
#include "editors/tracker/tracker_editor.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/widgets/button.h"
#include "ui/widgets/label.h"
#include "ui/widgets/text_field.h"
#include "world/resource_stream.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {

namespace {

// The Application's code for going back to the title screen.
constexpr int kReturnToMenu = 10;

constexpr int kWorldNameLength = 60;
constexpr int kWorldNameWidth = 11;

struct MenuButton {
    const char* text;
    int code;
    bool endsRow;
};

// "co&nfig" and "char&set" sit in the other order of their codes.
constexpr std::array<MenuButton, 6> kWorldMenu{{
    {"&boards", WorldEditor::ShowBoards, false},
    {"&objects", WorldEditor::ShowObjects, true},
    {"&commands", WorldEditor::ShowCommands, false},
    {"co&nfig", WorldEditor::ShowConfig, true},
    {"char&set", WorldEditor::ShowCharset, false},
    {"&tracks", WorldEditor::ShowTracks, false},
}};

}  // namespace

WorldEditor::WorldEditor(DisplayDevice& display, EditorContext& context) : context_(context) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    boards_ = addEditor<BoardEditor>(display);
    commands_ = addEditor<CommandsEditor>(display);
    config_ = addEditor<ConfigEditor>(display);
    charset_ = addEditor<CharsetEditor>(display);
    objects_ = addEditor<ObjectTypeEditor>(display);
    tracker_ = addEditor<TrackerEditor>(display);
    current_ = boards_;
    current_->visible = true;
    focusCurrent();
}

WorldEditor::~WorldEditor() = default;

template <class Editor>
Editor* WorldEditor::addEditor(DisplayDevice& display) {
    Editor* editor = attach(std::make_unique<Editor>(display, context_));
    editor->visible = false;
    return editor;
}

bool WorldEditor::forgetDialog(const Dialog* dialog) {
    if (!dialog) return false;
    if (dialog == worldMenu_) {
        worldMenu_ = destroyChild(worldMenu_);
    } else if (dialog == quitDialog_) {
        quitDialog_ = destroyChild(quitDialog_);
    } else if (dialog == loadDialog_) {
        loadDialog_ = destroyChild(loadDialog_);
    } else if (dialog == saveDialog_) {
        saveDialog_ = destroyChild(saveDialog_);
    } else {
        return false;
    }
    return true;
}

bool WorldEditor::onMessage(DisplayDevice& display, Message& message) {
    const int code = message.type();
    switch (code) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled):
            if (forgetDialog(message.popPointer<Dialog>())) focusCurrent();
            break;
        case OpenWorldMenu: openWorldMenu(); break;
        case OpenLoadWorld: openLoadWorld(); break;
        case WorldChosen: loadChosenWorld(display, message); break;
        case OpenSaveWorld: openSaveWorld(SaveWorld); break;
        case SaveWorld: saveChosenWorld(message); break;
        case AskQuit: openQuit(); break;
        case QuitWithoutSaving:
            if (quitDialog_ && message.popPointer<Dialog>() == quitDialog_) {
                quitDialog_ = destroyChild(quitDialog_);
                context_.application.post(Message(kReturnToMenu));
            }
            break;
        case SaveBeforeQuit:
            if (quitDialog_ && message.popPointer<Dialog>() == quitDialog_) {
                quitDialog_ = destroyChild(quitDialog_);
                openSaveWorld(SaveAndQuit);
            }
            break;
        case SaveAndQuit:
            // A world that could not be written is not left behind: the editor stays.
            if (saveChosenWorld(message)) context_.application.post(Message(kReturnToMenu));
            break;
        case CloseWorldMenu:
            worldMenu_ = destroyChild(worldMenu_);
            focusCurrent();
            break;
        case ShowBoards:
        case ShowObjects:
        case ShowCommands:
        case ShowCharset:
        case ShowConfig:
        case ShowTracks: {
            if (!worldMenu_ || message.popPointer<Dialog>() != worldMenu_) break;
            Widget* const editors[] = {boards_, objects_, commands_, nullptr, charset_, config_, tracker_};
            switchTo(editors[code - ShowBoards]);
            break;
        }
        default:
            break;
    }
    return true;
}

void WorldEditor::switchTo(Widget* editor) {
    worldMenu_ = destroyChild(worldMenu_);
    current_->visible = false;
    current_ = editor;
    current_->visible = true;
    focusCurrent();
}

void WorldEditor::openWorldMenu() {
    worldMenu_ = destroyChild(worldMenu_);
    auto menu = std::make_unique<Dialog>("World Menu");
    for (const MenuButton& button : kWorldMenu) {
        menu->addItem(std::make_unique<Button>(button.text, button.code));
        if (button.endsRow) menu->newLine();
    }
    menu->addHint(" ESC ", "Cancel");
    menu->addHint(" UP/DOWN ", "Select a button");
    menu->addHint(" ENTER ", "Choose selected");
    menu->addHint(" TIDLE ", "Show/Hide Dialog");
    worldMenu_ = attach(std::move(menu));
    worldMenu_->show();
    setFocus(worldMenu_);
}

void WorldEditor::openLoadWorld() {
    loadDialog_ = destroyChild(loadDialog_);
    auto dialog = std::make_unique<FileDialog>("Load World", WorldChosen);
    dialog->fileList().addDirectory("GLIMMOR", resourcePattern(ResourceKind::World));
    loadDialog_ = attach(std::move(dialog));
    loadDialog_->build();
    setFocus(loadDialog_);
}

void WorldEditor::openSaveWorld(int code) {
    saveDialog_ = destroyChild(saveDialog_);
    nameBeforeSave_ = context_.worldName;
    auto dialog = std::make_unique<Dialog>("Save World");
    dialog->addItem(std::make_unique<Label>("Name"));
    dialog->addItem(std::make_unique<TextField>(kWorldNameLength, kWorldNameWidth, context_.worldName, false));
    dialog->newLine();
    dialog->addItem(std::make_unique<Button>("&save world", code));
    dialog->addHint(" ESC ", "Cancel");
    dialog->addHint(" UP/DOWN ", "Change field");
    dialog->addHint(" ENTER ", "Modify selected");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    saveDialog_ = attach(std::move(dialog));
    saveDialog_->show();
    setFocus(saveDialog_);
}

void WorldEditor::openQuit() {
    quitDialog_ = destroyChild(quitDialog_);
    quitDialog_ = attach(std::make_unique<ConfirmDialog>("Do you wish to save?", SaveBeforeQuit, QuitWithoutSaving));
    quitDialog_->build();
    setFocus(quitDialog_);
}

void WorldEditor::loadChosenWorld(DisplayDevice& display, Message& message) {
    const std::string name = message.popText();
    if (!loadDialog_ || message.popPointer<Dialog>() != loadDialog_) return;
    loadDialog_ = destroyChild(loadDialog_);
    focusCurrent();
    // An empty name means there was nothing to choose.
    if (name.empty()) return;
    // The file is read once on its own first: a file that cannot be read whole leaves
    // the world and its name alone, so a later save cannot write this world over it.
    World probe;
    if (!loadWorldFile(name, probe)) return;
    context_.worldName = name;
    context_.loadCurrentWorld(display);
    post(Message(MessageType::Redraw), true);
}

bool WorldEditor::saveChosenWorld(Message& message) {
    if (!saveDialog_ || message.popPointer<Dialog>() != saveDialog_) return false;
    saveDialog_ = destroyChild(saveDialog_);
    focusCurrent();
    if (saveWorldFile(context_.worldName, context_.world)) return true;
    // A name the world layer refuses (a path, "..") or a file that cannot be written:
    // nothing was written, and the world keeps the name it can be read back from.
    context_.worldName = nameBeforeSave_;
    return false;
}

}  // namespace glimmor
