/*
 * Keeps a selected row over a list of named items and turns keys, clicks and dialog results into
 * changes to it. Row 0 means no item, so row r shows the item at index r - 1. Handlers may push
 * selected_ out of range, and clampSelection then restores it, refreshes selectedName_ and scrolls
 * the parent. While an item dialog holds the focus the list ignores keys; the dialog's answer
 * arrives in onMessage, which closes the slot before acting on the items.
 */
#include "ui/list_editor/named_list_editor.h"

#include <algorithm>
#include <utility>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/name_prompt.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"

namespace glimmor {

namespace {

constexpr int kPageRows = 5;

}  // namespace

// The texts are kept by reference and must outlive the list. Virtual calls made here would not
// reach a subclass, so selected_ stays 0 until the subclass sets it.
NamedListEditor::NamedListEditor(int enterCode, std::string_view initialName, const NamedListTexts& texts)
    : selectedName_(initialName), enterCode_(enterCode), texts_(texts) {
    resizeSurface(kWidth, kHeight);
    setViewport(std::min(surface.width(), kWidth), std::min(surface.height(), kHeight), 0, 0);
}

NamedListEditor::~NamedListEditor() = default;

void NamedListEditor::onSelectedKey(DisplayDevice&) {}

// The default slots describe an empty list: with a count of 0, the only row a clamp allows is row
// 0.
int NamedListEditor::count() const {
    return 0;
}

std::string NamedListEditor::nameAt(int) const {
    return std::string(kNoItemName);
}

void NamedListEditor::openInsertDialog() {}
void NamedListEditor::openDeleteConfirm() {}
void NamedListEditor::insertItem() {}
void NamedListEditor::removeSelected() {}
void NamedListEditor::openLoadDialog() {}
void NamedListEditor::openSaveDialog() {}
void NamedListEditor::loadItem(const std::string&) {}
void NamedListEditor::saveItem() {}
int NamedListEditor::indexOf(std::string_view) const {
    return 0;
}
void NamedListEditor::moveItem(int, int) {}

void NamedListEditor::closeHost(Message message) {
    if (Dialog* host = dialogOf(*this)) host->closeDialog(std::move(message));
}

// Answers true when the row changed, which makes onKey clamp and redraw. The row may be out of
// range until then: PGUP on row 2 leaves -3, which becomes 0.
bool NamedListEditor::movedByKey(DisplayDevice& display) {
    const int n = count();
    switch (display.scancode()) {
        case key::Esc:
            closeHost(Message(MessageType::Cancelled));
            return false;
        case key::Backspace:
        case key::Del:
            if (selected_ > 0) openDeleteConfirm();
            return false;
        case key::Enter:
        case key::EnterPad:
            closeHost(std::move(Message(enterCode_).pushText(selectedName_)));
            return false;
        case key::Insert:
            openInsertDialog();
            return false;
        case key::PgUp:
            selected_ -= kPageRows;
            return true;
        case key::PgDn:
            selected_ += kPageRows;
            return true;
        case key::Up:
            selected_ -= 1;
            return true;
        case key::Down:
            selected_ += 1;
            return true;
        case key::Left:
            if (selected_ < 2 || selected_ > n) return false;
            // Rows are one ahead of indexes: row 3 is index 2, which moves to index 1, and the
            // selection follows it to row 2. Row 1 is already first, so it is turned away above.
            moveItem(selected_ - 1, selected_ - 2);
            selected_ -= 1;
            return true;
        case key::Right:
            if (selected_ < 1 || selected_ >= n) return false;
            moveItem(selected_ - 1, selected_);
            selected_ += 1;
            return true;
        default:
            return false;
    }
}

bool NamedListEditor::movedByPointer(DisplayDevice& display) {
    if (!display.isMouseButtonDown(1)) return false;
    // The point is in surface cells, so it is tested against the scrolled viewport, and its row is
    // the list row as it stands. A click below the last item is clamped to that item.
    const CellPoint p = pointerInSurface(*this, display);
    if (p.column < scrollX || p.column >= scrollX + viewWidth || p.row < scrollY ||
        p.row >= scrollY + viewHeight)
        return false;
    selected_ = p.row;
    return true;
}

void NamedListEditor::onKey(DisplayDevice& display) {
    // One of the item dialogs is open and has the keys.
    if (focus()) return;
    bool moved = movedByKey(display);
    // Row keys may have opened a dialog this frame; the letters then belong to it.
    if (!focus()) {
        switch (display.typedChar()) {
            case 'l':
                display.consumeKey();
                openLoadDialog();
                break;
            case 's':
                // The prompt goes onto the root and may be dispatched later in this same frame, so
                // the letter is used up before it opens; otherwise it could land in the name
                // field.
                display.consumeKey();
                openSaveDialog();
                break;
            default:
                break;
        }
    }
    // Runs after the keys, so a click replaces a row chosen by key in the same frame.
    if (!focus() && movedByPointer(display)) moved = true;
    if (!moved) return;
    clampSelection();
    post(MessageType::Redraw);
}

void NamedListEditor::setSelected(int row) {
    selected_ = row;
    clampSelection();
    post(MessageType::Redraw);
}

void NamedListEditor::selectInserted(int countBefore) {
    if (count() > countBefore) setSelected(selected_ + 1);
}

// Every change of row or item count has to end here, because the name is read from the clamped
// row. Half the view's height is taken off to centre the row: row 10 in a view of 8 asks for
// offset 6, and scrollTo limits that at both ends.
void NamedListEditor::clampSelection() {
    selected_ = std::clamp(selected_, 0, count());
    selectedName_ = nameAt(selected_ - 1);
    if (Widget* view = parent()) view->scrollTo(0, selected_ - view->viewHeight / 2);
}

void NamedListEditor::relayout() {
    Widget* view = parent();
    if (!view) return;
    const int n = count();
    // One row more than the items, for row 0, but at least a full view: 20 items in a view of 15
    // give 21 rows, 3 items give 15.
    const int rows = std::max<int>(view->viewHeight, n + 1);
    // Must come before setViewport, which limits the viewport to the surface's size.
    resizeSurface(view->viewWidth, rows);
    surface.clear();
    setViewport(view->viewWidth, rows, 0, 0);
    view->resizeSurface(view->viewWidth, rows);
    // Last, because scrolling is limited by the parent's surface height, which has only now been
    // set.
    clampSelection();
}

void NamedListEditor::activate() {
    if (Dialog* host = dialogOf(*this)) host->setFocus(this);
    relayout();
}

void NamedListEditor::draw() {
    surface.clear(Cell{0, 0, kInheritCharset});
    const int width = surface.width();
    const int n = count();
    for (int row = 0; row <= n; ++row) {
        const std::string name = nameAt(row - 1);
        // The highlight is matched by name and not by row, so selectedName_ has to be current
        // before a redraw.
        const Attr attr = name == selectedName_ ? colourScheme.listSelected : colourScheme.listEntry;
        fillRect(surface, 0, row, width, 1, ' ', attr);
        putText(surface, 0, row, name, attr);
    }
}

bool NamedListEditor::onMessage(DisplayDevice& display, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            // Gives the keys back to the list, since onKey does nothing while a focus target is
            // set.
            setFocus(nullptr);
            const Dialog* dialog = message.popPointer<Dialog>();
            // The chain stops at the first slot that answers true.
            insertDialog_.close(dialog) || deleteDialog_.close(dialog) || loadDialog_.close(dialog) ||
                saveDialog_.close(dialog);
            break;
        }
        case static_cast<int>(MessageType::Redraw):
        case static_cast<int>(MessageType::ViewportSet):
            draw();
            break;
        case ListInsertChosen: {
            if (!insertDialog_.close(message)) break;
            // Counted before the insertion, so that selectInserted can tell whether an item was
            // really added.
            const int before = count();
            insertItem();
            // The surfaces must grow before the new row is selected, or the scroll could stop
            // short of it. With row 2 of 4 selected, a successful insertion selects row 3 of 5.
            relayout();
            selectInserted(before);
            break;
        }
        case ListDeleteChosen:
            if (!deleteDialog_.close(message)) break;
            removeSelected();
            // The row number stays and takes the name of the item that moved up; after removing
            // row 4 of 4, the clamp selects row 3.
            relayout();
            break;
        case ListLoadChosen: {
            // Arguments come off in push order, so the file name is taken before the slot gets the
            // message.
            const std::string name = message.popText();
            if (!loadDialog_.close(message)) break;
            display.consumeKey();
            // An empty name: the folder had nothing to choose.
            if (!name.empty()) loadItem(name);
            relayout();
            break;
        }
        case ListSaveChosen:
            if (saveDialog_.close(message)) saveItem();
            break;
        default:
            break;
    }
    return true;
}

