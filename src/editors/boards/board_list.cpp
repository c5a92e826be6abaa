/*
 * Lists the world's boards and carries out what the user does to them: insert, delete, move, load,
 * save and choose. Row 0 stands for no board, so a row is always one more than the board's index
 * in the world. Opening a dialog only prepares itemName_ and shape_; the work is done when the
 * dialog's message comes back to onMessage or the base list calls the matching item method.
 * Insert, delete, move and load end in changed(), which tells the host to redraw.
 */
#include "editors/boards/board_list.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/int_value.h"
#include "core/name_hash.h"
#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/name_prompt.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/button.h"
#include "ui/widgets/choice_field.h"
#include "ui/widgets/label.h"
#include "world/board.h"
#include "world/ids.h"
#include "world/resource_files.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

namespace {

constexpr int kShapeCount = static_cast<int>(std::size(kBoardShapes));

}  // namespace

const NamedListTexts kBoardListTexts{
    .switchTitle = "Switch Boards",
    .selectHint = "Select Board",
    .moveHint = "Move Board",
    .insertHint = "Insert Board",
    .deleteHint = "Delete Board",
    .loadSaveHint = "Load/Save Board",
    .insertButton = "&insert board",
    .deleteQuestion = "Delete Board?",
    .loadTitle = "Load Board",
    .saveTitle = "Save Board",
    .saveButton = "&save board",
    .loadCaption = "BOARDS",
    .loadPattern = "resources/*.gboard",
};

Board* findBoard(const World& world, int id) {
    // The range is tested before the cast, which would otherwise turn -1 into 65535 and 65536 into
    // 0, ids that a real board may have.
    if (id < 0 || id > 0xFFFF) return nullptr;
    return world.boardById(static_cast<std::uint16_t>(id));
}

BoardList::BoardList(World& world, int resultCode, int selectedId, int keptBoardId)
    : NamedListEditor(resultCode, "", kBoardListTexts), world_(world), keptBoardId_(keptBoardId) {
    // A board at index 2 is selected as row 3. An id without a board gives index -1 and so row 0.
    const Board* board = findBoard(world, selectedId);
    const int at = board ? world.boards.indexOf(board) : -1;
    selected_ = at < 0 ? 0 : at + 1;
    selectedName_ = nameAt(selected_ - 1);
    post(MessageType::ViewportSet);
}

BoardList::~BoardList() = default;

int BoardList::count() const {
    return world_.boards.count();
}

std::string BoardList::nameAt(int index) const {
    const Board* board = world_.boards.at(index);
    return board ? board->name : std::string(kNoItemName);
}

// Row 0 asks for index -1, which has no board, and so reports -1.
int BoardList::selectedId() const {
    const Board* board = world_.boards.at(selected_ - 1);
    return board ? board->id : -1;
}

void BoardList::onKey(DisplayDevice& display) {
    // The base list would report the selected name; this one reports the id.
    if (!focus() && (display.scancode() == key::Enter || display.scancode() == key::EnterPad)) {
        if (Dialog* host = dialogOf(*this))
            host->closeDialog(std::move(Message(enterCode()).pushInt(selectedId())));
        return;
    }
    NamedListEditor::onKey(display);
}

bool BoardList::onMessage(DisplayDevice& display, Message& message) {
    if (message.is(MessageType::Dismissed) || message.is(MessageType::Cancelled)) {
        // Popping takes the pointer out of the message, so a copy is read. When neither dialog is
        // the sender, the base list still gets the message whole.
        Message peek = message;
        const Dialog* dialog = peek.popPointer<Dialog>();
        if (shapeDialog_.close(dialog) || saveDialog_.close(dialog)) return true;
    } else if (message.is(ListInsertChosen)) {
        if (shapeDialog_.close(message)) {
            // The count is taken before the insertion so that selectInserted can compare it with
            // the new one. The layout is redone in between because the list has one row more.
            const int before = count();
            insertBoard();
            relayout();
            selectInserted(before);
        }
        return true;
    } else if (message.is(ListSaveChosen)) {
        if (saveDialog_.close(message)) saveItem();
        return true;
    }
    return NamedListEditor::onMessage(display, message);
}

void BoardList::draw() {
    // Rows are told apart by position: two boards may share a name.
    surface.clear(Cell{0, 0, kInheritCharset});
    const int width = surface.width();
    // The loop runs up to and including count(): three boards give four rows, the first being
    // nameAt(-1).
    for (int row = 0; row <= count(); ++row) {
        const Attr attr = row == selected_ ? colourScheme.listSelected : colourScheme.listEntry;
        fillRect(surface, 0, row, width, 1, ' ', attr);
        putText(surface, 0, row, nameAt(row - 1), attr);
    }
}

