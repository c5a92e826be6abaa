#include "ui/list_editor/named_list_editor.h"

#include <algorithm>
#include <utility>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/button.h"
#include "ui/widgets/label.h"
#include "ui/widgets/pointer_cell.h"
#include "ui/widgets/text_field.h"

namespace glimmor {

namespace {

constexpr int kPageRows = 5;
constexpr int kNameLength = 60;
constexpr int kNameFieldWidth = 11;

void addNamePromptHints(Dialog& dialog) {
    dialog.addHint(" ESC ", "Cancel");
    dialog.addHint(" UP/DOWN ", "Change field");
    dialog.addHint(" ENTER ", "Modify selected");
    dialog.addHint(" TILDE ", "Show/Hide Dialog");
}

}  // namespace

NamedListEditor::NamedListEditor(int enterCode, std::string_view initialName, const NamedListTexts& texts)
    : selectedName_(initialName), enterCode_(enterCode), texts_(texts) {
    resizeSurface(kWidth, kHeight);
    setViewport(std::min(surface.width(), kWidth), std::min(surface.height(), kHeight), 0, 0);
}

NamedListEditor::~NamedListEditor() {
    // The item dialogs live on the root, outside the host dialog that takes the list
    // along; they would otherwise report to a list that is gone.
    destroyPrompt(insertDialog_);
    destroyPrompt(deleteDialog_);
    destroyPrompt(loadDialog_);
    destroyPrompt(saveDialog_);
}

void NamedListEditor::destroyPrompt(Widget* dialog) {
    if (!dialog) return;
    if (Widget* holder = dialog->parent()) holder->destroyChild(dialog);
}

void NamedListEditor::onSelectedKey(DisplayDevice&) {}

int NamedListEditor::count() const { return 0; }

std::string NamedListEditor::nameAt(int) const { return std::string(kNoItemName); }

void NamedListEditor::openInsertDialog() {}
void NamedListEditor::openDeleteConfirm() {}
void NamedListEditor::insertItem() {}
void NamedListEditor::removeSelected() {}
void NamedListEditor::openLoadDialog() {}
void NamedListEditor::openSaveDialog() {}
void NamedListEditor::loadItem(const std::string&) {}
void NamedListEditor::saveItem() {}
int NamedListEditor::indexOf(std::string_view) const { return 0; }
void NamedListEditor::moveItem(int, int) {}

void NamedListEditor::closeHost(Message message) {
    if (Dialog* host = dialogOf(*this)) host->closeDialog(std::move(message));
}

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
    const CellPoint p = pointerInSurface(*this, display);
    if (p.column < scrollX || p.column >= scrollX + viewWidth || p.row < scrollY || p.row >= scrollY + viewHeight)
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
                display.consumeKey();
                openSaveDialog();
                break;
            default:
                break;
        }
    }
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

void NamedListEditor::clampSelection() {
    selected_ = std::clamp(selected_, 0, count());
    selectedName_ = nameAt(selected_ - 1);
    if (Widget* view = parent()) view->scrollTo(0, selected_ - view->viewHeight / 2);
}

void NamedListEditor::relayout() {
    Widget* view = parent();
    if (!view) return;
    const int n = count();
    const int rows = std::max<int>(view->viewHeight, n + 1);
    resizeSurface(view->viewWidth, rows);
    surface.clear();
    setViewport(view->viewWidth, rows, 0, 0);
    view->resizeSurface(view->viewWidth, rows);
    clampSelection();
}

void NamedListEditor::draw() {
    surface.clear(Cell{0, 0, kInheritCharset});
    const int width = surface.width();
    const int n = count();
    for (int row = 0; row <= n; ++row) {
        const std::string name = nameAt(row - 1);
        const Attr attr = name == selectedName_ ? colourScheme.listSelected : colourScheme.listEntry;
        fillRect(surface, 0, row, width, 1, ' ', attr);
        putText(surface, 0, row, name, attr);
    }
}