void NamedListEditor::openNamePrompt(DialogSlot<Dialog>& slot, std::string_view title,
                                     std::string_view button, int code) {
    slot.openOn(rootOf(*this), makeNamePrompt({.title = title, .button = button, .code = code}, itemName_));
}

void NamedListEditor::openInsertPrompt(std::string defaultName) {
    // An earlier prompt is bound to itemName_, so it is closed before that string is replaced.
    insertDialog_.close();
    itemName_ = std::move(defaultName);
    openNamePrompt(insertDialog_, texts_.insertHint, texts_.insertButton, ListInsertChosen);
}

void NamedListEditor::openSavePrompt() {
    saveDialog_.close();
    itemName_ = selectedName_;
    openNamePrompt(saveDialog_, texts_.saveTitle, texts_.saveButton, ListSaveChosen);
}

void NamedListEditor::openDeletePrompt() {
    deleteDialog_.openOn(rootOf(*this),
                         std::make_unique<ConfirmDialog>(texts_.deleteQuestion, ListDeleteChosen, 0));
}

void NamedListEditor::openLoadPrompt() {
    auto dialog = std::make_unique<FileDialog>(texts_.loadTitle, ListLoadChosen);
    dialog->fileList().addDirectory(texts_.loadCaption, texts_.loadPattern);
    loadDialog_.openOn(rootOf(*this), std::move(dialog));
}

std::unique_ptr<Dialog> makeSwitchDialog(std::unique_ptr<NamedListEditor> list) {
    // The reference stays usable after the list is moved below, because the texts live outside the
    // list.
    const NamedListTexts& texts = list->texts();
    auto dialog = std::make_unique<Dialog>(texts.switchTitle);
    dialog->addItem(std::move(list));
    dialog->addHint(" ESC ", "Cancel");
    dialog->addHint(" UP/DOWN ", texts.selectHint);
    dialog->addHint(" LEFT/RIGHT ", texts.moveHint);
    dialog->addHint(" INSERT ", texts.insertHint);
    dialog->addHint(" DEL/BACKSPACE ", texts.deleteHint);
    dialog->addHint(" L/S ", texts.loadSaveHint);
    dialog->addHint(" ENTER ", "Done");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    return dialog;
}

Dialog* openSwitchDialog(DialogSlot<Dialog>& slot, std::unique_ptr<NamedListEditor> list) {
    // Kept because ownership moves into the dialog on the next line.
    NamedListEditor* items = list.get();
    Dialog* dialog = slot.open(makeSwitchDialog(std::move(list)));
    // Only after the slot has opened the dialog: activate looks up the host dialog and measures
    // the parent's view.
    items->activate();
    return dialog;
}

}  // namespace glimmor
