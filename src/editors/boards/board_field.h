#pragma once

#include "core/int_value.h"
#include "ui/dialogs/dialog_slot.h"
#include "ui/framework/widget.h"

namespace glimmor {

class World;

// A dialog item that edits a board id and shows the board's name ("(None)" for -1 or
// an id no board has). Activated, it opens "Select Board" over the whole screen and
// takes the chosen id. With a back-link direction (0 north, 1 south, 2 west, 3 east)
// column 0 shows '*' when that exit of the shown board leads to currentBoardId.
class BoardField : public DialogItem {
public:
    static constexpr int kNoBacklink = -1;

    // currentBoardId is the board the field's dialog edits (or holds the edited object):
    // the "Select Board" list refuses to delete it.
    BoardField(World& world, int width, IntValue bound, int backlinkDir, int currentBoardId);
    ~BoardField() override;

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    int boundId() const { return bound_.get(); }
    bool highlighted() const { return highlighted_; }
    Dialog* selectDialog() const { return selectDialog_.get(); }

private:
    void draw();
    void stopEditing();

    World& world_;
    IntValue bound_;
    int backlinkDir_;
    int currentBoardId_;
    bool highlighted_ = false;
    DialogSlot<Dialog> selectDialog_{*this};
};

}  // namespace glimmor
