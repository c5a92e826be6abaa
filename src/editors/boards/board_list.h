#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/dialogs/dialog_slot.h"
#include "ui/list_editor/named_list_editor.h"

namespace glimmor {

class Board;
class World;

// Shown instead of "Delete Board?" on the board being edited.
inline constexpr const char* kKeptBoardNotice = "The board being edited cannot be deleted.";

// The texts of "Switch Boards" and of the board list's item dialogs.
extern const NamedListTexts kBoardListTexts;

// The board of an id, or null; ids outside 0..65535 (-1 for "no board") find none.
Board* findBoard(const World& world, int id);

// The list of "Switch Boards" and "Select Board": "(None)" and then the world's boards,
// one row each. It reports the selected board's id (-1 for "(None)") with its result
// code on ENTER, inserts boards of the eight shapes after the selected row, deletes,
// reorders, and moves boards in and out of "./resources/" as ".gboard" files.
class BoardList : public NamedListEditor {
public:
    // keptBoardId is the board the host dialog edits (or holds an object of): deleting
    // it would leave that dialog's fields bound to freed data, so the list refuses.
    BoardList(World& world, int resultCode, int selectedId, int keptBoardId = -1);
    ~BoardList() override;

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;
    void draw() override;
    int count() const override;
    std::string nameAt(int index) const override;
    void openInsertDialog() override;
    void openDeleteConfirm() override;
    void removeSelected() override;
    void openLoadDialog() override;
    void openSaveDialog() override;
    void loadItem(const std::string& fileName) override;
    void saveItem() override;
    void moveItem(int from, int to) override;

    // The id of the board on the selected row; -1 on "(None)".
    int selectedId() const;
    int keptBoardId() const { return keptBoardId_; }
    // Called after every change the list makes to the world's boards (the board editor
    // redraws its view, whose board may be the one deleted).
    std::function<void()> boardsChanged;

    // "Insert Board" and "Save Board", open or null.
    Dialog* shapeDialog() const { return shapeDialog_.get(); }
    Dialog* boardSaveDialog() const { return saveDialog_.get(); }

private:
    void insertBoard();
    void changed();

    World& world_;
    int keptBoardId_;
    int shape_ = 0;
    // The insert dialog has a shape choice besides the name and the save dialog its
    // button beside the name, so neither is the base list's name prompt; they live on
    // the root like the others.
    DialogSlot<Dialog> shapeDialog_{*this};
    DialogSlot<Dialog> saveDialog_{*this};
};

}  // namespace glimmor
