/*
 * Lays out items in a scrolling panel with a running cursor, then sizes, paints and places the box
 * around them. Each onKey call works in one of three states told apart by the focus: on the dialog
 * itself it is closed, on something else an item is active, and with none the keys and mouse
 * choose an item. Closing posts a message carrying the dialog to its owner, or to its parent if it
 * has no owner. Items are placed before show, which measures them and hangs the hint panel on the
 * root.
 */
#include "ui/dialogs/dialog.h"

#include <algorithm>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {

namespace {

constexpr int kHintPanelX = 60;
constexpr int kHintPanelWidth = 20;
constexpr int kHintPanelHeight = 25;
constexpr int kHintTextWidth = 18;
constexpr int kMaxPanelViewWidth = 58;
constexpr int kMaxPanelViewHeight = 22;
constexpr int kMaxDialogHeight = 25;

}  // namespace

// The dialog's key hints on the root. Either may be destroyed first when the whole
// tree goes, so each forgets the other on the way out.
class HintPanel : public Widget {
public:
    explicit HintPanel(Dialog& dialog) : dialog_(&dialog) {}
    ~HintPanel() override {
        // Lets the dialog outlive its panel: paintHints does nothing once this pointer is null.
        if (dialog_) dialog_->hintPanel_ = nullptr;
    }
    Dialog* dialog_;
};

// An item sits two levels below its dialog, with the scrolling panel between them. The result is
// null for an item without a parent or one placed elsewhere.
Dialog* dialogOf(Widget& item) {
    Widget* panel = item.parent();
    return panel ? dynamic_cast<Dialog*>(panel->parent()) : nullptr;
}

Dialog::Dialog(std::string_view title) : title_(title) {
    setGeometry(15, 5, 0, 0);
    setViewport(15, 5, 0, 0);
    auto panel = std::make_unique<ScrollView>();
    panel->verticalBar = true;
    panel->horizontalBar = true;
    panel->setGeometry(13, 2, 1, 2);
    panel->setViewport(13, 2, 0, 0);
    panel_ = attach(std::move(panel));
    // The dialog owns the hint panel until show hands it to the root; hintPanel_ points at it in
    // both phases.
    ownedHintPanel_ = std::make_unique<HintPanel>(*this);
    hintPanel_ = ownedHintPanel_.get();
}

Dialog::~Dialog() {
    // The hint panel lives on the root, outside this subtree.
    if (!hintPanel_) return;
    // Cleared first, so that the panel's destructor doesn't write into a dialog that is being
    // destroyed. A panel never handed to the root is freed by its owning member instead.
    hintPanel_->dialog_ = nullptr;
    if (!ownedHintPanel_) {
        if (Widget* holder = hintPanel_->parent()) holder->detach(hintPanel_);
    }
}

Widget* Dialog::hintPanel() {
    return hintPanel_;
}

void Dialog::placeItem(std::unique_ptr<DialogItem> item) {
    if (!item) return;
    DialogItem* raw = item.get();
    raw->x = cursorX_;
    raw->y = cursorY_;
    panel_->attach(std::move(item));
    // One blank column separates neighbours: an item 10 wide at column 2 puts the next at 13. That
    // gap also counts in maxRowWidth_, and show takes it off again.
    cursorX_ += raw->viewWidth + 1;
    maxRowWidth_ = std::max(maxRowWidth_, cursorX_ - leftMargin_);
    rowHeight_ = std::max<int>(rowHeight_, raw->viewHeight);
    contentHeight_ = std::max(contentHeight_, cursorY_ + rowHeight_);
}

void Dialog::newLine() {
    cursorX_ = leftMargin_;
    // Leaves one blank row below the tallest item of the row. On a row without items the height is
    // 0, so the cursor moves down by just one.
    cursorY_ += rowHeight_ + 1;
    rowHeight_ = 0;
}

// Starts again at row 2, right of the rows placed so far. contentHeight_ is kept, so the box still
// fits the tallest column.
void Dialog::newColumn() {
    leftMargin_ = maxRowWidth_ + 1;
    cursorX_ = leftMargin_;
    cursorY_ = 2;
    rowHeight_ = 0;
    maxRowWidth_ = 0;
}

