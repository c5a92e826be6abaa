#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/named_list.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog_slot.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/framework/widget.h"

namespace glimmor {

// The name of row 0, which stands for no item.
inline constexpr std::string_view kNoItemName = "(None)";

// Codes the list's own dialogs send back to it.
enum ListDialogCode : int {
    ListInsertChosen = 10,
    ListDeleteChosen = 11,
    ListLoadChosen = 12,
    ListSaveChosen = 13,
};

// The texts of one kind of list: its switch dialog and its four item dialogs.
struct NamedListTexts {
    std::string_view switchTitle;
    std::string_view selectHint;
    std::string_view moveHint;
    std::string_view insertHint;  // also the insert dialog's title
    std::string_view deleteHint;
    std::string_view loadSaveHint;
    std::string_view insertButton;
    std::string_view deleteQuestion;
    std::string_view loadTitle;
    std::string_view saveTitle;
    std::string_view saveButton;
    std::string_view loadCaption;
    std::string_view loadPattern;
};

// The list of "Switch ..." dialogs: "(None)" and then one row per item name, with a
// selected row. UP/DOWN/PGUP/PGDN and the mouse select, LEFT/RIGHT reorder, ENTER and
// ESC close the host dialog, and INSERT, DEL/BACKSPACE, l and s open the list's own
// insert, delete, load and save dialogs (attached to the root, owned by the list),
// whose results come back as messages. Concrete lists fill the item slots.
class NamedListEditor : public DialogItem {
public:
    static constexpr int kWidth = 42;
    static constexpr int kHeight = 17;

    // The subclass selects initialName's row once it can look names up.
    NamedListEditor(int enterCode, std::string_view initialName, const NamedListTexts& texts);
    ~NamedListEditor() override;

    void onKey(DisplayDevice& display) override;
    // Always dealt with.
    bool onMessage(DisplayDevice& display, Message& message) override;
    void onSelectedKey(DisplayDevice& display) override;
    virtual void draw();
    virtual int count() const;
    // The name of the item at the 0-based index; "(None)" outside the list (-1 too).
    virtual std::string nameAt(int index) const;
    virtual void openInsertDialog();
    virtual void openDeleteConfirm();
    virtual void insertItem();
    virtual void removeSelected();
    virtual void openLoadDialog();
    virtual void openSaveDialog();
    virtual void loadItem(const std::string& fileName);
    virtual void saveItem();
    // The row of the named item; 0 when there is none of that name.
    virtual int indexOf(std::string_view name) const;
    // Moves the item at index `from` to index `to` (both 0-based, in range).
    virtual void moveItem(int from, int to);

    // Fits the list and its scrolling parent to the items and the parent's view, and
    // reveals the selected row.
    void relayout();
    // Makes the list its dialog's focus target and lays it out; hosts call it once
    // the dialog is shown and has their focus.
    void activate();

    int selected() const { return selected_; }
    const std::string& selectedName() const { return selectedName_; }
    int enterCode() const { return enterCode_; }
    const NamedListTexts& texts() const { return texts_; }
    // The name typed in the insert and save dialogs.
    const std::string& itemName() const { return itemName_; }
    Dialog* insertDialog() const { return insertDialog_.get(); }
    ConfirmDialog* deleteDialog() const { return deleteDialog_.get(); }
    FileDialog* loadDialog() const { return loadDialog_.get(); }
    Dialog* saveDialog() const { return saveDialog_.get(); }

protected:
    void setSelected(int row);
    void clampSelection();
    // Items are inserted right after the selected row; when the list grew from
    // countBefore, the new row becomes the selected one, so ENTER opens it.
    void selectInserted(int countBefore);

    // The item dialogs, built from the texts: each is attached to the root (so it
    // covers the host dialog), shown, becomes the list's focus target and reports to
    // the list.
    void openInsertPrompt(std::string defaultName);
    void openSavePrompt();
    void openDeletePrompt();
    void openLoadPrompt();

    int selected_ = 0;
    std::string selectedName_;
    std::string itemName_;

private:
    // A "Name" field bound to itemName_ above a button sending `code`.
    void openNamePrompt(DialogSlot<Dialog>& slot, std::string_view title, std::string_view button, int code);
    bool movedByKey(DisplayDevice& display);
    bool movedByPointer(DisplayDevice& display);
    void closeHost(Message message);

    int enterCode_;
    const NamedListTexts& texts_;
    // The item dialogs live on the root, outside the host dialog that takes the list
    // along; their slots take them along too. The list then reads keys again.
    DialogSlot<Dialog> insertDialog_{*this};
    DialogSlot<ConfirmDialog> deleteDialog_{*this};
    DialogSlot<FileDialog> loadDialog_{*this};
    DialogSlot<Dialog> saveDialog_{*this};
};

// A list over one of the world's named lists (which belongs to the world). Rows follow
// the list order; removal takes the item out of the list and its name table.
template <class T>
class NamedItemList : public NamedListEditor {
public:
    NamedItemList(int enterCode, std::string_view initialName, const NamedListTexts& texts,
                  NamedList<T>& items)
        : NamedListEditor(enterCode, initialName, texts), items_(items) {
        selected_ = indexOf(initialName);
    }

    int count() const override { return items_.count(); }

    std::string nameAt(int index) const override {
        const T* item = items_.at(index);
        return item ? item->name : std::string(kNoItemName);
    }

    void removeSelected() override { items_.remove(selectedName_); }

    int indexOf(std::string_view name) const override {
        if (items_.empty()) return 0;
        const T* item = items_.find(name);
        if (!item) return 0;
        // An item of the table that is not in the list yields count + 1, which the
        // next clamp brings back into the list.
        const int at = items_.indexOf(item);
        return at < 0 ? count() + 1 : at + 1;
    }

    void moveItem(int from, int to) override { items_.move(from, to); }

    // The world's lists ask, load and save with the list's own texts.
    void openDeleteConfirm() override { openDeletePrompt(); }
    void openLoadDialog() override { openLoadPrompt(); }
    void openSaveDialog() override { openSavePrompt(); }

protected:
    // The item of the selected row, looked up by its name.
    T* selectedItem() const { return items_.find(selectedName_); }

    NamedList<T>& items_;
};

// The switch dialog around the list, titled and hinted from the list's texts; not yet
// attached or shown.
std::unique_ptr<Dialog> makeSwitchDialog(std::unique_ptr<NamedListEditor> list);

// Opens the switch dialog in the host's slot with the list active. The host receives
// the list's enterCode with the chosen name and the dialog, or Cancelled, and closes
// the slot.
Dialog* openSwitchDialog(DialogSlot<Dialog>& slot, std::unique_ptr<NamedListEditor> list);

}  // namespace glimmor