void BoardList::openInsertDialog() {
    // Both values are set before the widgets are built, since the prompt and the shape field work
    // on them. They are members because insertBoard reads them after the dialog has closed.
    itemName_ = "Board" + std::to_string(peekBoardId());
    shape_ = 0;
    std::unique_ptr<Dialog> dialog = makeNamePrompt({.title = kBoardListTexts.insertHint}, itemName_);
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("Shape"));
    auto* shapes = dialog->addItem(std::make_unique<ChoiceField>(10, IntValue::bind(shape_)));
    for (const BoardShape& shape : kBoardShapes) shapes->addChoice(shape.name);
    dialog->newLine();
    dialog->addItem(std::make_unique<Button>(kBoardListTexts.insertButton, ListInsertChosen));
    shapeDialog_.openOn(rootOf(*this), std::move(dialog));
}

// The selected row doubles as the insert position: with row 3 selected, the board at index 2, the
// new board goes to index 3. The clamp keeps the table lookup in range whatever shape_ holds.
void BoardList::insertBoard() {
    const BoardShape& shape = kBoardShapes[std::clamp(shape_, 0, kShapeCount - 1)];
    auto board = std::make_unique<Board>();
    board->setSize(shape.width, shape.height);
    board->name = itemName_;
    // Before position `selected`: right after the selected row's board, or first under "(None)".
    world_.addBoard(std::move(board), selected_);
    changed();
}

void BoardList::openDeleteConfirm() {
    const int id = selectedId();
    // Nothing happens on "(None)" or when one board is left, so the list never empties the world.
    if (id < 0 || count() <= 1) return;
    if (id == keptBoardId_) {
        showNotice(*this, kKeptBoardNotice);
        return;
    }
    openDeletePrompt();
}

// Repeats the tests made before the prompt, so the last board and the kept one stay even if this
// is reached another way.
void BoardList::removeSelected() {
    const int id = selectedId();
    if (id < 0 || count() <= 1 || id == keptBoardId_) return;
    world_.removeBoardById(static_cast<std::uint16_t>(id));
    changed();
}

void BoardList::moveItem(int from, int to) {
    if (Board* board = world_.boards.at(from)) world_.moveBoard(board, to);
    changed();
}

void BoardList::changed() {
    // The callback is optional; "Select Board" leaves it unset.
    if (boardsChanged) boardsChanged();
}

void BoardList::openLoadDialog() {
    openLoadPrompt();
}

void BoardList::openSaveDialog() {
    const Board* board = findBoard(world_, selectedId());
    if (!board) return;
    itemName_ = board->name;
    saveDialog_.openOn(rootOf(*this), makeNamePrompt({.title = kBoardListTexts.saveTitle,
                                                      .button = kBoardListTexts.saveButton,
                                                      .code = ListSaveChosen},
                                                     itemName_));
}

// A board whose name equals the file name, ignoring case, stops the load before the file is read.
// A failed read also leaves the world as it was, and both cases show a notice with the reason.
void BoardList::loadItem(const std::string& fileName) {
    ResourceStream stream(ResourceKind::Board);
    for (int i = 0; i < count(); ++i) {
        if (equalsIgnoreCase(world_.boards.at(i)->name, fileName)) {
            showNotice(*this,
                       loadFailure(stream.shownName(fileName), "the world has a board of that name already"));
            return;
        }
    }
    // The file stores no id: the board has the next one and goes after the last board.
    IdCheckpoint checkpoint;
    std::string why;
    std::unique_ptr<Board> board = readBoardFile(stream, fileName, &why);
    if (!board) {
        showNotice(*this, loadFailure(stream.shownName(fileName), why));
        return;
    }
    // Reached only with a board in hand; a failed read returns above without keeping the
    // checkpoint.
    checkpoint.keep();
    world_.addBoard(std::move(board), World::kAtEnd);
    changed();
}

void BoardList::saveItem() {
    // The selected row decides which board is written, and the typed name is used for the file
    // alone: the board is const here and keeps its own name.
    const Board* board = findBoard(world_, selectedId());
    if (!board) return;
    // The stream refuses names that would leave "./resources/".
    ResourceStream stream(ResourceKind::Board);
    if (std::string why; !writeBoardFile(stream, itemName_, *board, &why))
        showNotice(*this, saveFailure(stream.shownName(itemName_), why));
}

}  // namespace glimmor
