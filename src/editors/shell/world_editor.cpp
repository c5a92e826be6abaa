/*
 * Runs the shell around the world's editors: it creates them all at the start, shows one at a time
 * and turns command messages into dialogs and workspace calls. An answer from a dialog is acted on
 * only if the slot it belongs to closes on that message, which filters out answers from other
 * dialogs. When the world is replaced, its charset is installed and all editors are told before
 * anything else goes on. A separate call per frame drives autosaving.
 */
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
#include "editors/workspace.h"
#include "ui/dialogs/name_prompt.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/screens/app_commands.h"
#include "ui/widgets/button.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

namespace {

// One button of the world menu; endsRow starts a new row after it.
struct MenuButton {
    const char* text;
    int code;
    bool endsRow;
};

// "co&nfig" and "char&set" sit in the other order of their codes.
constexpr std::array<MenuButton, 6> kWorldMenu{{
    {"&boards", ShowBoards, false},
    {"&objects", ShowObjects, true},
    {"&commands", ShowCommands, false},
    {"co&nfig", ShowConfig, true},
    {"char&set", ShowCharset, false},
    {"&tracks", ShowTracks, false},
}};

}  // namespace

// The editors are attached hidden, then the board editor is shown and focused. The recovery
// question comes last because its slot gives the focus back to current_, which must be set by
// then.
WorldEditor::WorldEditor(DisplayDevice& display, EditorContext& context) : context_(context) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    editors_[Boards] = addEditor<BoardEditor>(display);
    editors_[Commands] = addEditor<CommandsEditor>(display);
    editors_[Config] = addEditor<ConfigEditor>(display);
    editors_[Charset] = addEditor<CharsetEditor>(display);
    editors_[Objects] = addEditor<ObjectTypeEditor>(display);
    editors_[Tracker] = addEditor<TrackerEditor>(display);
    current_ = editors_[Boards];
    current_->visible = true;
    setFocus(current_);
    offerRecovery();
}

WorldEditor::~WorldEditor() = default;

// The widget tree takes ownership in attach; editors_ keeps plain pointers that live as long as
// this shell's children.
template <class Editor>
EditorBase* WorldEditor::addEditor(DisplayDevice& display) {
    Editor* editor = attach(std::make_unique<Editor>(display, context_));
    editor->visible = false;
    return editor;
}

// Answers true for any message, also for codes that match no case.
bool WorldEditor::onMessage(DisplayDevice& display, Message& message) {
    const int code = message.type();
    switch (code) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            // Taken off the message once and then offered to the slots by pointer, since which
            // dialog was dismissed is not yet known.
            const Dialog* dialog = message.popPointer<Dialog>();
            // The recovery question needs an answer: ESC asks it again.
            if (recoverDialog_.close(dialog)) {
                offerRecovery();
                break;
            }
            // The chain stops at the first slot that held the dialog; the result itself is not
            // needed.
            worldMenu_.close(dialog) || quitDialog_.close(dialog) || loadDialog_.close(dialog) ||
                saveDialog_.close(dialog);
            break;
        }
        case OpenWorldMenu:
            openWorldMenu();
            break;
        case OpenLoadWorld:
            openLoadWorld();
            break;
        case WorldChosen:
            loadChosenWorld(display, message);
            break;
        case OpenSaveWorld:
            // The code passed becomes the message of the prompt's button: SaveWorld stays in the
            // editor, SaveAndQuit leaves it after a successful write.
            openSaveWorld(SaveWorld);
            break;
        case SaveWorld:
            saveChosenWorld(message);
            break;
        case AskQuit:
            quitDialog_.open(
                std::make_unique<ConfirmDialog>("Do you wish to save?", SaveBeforeQuit, QuitWithoutSaving));
            break;
        case QuitWithoutSaving:
            if (!quitDialog_.close(message)) break;
            // The autosave goes first, so the changes just declined are not offered for recovery
            // later. The charset is installed after the revert because it has to come from the
            // reverted world.
            context_.workspace.discardAutosave();
            context_.workspace.revert();
            context_.workspace.installCharset(display);
            context_.application.post(Message(AppReturnToMenu));
            break;
        case SaveBeforeQuit:
            // Cancelling the save prompt that opens here only closes it, so the user is back in
            // the editor and nothing has quit.
            if (quitDialog_.close(message)) openSaveWorld(SaveAndQuit);
            break;
        case SaveAndQuit:
            // A world that could not be written is not left behind: the editor stays.
            if (saveChosenWorld(message)) context_.application.post(Message(AppReturnToMenu));
            break;
        case CloseWorldMenu:
            worldMenu_.close();
            break;
        case RecoverAutosave:
            // The slot closes before recovery starts, which also lets watchFrame autosave again.
            if (recoverDialog_.close(message)) recover(display);
            break;
        case DiscardAutosave:
            if (recoverDialog_.close(message)) context_.workspace.discardAutosave();
            break;
        case ShowBoards:
        case ShowObjects:
        case ShowCommands:
        case ShowCharset:
        case ShowConfig:
        case ShowTracks: {
            const Dialog* menu = message.popPointer<Dialog>();
            // The null test matters: with the menu closed get() is null too, and a message without
            // a dialog would otherwise match it.
            if (!menu || menu != worldMenu_.get()) break;
            // Indexed by distance from ShowBoards: one above it is the object editor, four above
            // it the charset editor. switchTo dereferences its argument, so the null entry must
            // stay out of reach of the cases above; the codes and this table have to change
            // together.
            EditorBase* const byCode[] = {editors_[Boards],  editors_[Objects], editors_[Commands], nullptr,
                                          editors_[Charset], editors_[Config],  editors_[Tracker]};
            switchTo(byCode[code - ShowBoards]);
            break;
        }
        default:
            break;
    }
    return true;
}

