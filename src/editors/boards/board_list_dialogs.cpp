/*
 * Builds the board editor's two dialogs about whole boards: the list for switching and the form
 * for one board's properties. The list answers with a message, while the form's widgets write
 * straight into the board. That board must therefore outlive the form, which is why the exit
 * fields are told not to let it be deleted.
 */
#include <memory>

#include "core/int_value.h"
#include "editors/boards/board_editor.h"
#include "editors/boards/board_field.h"
#include "editors/boards/board_list.h"
#include "editors/boards/board_view.h"
#include "ui/widgets/choice_field.h"
#include "ui/widgets/label.h"
#include "ui/widgets/number_field.h"
#include "ui/widgets/text_field.h"
#include "world/board.h"

namespace glimmor {

namespace {

// The adjacent-board rows of the board information dialog; each field marks the
// chosen board with '*' when its opposite exit leads back here.
struct ExitRow {
    const char* label;
    std::int32_t Board::*exit;
    int backlinkDir;
};

// The third value is the direction opposite to the exit, in the numbering BoardField uses. The
// North row edits exitNorth and passes 1, so the '*' depends on the neighbour's exitSouth.
constexpr ExitRow kExitRows[] = {
    {"North", &Board::exitNorth, 1},
    {"South", &Board::exitSouth, 0},
    {"East ", &Board::exitEast, 2},
    {"West ", &Board::exitWest, 3},
};

// The field keeps a binding to the caller's int, which has to live as long as the dialog. Choices
// are added in the order of names.
ChoiceField* addChoices(Dialog& dialog, const char* label, int width, int& bound,
                        std::initializer_list<const char*> names) {
    dialog.addItem(std::make_unique<Label>(label));
    auto* field = dialog.addItem(std::make_unique<ChoiceField>(width, IntValue::bind(bound)));
    for (const char* name : names) field->addChoice(name);
    return field;
}

}  // namespace

void BoardEditor::openSwitchBoards() {
    // The id serves twice, as the row selected at first and as the board that may not be deleted.
    // Without a board, -1 selects "(None)" and protects nothing, since no board has that id.
    const int shown = session_.board() ? session_.boardId() : -1;
    // The board being edited stays: deleting it would leave the view on no board.
    auto list = std::make_unique<BoardList>(world(), BoardChosen, shown, shown);
    list->boardsChanged = [this] { view_->post(MessageType::Redraw); };
    openSwitchDialog(switchBoards_, std::move(list));
}

void BoardEditor::openBoardInfo() {
    Board* board = session_.board();
    if (!board) return;
    // The fields are bound to the board's own fields, so edits take effect at once.
    auto dialog = std::make_unique<Dialog>(board->name);
    dialog->addItem(std::make_unique<Label>("Name"));
    dialog->addItem(std::make_unique<TextField>(60, 37, board->name, false));
    dialog->newLine();
    addChoices(*dialog, "Board is", 7, board->lighting, {"Light", "Dim", "Dark"});
    addChoices(*dialog, "Re-Enter when zapped", 4, board->reenterWhenZapped, {"No", "Yes"});
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("Time Limit"));
    dialog->addItem(std::make_unique<NumberField>(255, 8, IntValue::bind(board->timeLimit)));
    dialog->addItem(std::make_unique<Label>("Maximum Shots"));
    dialog->addItem(std::make_unique<NumberField>(255, 8, IntValue::bind(board->maxShots)));
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("Adjacent Boards : * = Links back to board"));
    dialog->newLine();
    for (const ExitRow& row : kExitRows) {
        dialog->addItem(std::make_unique<Label>(row.label));
        // The pointer to member picks the exit this row edits. The board's own id is what the
        // neighbour's exit is compared with, and also the board the field's list refuses to
        // delete.
        dialog->addItem(std::make_unique<BoardField>(world(), 36, IntValue::bind(board->*row.exit),
                                                     row.backlinkDir, board->id));
        dialog->newLine();
    }
    dialog->addFormHints("Exit");
    boardInfo_.open(std::move(dialog));
}

}  // namespace glimmor
