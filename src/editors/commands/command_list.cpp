/*
 * Carries out what the "Switch Commands" list asks for on the world's commands. New and imported
 * commands both go through addAtSelection, while import and export use one script file per
 * command. The editor's pointer to a command has to be let go before that command is removed.
 */
#include "editors/commands/command_list.h"

#include <cstdlib>
#include <memory>

#include "editors/commands/commands_editor.h"
#include "ui/dialogs/notice_dialog.h"
#include "world/resource_files.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

const NamedListTexts kCommandListTexts{
    .switchTitle = "Switch Commands",
    .selectHint = "Select Command",
    .moveHint = "Move Command",
    .insertHint = "Insert Command",
    .deleteHint = "Delete Command",
    .loadSaveHint = "Load/Save Command",
    .insertButton = "&insert command",
    .deleteQuestion = "Delete Command?",
    .loadTitle = "Load Command",
    .saveTitle = "Save Command",
    .saveButton = "&save command",
    .loadCaption = "COMMANDS",
    .loadPattern = "resources/*.gcode",
};

CommandList::CommandList(int enterCode, std::string_view initialName, World& world, CommandsEditor* editor)
    : NamedItemList<Command>(enterCode, initialName, kCommandListTexts, world.commands),
      world_(world),
      editor_(editor) {
    itemName_ = "NewCommand";
}

void CommandList::openInsertDialog() {
    // Proposes Command0 to Command255; the number is not checked against the names in use.
    openInsertPrompt("Command" + std::to_string(std::rand() % 256));
}

void CommandList::addAtSelection(std::string name, std::string code) {
    // The world refuses a name that is taken; an empty one is refused here.
    if (name.empty()) return;
    world_.commands.add(std::make_unique<Command>(std::move(name), std::move(code)), selected_);
}

void CommandList::insertItem() {
    addAtSelection(itemName_, std::string());
}

void CommandList::removeSelected() {
    Command* command = selectedItem();
    if (!command) return;
    // Must come before the removal: the editor compares this pointer with its own and drops the
    // code view bound to the command's text.
    if (editor_) editor_->forgetCommand(command);
    world_.commands.remove(selectedName_);
}

void CommandList::loadItem(const std::string& fileName) {
    ResourceStream stream(ResourceKind::Code);
    std::string why = "the world has a command of that name already";
    // A taken name skips the file altogether and keeps the reason set above; otherwise
    // readCodeFile supplies the reason for a failure.
    std::optional<std::string> code =
        world_.commands.find(fileName) ? std::nullopt : readCodeFile(stream, fileName, &why);
    if (!code) {
        showNotice(*this, loadFailure(stream.shownName(fileName), why));
        return;
    }
    addAtSelection(fileName, std::move(*code));
}

void CommandList::saveItem() {
    const Command* command = selectedItem();
    if (!command) return;
    // The stream refuses names that would leave "./resources/".
    ResourceStream stream(ResourceKind::Code);
    // The file is named after itemName_, which may differ from the command's own name, and the
    // command is not renamed.
    if (std::string why; !writeCodeFile(stream, itemName_, command->code, &why))
        showNotice(*this, saveFailure(stream.shownName(itemName_), why));
}

}  // namespace glimmor