// current_ changes before the menu closes because the slot asks for the current editor at that
// moment. Hiding before showing also makes it harmless to choose the editor already on screen.
void WorldEditor::switchTo(EditorBase* editor) {
    current_->visible = false;
    current_ = editor;
    current_->visible = true;
    // The focus goes back from the menu straight to the new editor.
    worldMenu_.close();
}

void WorldEditor::openWorldMenu() {
    auto menu = std::make_unique<Dialog>("World Menu");
    // The endsRow flags give three rows of two: boards and objects, commands and config, charset
    // and tracks.
    for (const MenuButton& button : kWorldMenu) {
        menu->addItem(std::make_unique<Button>(button.text, button.code));
        if (button.endsRow) menu->newLine();
    }
    menu->addHint(" ESC ", "Cancel");
    menu->addHint(" UP/DOWN ", "Select a button");
    menu->addHint(" ENTER ", "Choose selected");
    menu->addHint(" TIDLE ", "Show/Hide Dialog");
    worldMenu_.open(std::move(menu));
}

void WorldEditor::openLoadWorld() {
    auto dialog = std::make_unique<FileDialog>("Load World", WorldChosen);
    dialog->fileList().addDirectory("GLIMMOR", resourcePattern(ResourceKind::World));
    loadDialog_.open(std::move(dialog));
}

void WorldEditor::openSaveWorld(int code) {
    // An earlier prompt is closed before saveName_ is refilled, since the prompt works on that
    // string. Each opening starts from the workspace's name, not from a name typed before.
    saveDialog_.close();
    saveName_ = context_.workspace.name();
    saveDialog_.open(
        makeNamePrompt({.title = "Save World", .button = "&save world", .code = code}, saveName_));
}

// The name is popped before close() takes the dialog from the same message, so the two calls
// cannot change places.
void WorldEditor::loadChosenWorld(DisplayDevice& display, Message& message) {
    const std::string name = message.popText();
    if (!loadDialog_.close(message)) return;
    // An empty name means there was nothing to choose. A file that cannot be read
    // whole leaves the world and its name alone, so a later save cannot write this
    // world over it; the notice says why.
    if (name.empty()) return;
    // A failed load returns before the charset or the editors are touched.
    if (std::string why; !context_.workspace.load(name, &why)) {
        showNotice(context_.application,
                   loadFailure(ResourceStream(ResourceKind::World).shownName(name), why));
        return;
    }
    context_.workspace.installCharset(display);
    worldReplaced();
    // Asked only after the load, because the autosave is looked up for the name of the world now
    // open.
    offerRecovery();
}

// Answers false both for a message from another dialog and for a failed write, so SaveAndQuit
// leaves only after a real save. The prompt is already closed when a write fails; trying again
// means opening it anew.
bool WorldEditor::saveChosenWorld(Message& message) {
    if (!saveDialog_.close(message)) return false;
    // A name the world layer refuses (a path, "..") or a file that cannot be written:
    // nothing was written, the notice says so, and the world keeps the name it can be
    // read back from.
    std::string why;
    if (context_.workspace.save(saveName_, &why)) return true;
    showNotice(context_.application,
               saveFailure(ResourceStream(ResourceKind::World).shownName(saveName_), why));
    return false;
}

// Hidden editors are told as well, as they too may hold on to records of the old world.
void WorldEditor::worldReplaced() {
    for (EditorBase* editor : editors_) editor->worldReplaced();
    post(Message(MessageType::Redraw), true);
}

void WorldEditor::offerRecovery() {
    if (!context_.workspace.findRecoverableAutosave()) return;
    recoverDialog_.open(
        std::make_unique<ConfirmDialog>("Recover unsaved changes?", RecoverAutosave, DiscardAutosave));
}

// Runs the same steps as a load, but does not ask about recovery again. If the workspace cannot
// recover, the open world stays as it is.
void WorldEditor::recover(DisplayDevice& display) {
    if (!context_.workspace.recoverAutosave()) return;
    context_.workspace.installCharset(display);
    worldReplaced();
}

// Reports to the workspace whether the frame had input, and tells the user when autosaves keep
// failing.
void WorldEditor::watchFrame(DisplayDevice& display) {
    // The question decides which world goes on: nothing is autosaved before the answer.
    if (recoverDialog_) return;
    // The mask 7 is 1 | 2 | 4, so any of three mouse buttons counts as input.
    const bool input = display.keyCode() != 0 || display.wheelDelta() != 0 || display.isMouseButtonDown(7);
    const Workspace::AutosaveStep step = context_.workspace.autosaveFrame(input);
    // Compared for equality so that the notice appears once in a run of failures; further failures
    // in the same run go past the limit silently.
    if (step != Workspace::AutosaveStep::Failed ||
        context_.workspace.autosaveFailuresInARow() != Workspace::kAutosaveFailuresToTell)
        return;
    showNotice(*this, kAutosaveFailedNotice);
}

}  // namespace glimmor