void Dialog::addHint(std::string_view key, std::string_view label) {
    hints_.push_back(Hint{std::string(key), std::string(label)});
}

void Dialog::addFormHints(std::string_view escLabel) {
    addHint(" ESC ", escLabel);
    addHint(" UP/DOWN ", "Change field");
    addHint(" ENTER ", "Modify selected");
    addHint(" TILDE ", "Show/Hide Dialog");
}

// Repaints the title bar at its present width; only show fits the box to a longer title.
void Dialog::setTitle(std::string_view text) {
    title_ = text;
    paintTitle();
}

void Dialog::paintTitle() {
    fillRect(surface, 0, 0, surface.width(), 1, ' ', colourScheme.dialogTitle);
    putText(surface, 2, 0, title_, colourScheme.dialogTitle);
}

void Dialog::show() {
    const int titleLength = static_cast<int>(title_.size());
    // With a left margin of 2, a widest row of 20 and a title of 10 characters, this is max(21,
    // 14) = 21, and the box is 23 wide with its border columns.
    const int len = std::max(maxRowWidth_ + leftMargin_ - 1, titleLength + 4);
    const int width = len + 2;
    const int height = std::min(contentHeight_ + 3, kMaxDialogHeight);
    resizeSurface(width, height);
    paintTitle();
    fillRect(surface, 0, 1, width, height - 1, ' ', colourScheme.dialogBody);
    // Centres the box on row 12 and, across, on the 60 columns left of the hint panel: a 23 by 13
    // box lands at column 19, row 6. A box too large for that starts at 0.
    y = height <= 20 ? 12 - height / 2 : 0;
    x = width <= 60 ? 30 - width / 2 : 0;
    setViewport(width, height, 0, 0);

    // The surface holds the whole content while the view is capped, so items beyond the view are
    // reached by scrolling.
    panel_->resizeSurface(len, contentHeight_);
    panel_->setViewport(std::min(len, kMaxPanelViewWidth), std::min(contentHeight_, kMaxPanelViewHeight), 0,
                        0);

    const std::vector<DialogItem*> all = items();
    auto first = std::find_if(all.begin(), all.end(), [](DialogItem* item) { return !item->passive; });
    if (first != all.end()) select(*first);

    Widget& root = rootOf(*this);
    // A dialog that is itself the root keeps its panel, and a later show can still hand it over.
    // After the handover the owning pointer is empty, so showing again only repaints.
    if (ownedHintPanel_ && &root != this) {
        ownedHintPanel_->x = kHintPanelX;
        ownedHintPanel_->y = 0;
        root.attach(std::move(ownedHintPanel_));
    }
    paintHints();
}

void Dialog::paintHints() {
    if (!hintPanel_) return;
    Widget& hint = *hintPanel_;
    hint.setGeometry(kHintPanelWidth, kHintPanelHeight, kHintPanelX, 0);
    hint.setViewport(kHintPanelWidth, kHintPanelHeight, 0, 0);
    fillRect(hint.surface, 0, 0, kHintPanelWidth, kHintPanelHeight, ' ', colourScheme.panel);
    int row = 1;
    for (std::size_t j = 0; j < hints_.size(); ++j) {
        row += putKeyHint(hint.surface, row, 1, kHintTextWidth, hints_[j].key, hints_[j].label,
                          hintKeyAttr(static_cast<int>(j)), hintLabelAttr()) +
               1;
    }
}

// Gathers the items afresh in child order, which is the order UP and DOWN follow; other children
// of the panel are skipped.
std::vector<DialogItem*> Dialog::items() const {
    std::vector<DialogItem*> all;
    for (const auto& child : panel_->children())
        if (auto* item = dynamic_cast<DialogItem*>(child.get())) all.push_back(item);
    return all;
}

// Null only deselects. Selecting the current item again still posts both messages to it.
void Dialog::select(DialogItem* item) {
    if (selected_) selected_->post(MessageType::Deselected);
    selected_ = item;
    if (item) item->post(MessageType::Selected);
}

