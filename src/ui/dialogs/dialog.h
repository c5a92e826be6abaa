#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/widget.h"

namespace glimmor {

class ScrollView;
class HintPanel;

// The container for forms: a box centred in the 60-column work area with a title
// row, a scrolling panel of items laid out in rows, and a 20 x 25 key-hint panel on
// the right of the screen while the dialog exists. The dialog moves the selection
// between items and activates them; the items do their own editing. Its outcome is
// one message to the owner (or the parent), whose last argument is the dialog; the
// owner destroys it.
class Dialog : public Widget {
public:
    explicit Dialog(std::string_view title);
    ~Dialog() override;

    void onKey(DisplayDevice& display) override;

    // Places the item after the last one of the current row, one blank column apart.
    template <class Item>
    Item* addItem(std::unique_ptr<Item> item) {
        Item* raw = item.get();
        placeItem(std::unique_ptr<DialogItem>(std::move(item)));
        return raw;
    }
    void newLine();
    // A second column at the top of the panel, right of everything so far.
    void newColumn();
    // Keys are given with their blanks, as " ESC ".
    void addHint(std::string_view key, std::string_view label);
    // The hints of a form of fields: ESC with its label, then UP/DOWN, ENTER and TILDE.
    void addFormHints(std::string_view escLabel);
    void setTitle(std::string_view text);
    // Sizes, places and paints the dialog and attaches its hint panel to the root.
    void show();

    void select(DialogItem* item);
    void selectAndReveal(DialogItem* item);
    // Reports the outcome: the message (Cancelled when none) with this dialog pushed
    // last goes to the owner, or to the parent without one. The dialog stops reading
    // keys; its owner is expected to destroy it.
    void closeDialog(Message message = Message(MessageType::Cancelled));

    void setOwner(Widget* owner) { owner_ = owner; }
    Widget* owner() const { return owner_; }
    DialogItem* selected() const { return selected_; }
    const std::string& title() const { return title_; }
    ScrollView& panel() { return *panel_; }
    // Null only once the tree holding the hint panel has been torn down.
    Widget* hintPanel();

private:
    friend class HintPanel;
    struct Hint {
        std::string key;
        std::string label;
    };

    void placeItem(std::unique_ptr<DialogItem> item);
    void paintTitle();
    void paintHints();
    std::vector<DialogItem*> items() const;
    void activate(DialogItem* item);
    void pickWithMouse(DisplayDevice& display);
    void pickByAccelerator(DisplayDevice& display);

    int leftMargin_ = 0;
    int contentHeight_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
    int maxRowWidth_ = 0;
    int rowHeight_ = 0;
    std::string title_;
    ScrollView* panel_ = nullptr;
    // Owned here until show attaches it to the root; from then on the root owns it
    // and the destructor takes it back.
    std::unique_ptr<HintPanel> ownedHintPanel_;
    HintPanel* hintPanel_ = nullptr;
    Widget* owner_ = nullptr;
    DialogItem* selected_ = nullptr;
    std::vector<Hint> hints_;
};

// The dialog an item sits in: the item's parent's parent (item, panel, dialog); null outside a dialog.
Dialog* dialogOf(Widget& item);

}  // namespace glimmor
