#pragma once

#include <string>
#include <string_view>

#include "ui/list_editor/named_list_editor.h"
#include "world/command.h"

namespace glimmor {

class CommandsEditor;
class World;

// The texts of "Switch Commands" and of the list's item dialogs.
extern const NamedListTexts kCommandListTexts;

// The list of "Switch Commands" over the world's commands: inserts new empty
// commands after the selected row, deletes, reorders, and moves command scripts in
// and out of "./resources/" as ".gcode" files.
class CommandList : public NamedItemList<Command> {
public:
    // The editor, when given, hears of a command before it is deleted.
    CommandList(int enterCode, std::string_view initialName, World& world, CommandsEditor* editor);

    void openInsertDialog() override;
    void insertItem() override;
    void removeSelected() override;
    void loadItem(const std::string& fileName) override;
    void saveItem() override;

private:
    // A new command at the selected row's place: after it, or first under "(None)".
    void addAtSelection(std::string name, std::string code);

    World& world_;
    CommandsEditor* editor_;
};

}  // namespace glimmor