void Dialog::selectAndReveal(DialogItem* item) {
    select(item);
    // Aims the view's origin half a view before the item, to bring it near the middle.
    if (item) panel_->scrollTo(item->x - panel_->viewWidth / 2, item->y - panel_->viewHeight / 2);
}

void Dialog::closeDialog(Message message) {
    // Focus on the dialog itself is the closed mark that onKey tests, so no further key acts while
    // the message is on its way.
    focusSelf();
    message.pushPointer<Dialog>(this);
    if (Widget* to = owner_ ? owner_ : parent()) to->post(std::move(message));
}

void Dialog::activate(DialogItem* item) {
    select(item);
    setFocus(item);
}

void Dialog::onKey(DisplayDevice& display) {
    // Closed: the result is on its way and the owner will destroy the dialog.
    if (focus() == this) return;
    // Tested before the focus check below, so the dialog can be hidden even while an item is
    // active.
    if (display.scancode() == key::Tilde) {
        visible = !visible;
        // The box's cells stay in the parent's surface until the parent paints over them.
        if (parent()) parent()->post(MessageType::Redraw);
    }
    panel_->onKey(display);
    // An active item keeps its keys: arrows, ESC, clicks and accelerators below count only while
    // choosing.
    if (focus()) return;
    if (selected_) selected_->onSelectedKey(display);

    const std::vector<DialogItem*> all = items();
    const int count = static_cast<int>(all.size());
    const auto at = std::find(all.begin(), all.end(), selected_);
    // Stays -1 when nothing is selected; UP then does nothing and DOWN searches from the first
    // item.
    const int n = at == all.end() ? -1 : static_cast<int>(at - all.begin());
    switch (display.scancode()) {
        case key::Esc:
            closeDialog();
            // Returning here matters: a click or accelerator handled below could move the focus to
            // an item and undo the closed mark.
            return;
        case key::Up:
            for (int i = n - 1; n > 0 && i >= 0; --i) {
                if (!all[static_cast<std::size_t>(i)]->passive) {
                    selectAndReveal(all[static_cast<std::size_t>(i)]);
                    break;
                }
            }
            break;
        case key::Down:
            // Skips passive items and doesn't wrap: with item 1 passive, DOWN goes from 0 to 2,
            // and at the last item it stays.
            for (int i = n + 1; n < count - 1 && i < count; ++i) {
                if (!all[static_cast<std::size_t>(i)]->passive) {
                    selectAndReveal(all[static_cast<std::size_t>(i)]);
                    break;
                }
            }
            break;
        case key::Enter:
        case key::EnterPad:
            if (selected_) {
                // The item becomes active now and reads keys from the next frame on.
                display.consumeKey();
                setFocus(selected_);
            }
            break;
        default:
            break;
    }
    pickWithMouse(display);
    pickByAccelerator(display);
}

void Dialog::pickWithMouse(DisplayDevice& display) {
    if (display.mouseClick() != 1) return;
    const CellPoint p = pointerInView(*panel_, display);
    // Rejected before scrolling is added, or a click outside the view could hit an item scrolled
    // out of sight.
    if (p.column < 0 || p.row < 0 || p.column >= panel_->viewWidth || p.row >= panel_->viewHeight) return;
    // Items are placed in content cells: view column 5 with the panel scrolled by 10 is column 15,
    // which hits an item at 12 that is 4 wide.
    const int cx = p.column + panel_->scrollX;
    const int cy = p.row + panel_->scrollY;
    for (DialogItem* item : items()) {
        if (item->passive) continue;
        if (cx >= item->x && cx < item->x + item->viewWidth && cy >= item->y &&
            cy < item->y + item->viewHeight)
            activate(item);
    }
}

void Dialog::pickByAccelerator(DisplayDevice& display) {
    const int typed = display.typedChar();
    const int code = display.scancode();
    DialogItem* hit = nullptr;
    for (DialogItem* item : items()) {
        // An accelerator may be a typed character or a scancode, and 0 means none. If several
        // items match, the last one wins.
        if (item->accelerator != 0 && (item->accelerator == typed || item->accelerator == code)) hit = item;
    }
    if (hit) activate(hit);
}

}  // namespace glimmor
