/*
 * Shows the name of the board whose id is bound to a dialog row and lets the user pick another. A
 * key opens a board list on the root widget; its choice comes back as a message, and only then is
 * the id written to the bound value. Every message ends in a redraw, so the row follows both the
 * highlight and the new id.
 */
#include "editors/boards/board_field.h"

#include <memory>
#include <utility>

#include "display/colour_scheme.h"
#include "editors/boards/board_list.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/scroll_view.h"
#include "world/board.h"
#include "world/world.h"

namespace glimmor {

namespace {

// The code the "Select Board" list sends with the chosen id.
constexpr int kBoardSelected = 10;

// A direction outside 0..3 gives -1, the value for "no board". draw asks only when a back-link
// direction was given.
int exitOf(const Board& board, int direction) {
    switch (direction) {
        case 0:
            return board.exitNorth;
        case 1:
            return board.exitSouth;
        case 2:
            return board.exitWest;
        case 3:
            return board.exitEast;
        default:
            return -1;
    }
}

}  // namespace

BoardField::BoardField(World& world, int width, IntValue bound, int backlinkDir, int currentBoardId)
    : world_(world), bound_(std::move(bound)), backlinkDir_(backlinkDir), currentBoardId_(currentBoardId) {
    passive = false;
    setGeometry(width, 1, 0, 0);
    setViewport(width, 1, 0, 0);
    post(MessageType::ViewportSet);
}

BoardField::~BoardField() = default;

void BoardField::onKey(DisplayDevice&) {
    // "Select Board" is open and has the keys.
    if (focus()) return;
    // The bound id sets the row the list starts on, and currentBoardId_ is the board it will not
    // delete. The raw pointer is taken before the move because the list can be activated only once
    // its dialog is on the root.
    auto list = std::make_unique<BoardList>(world_, kBoardSelected, bound_.get(), currentBoardId_);
    BoardList* items = list.get();
    std::unique_ptr<Dialog> dialog = makeSwitchDialog(std::move(list));
    dialog->setTitle("Select Board");
    selectDialog_.openOn(rootOf(*this), std::move(dialog));
    items->activate();
}

void BoardField::stopEditing() {
    if (Dialog* dialog = dialogOf(*this)) {
        dialog->setFocus(nullptr);
        // The list may have deleted a board another field of the dialog shows.
        dialog->panel().post(MessageType::Redraw, true);
    }
}

bool BoardField::onMessage(DisplayDevice&, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled):
            // close tells whether the message came from this field's own dialog; otherwise the
            // focus stays where it is.
            if (selectDialog_.close(message)) stopEditing();
            break;
        case static_cast<int>(MessageType::Selected):
            highlighted_ = true;
            break;
        case static_cast<int>(MessageType::Deselected):
            highlighted_ = false;
            break;
        case kBoardSelected: {
            // The message holds the id first and the dialog after it, so the id has to come out
            // before close reads the dialog.
            const int id = message.popInt();
            if (selectDialog_.close(message)) {
                bound_.set(id);
                stopEditing();
            }
            break;
        }
        default:
            break;
    }
    draw();
    return true;
}

void BoardField::draw() {
    const ColourScheme& c = colourScheme;
    const Attr attr = highlighted_ ? c.fieldActive : c.fieldIdle;
    fillRect(surface, 0, 0, surface.width(), 1, ' ', attr);
    const Board* board = findBoard(world_, bound_.get());
    if (!board) {
        putText(surface, 0, 0, kNoItemName, attr);
        return;
    }
    int column = 0;
    if (backlinkDir_ != kNoBacklink) {
        // With direction 1 the shown board's exitSouth is compared with currentBoardId_. A match
        // puts '*' in column 0, and the name starts in column 1 either way.
        const bool linksBack = exitOf(*board, backlinkDir_) == currentBoardId_;
        putCell(surface, 0, 0, linksBack ? '*' : ' ', highlighted_ ? c.fieldSeparatorActive : c.fieldIdle);
        column = 1;
    }
    putText(surface, column, 0, board->name, attr);
}

}  // namespace glimmor