bool NamedListEditor::onMessage(DisplayDevice& display, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            setFocus(nullptr);
            Widget* dialog = message.popPointer<Dialog>();
            if (dialog == insertDialog_) destroyPrompt(std::exchange(insertDialog_, nullptr));
            if (dialog == deleteDialog_) destroyPrompt(std::exchange(deleteDialog_, nullptr));
            if (dialog == loadDialog_) destroyPrompt(std::exchange(loadDialog_, nullptr));
            if (dialog == saveDialog_) destroyPrompt(std::exchange(saveDialog_, nullptr));
            break;
        }
        case static_cast<int>(MessageType::Redraw):
        case static_cast<int>(MessageType::ViewportSet):
            draw();
            break;
        case ListInsertChosen:
            if (!closePrompt(message, insertDialog_)) break;
            insertItem();
            relayout();
            break;
        case ListDeleteChosen:
            if (!closePrompt(message, deleteDialog_)) break;
            removeSelected();
            relayout();
            break;
        case ListLoadChosen: {
            const std::string name = message.popText();
            if (!closePrompt(message, loadDialog_)) break;
            display.consumeKey();
            // An empty name: the folder had nothing to choose.
            if (!name.empty()) loadItem(name);
            relayout();
            break;
        }
        case ListSaveChosen:
            if (closePrompt(message, saveDialog_)) saveItem();
            break;
        default:
            break;
    }
    return true;
}

template <class D>
bool NamedListEditor::closePrompt(Message& message, D*& slot) {
    if (!slot || message.popPointer<Dialog>() != slot) return false;
    setFocus(nullptr);
    destroyPrompt(std::exchange(slot, nullptr));
    return true;
}

template <class D>
D* NamedListEditor::showPrompt(std::unique_ptr<D> dialog) {
    dialog->setOwner(this);
    D* raw = rootOf(*this).attach(std::move(dialog));
    return raw;
}

Dialog* NamedListEditor::openNamePrompt(std::string_view title, std::string_view button, int code) {
    auto dialog = std::make_unique<Dialog>(title);
    dialog->addItem(std::make_unique<Label>("Name"));
    dialog->addItem(std::make_unique<TextField>(kNameLength, kNameFieldWidth, itemName_, false));
    dialog->newLine();
    dialog->addItem(std::make_unique<Button>(button, code));
    addNamePromptHints(*dialog);
    Dialog* raw = showPrompt(std::move(dialog));
    raw->show();
    setFocus(raw);
    return raw;
}

void NamedListEditor::openInsertPrompt(std::string defaultName) {
    destroyPrompt(std::exchange(insertDialog_, nullptr));
    itemName_ = std::move(defaultName);
    insertDialog_ = openNamePrompt(texts_.insertHint, texts_.insertButton, ListInsertChosen);
}

void NamedListEditor::openSavePrompt() {
    destroyPrompt(std::exchange(saveDialog_, nullptr));
    itemName_ = selectedName_;
    saveDialog_ = openNamePrompt(texts_.saveTitle, texts_.saveButton, ListSaveChosen);
}

void NamedListEditor::openDeletePrompt() {
    destroyPrompt(std::exchange(deleteDialog_, nullptr));
    deleteDialog_ = showPrompt(std::make_unique<ConfirmDialog>(texts_.deleteQuestion, ListDeleteChosen, 0));
    deleteDialog_->build();
    setFocus(deleteDialog_);
}

void NamedListEditor::openLoadPrompt() {
    destroyPrompt(std::exchange(loadDialog_, nullptr));
    auto dialog = std::make_unique<FileDialog>(texts_.loadTitle, ListLoadChosen);
    dialog->fileList().addDirectory(texts_.loadCaption, texts_.loadPattern);
    loadDialog_ = showPrompt(std::move(dialog));
    loadDialog_->build();
    setFocus(loadDialog_);
}

Dialog* openSwitchDialog(Widget& host, std::unique_ptr<NamedListEditor> list) {
    const NamedListTexts& texts = list->texts();
    auto dialog = std::make_unique<Dialog>(texts.switchTitle);
    Dialog* raw = host.attach(std::move(dialog));
    NamedListEditor* items = raw->addItem(std::move(list));
    raw->addHint(" ESC ", "Cancel");
    raw->addHint(" UP/DOWN ", texts.selectHint);
    raw->addHint(" LEFT/RIGHT ", texts.moveHint);
    raw->addHint(" INSERT ", texts.insertHint);
    raw->addHint(" DEL/BACKSPACE ", texts.deleteHint);
    raw->addHint(" L/S ", texts.loadSaveHint);
    raw->addHint(" ENTER ", "Done");
    raw->addHint(" TILDE ", "Show/Hide Dialog");
    raw->show();
    host.setFocus(raw);
    raw->setFocus(items);
    items->relayout();
    return raw;
}

}  // namespace glimmor
