#include "ui/list_editor/named_list_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/ui_harness.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {
namespace {

using testing_ui::Harness;

struct Item {
    std::string name;
};

constexpr NamedListTexts kTexts{
    .switchTitle = "Switch Items",
    .selectHint = "Select Item",
    .moveHint = "Move Item",
    .insertHint = "Insert Item",
    .deleteHint = "Delete Item",
    .loadSaveHint = "Load/Save Item",
    .insertButton = "&insert item",
    .deleteQuestion = "Delete Item?",
    .loadTitle = "Load Item",
    .saveTitle = "Save Item",
    .saveButton = "&save item",
    .loadCaption = "ITEMS",
    .loadPattern = "resources/*.gitem",
};

constexpr int kEnterCode = 30;

// A concrete list over a plain list and table, which inserts like the world's lists
// do (after the selected row) and records what it was asked to load and save.
class TestList : public NamedItemList<Item> {
public:
    TestList(OwningList<Item>& items, NameTable<Item>& names, std::string_view initial)
        : NamedItemList<Item>(kEnterCode, initial, kTexts, &items, &names) {}

    void openInsertDialog() override { openInsertPrompt("Item7"); }
    void openDeleteConfirm() override { openDeletePrompt(); }
    void insertItem() override {
        if (names_->find(itemName_)) return;
        Item* item = items_->insertAt(selected_, std::make_unique<Item>(Item{itemName_}));
        names_->set(item->name, item);
    }
    void openLoadDialog() override { openLoadPrompt(); }
    void openSaveDialog() override { openSavePrompt(); }
    void loadItem(const std::string& fileName) override { loaded.push_back(fileName); }
    void saveItem() override { saved.push_back(itemName_); }

    std::vector<std::string> loaded;
    std::vector<std::string> saved;
};

class ListEditorTest : public ::testing::Test {
protected:
    void fill(std::initializer_list<const char*> all) {
        for (const char* name : all) {
            Item* item = items.append(std::make_unique<Item>(Item{name}));
            names.set(item->name, item);
        }
    }

    void open(std::string_view initial = kNoItemName) {
        auto owned = std::make_unique<TestList>(items, names, initial);
        list = owned.get();
        dialog = h.open(makeSwitchDialog(std::move(owned)));
        list->activate();
        h.frames(2);
    }

    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const Item& item : items) out.push_back(item.name);
        return out;
    }

    // Screen cell of the list's row r, column c (as far as the panel shows it).
    Cell shown(int r, int c = 0) {
        ScrollView& panel = dialog->panel();
        return h.display.cellAt(dialog->x + panel.x + list->x + c,
                                dialog->y + panel.y + list->y + r - panel.scrollY);
    }
    std::string shownText(int r, int length) {
        std::string out;
        for (int c = 0; c < length; ++c) out += static_cast<char>(shown(r, c).character);
        return out;
    }

    void press(int scancode, int character = 0) {
        h.display.pressKey(scancode, character);
        h.frames(1);
    }

    Harness h;
    OwningList<Item> items;
    NameTable<Item> names;
    TestList* list = nullptr;
    Dialog* dialog = nullptr;
};

TEST_F(ListEditorTest, SwitchDialogShowsTitleHintsAndRows) {
    fill({"alpha", "beta"});
    open("beta");
    EXPECT_EQ(list->selected(), 2);
    EXPECT_NE(h.display.screenText().find("Switch Items"), std::string::npos);
    EXPECT_EQ(shownText(0, 6), "(None)");
    EXPECT_EQ(shownText(1, 5), "alpha");
    EXPECT_EQ(shownText(2, 4), "beta");
    EXPECT_EQ(shown(1).attribute, colourScheme.listEntry);
    EXPECT_EQ(shown(2).attribute, colourScheme.listSelected);
    EXPECT_EQ(shown(2, 30).attribute, colourScheme.listSelected) << "the whole row is highlighted";
    const std::string screen = h.display.screenText();
    for (const char* hint : {" ESC ", "Cancel", " UP/DOWN ", "Select Item", " LEFT/RIGHT ", "Move Item",
                             " INSERT ", "Insert Item", " DEL/BACKSPACE ", "Delete Item", " L/S ",
                             "Load/Save Item", " ENTER ", "Done", " TILDE ", "Show/Hide Dialog"})
        EXPECT_NE(screen.find(hint), std::string::npos) << hint;
    EXPECT_LT(screen.find("Select Item"), screen.find("Move Item"));
    EXPECT_LT(screen.find("Delete Item"), screen.find("Load/Save Item"));
}

struct MoveCase {
    const char* what;
    int items;
    int start;
    std::vector<int> keys;
    int expected;
};

TEST_F(ListEditorTest, RowKeysMoveAndClamp) {
    const MoveCase cases[] = {
        {"down", 3, 0, {key::Down}, 1},
        {"down past the end", 2, 1, {key::Down, key::Down, key::Down}, 2},
        {"up past (None)", 2, 1, {key::Up, key::Up}, 0},
        {"page down from (None) is clamped", 2, 0, {key::PgDn}, 2},
        {"page down", 12, 1, {key::PgDn}, 6},
        {"page up", 12, 8, {key::PgUp}, 3},
        {"page up to (None)", 12, 3, {key::PgUp}, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        items.clear();
        names.reset();
        for (int i = 0; i < c.items; ++i) {
            Item* item = items.append(std::make_unique<Item>(Item{"item" + std::to_string(i)}));
            names.set(item->name, item);
        }
        h.screen->destroyChild(dialog);
        open(c.start == 0 ? kNoItemName : "item" + std::to_string(c.start - 1));
        ASSERT_EQ(list->selected(), c.start);
        for (int k : c.keys) press(k);
        h.frames(1);
        EXPECT_EQ(list->selected(), c.expected);
        const std::string name = c.expected == 0 ? "(None)" : "item" + std::to_string(c.expected - 1);
        EXPECT_EQ(list->selectedName(), name);
        EXPECT_EQ(shown(c.expected).attribute, colourScheme.listSelected);
    }
}

TEST_F(ListEditorTest, RightAndLeftReorderKeepingTheItemSelected) {
    fill({"a", "b", "c"});
    open("a");
    press(key::Left);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c"})) << "LEFT on the first item does nothing";
    EXPECT_EQ(list->selected(), 1);
    press(key::Right);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list->selected(), 2);
    EXPECT_EQ(list->selectedName(), "a");
    press(key::Right);
    press(key::Right);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "c", "a"})) << "RIGHT on the last item does nothing";
    EXPECT_EQ(list->selected(), 3);
    press(key::Left);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list->selectedName(), "a");
    EXPECT_EQ(shownText(2, 1), "a");
    EXPECT_EQ(shown(2).attribute, colourScheme.listSelected);
    // Only the order changed: every name still finds its item.
    for (const Item& item : items) EXPECT_EQ(names.find(item.name), &item);
}

TEST_F(ListEditorTest, EmptyListShowsOnlyNoneAndIgnoresDeleteAndMoves) {
    open();
    EXPECT_EQ(shownText(0, 6), "(None)");
    EXPECT_EQ(shown(0).attribute, colourScheme.listSelected);
    EXPECT_EQ(shown(1).attribute, 0) << "no row below (None)";
    for (int k : {key::Del, key::Backspace, key::Left, key::Right}) press(k);
    EXPECT_EQ(list->deleteDialog(), nullptr);
    EXPECT_EQ(list->selected(), 0);
    press(key::Enter, '\r');
    h.frames(1);
    EXPECT_EQ(h.screen->codes, std::vector<int>{kEnterCode});
    EXPECT_EQ(h.screen->texts, std::vector<std::string>{"(None)"});
}

TEST_F(ListEditorTest, EnterAndEscCloseTheHostDialog) {
    fill({"a", "b"});
    open("b");
    press(key::Enter, '\r');
    h.frames(1);
    EXPECT_EQ(h.screen->codes, std::vector<int>{kEnterCode});
    EXPECT_EQ(h.screen->texts, std::vector<std::string>{"b"});
    EXPECT_FALSE(h.screen->hasChild(dialog));

    h.screen->codes.clear();
    open("a");
    press(key::Esc, 27);
    h.frames(1);
    EXPECT_EQ(h.screen->codes, std::vector<int>{1});
}

TEST_F(ListEditorTest, IdenticalNamesAreBothHighlighted) {
    fill({"twin", "other"});
    items.append(std::make_unique<Item>(Item{"twin"}));
    open("other");
    press(key::Up);
    EXPECT_EQ(list->selected(), 1);
    EXPECT_EQ(shown(1).attribute, colourScheme.listSelected);
    EXPECT_EQ(shown(2).attribute, colourScheme.listEntry);
    EXPECT_EQ(shown(3).attribute, colourScheme.listSelected);
}

TEST_F(ListEditorTest, InsertGoesAfterTheSelectedRow) {
    fill({"a", "b"});
    open("a");
    press(key::Insert);
    ASSERT_NE(list->insertDialog(), nullptr);
    EXPECT_EQ(list->itemName(), "Item7");
    const std::string screen = h.display.screenText();
    for (const char* text :
         {"Insert Item", "Name", "Item7", "insert item", "Change field", "Modify selected"})
        EXPECT_NE(screen.find(text), std::string::npos) << text;
    // Keys go to the insert dialog now, not to the list.
    press(key::Down);
    EXPECT_EQ(list->selected(), 1);
    h.display.typeText("i");
    h.frames(3);
    EXPECT_EQ(list->insertDialog(), nullptr);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "Item7", "b"}));
    EXPECT_EQ(shownText(2, 5), "Item7");
    // The list reads keys again.
    press(key::Down);
    EXPECT_EQ(list->selectedName(), "Item7");

    // A second insert with the same default name changes nothing.
    press(key::Up);
    press(key::Up);
    press(key::Insert);
    h.display.typeText("i");
    h.frames(3);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "Item7", "b"})) << "a name already present is refused";
}

TEST_F(ListEditorTest, InsertTypedNameUnderNoneGoesFirst) {
    fill({"a"});
    open();
    press(key::Insert);
    press(key::Enter, '\r');  // edit the name field
    press(key::End);
    for (int i = 0; i < 5; ++i) press(key::Del);
    h.display.typeText("new");
    h.frames(3);
    press(key::Enter, '\r');  // commit it
    press(key::Down);
    press(key::Enter, '\r');  // the button
    h.frames(2);
    EXPECT_EQ(order(), (std::vector<std::string>{"new", "a"}));
    EXPECT_EQ(list->selected(), 0);
}

TEST_F(ListEditorTest, DeleteAsksAndRemovesFromListAndTable) {
    fill({"a", "b", "c"});
    open("c");
    press(key::Del);
    ASSERT_NE(list->deleteDialog(), nullptr);
    EXPECT_NE(h.display.screenText().find("Delete Item?"), std::string::npos);
    h.display.typeText("n");
    h.frames(3);
    EXPECT_EQ(list->deleteDialog(), nullptr);
    EXPECT_EQ(order().size(), 3u);

    press(key::Backspace);
    h.display.typeText("y");
    h.frames(3);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names.find("c"), nullptr);
    EXPECT_EQ(list->selected(), 2) << "the selection is clamped to the shorter list";
    EXPECT_EQ(list->selectedName(), "b");
    EXPECT_EQ(shown(2).attribute, colourScheme.listSelected);
    EXPECT_EQ(shown(3).attribute, 0) << "the row of c is empty now";
    EXPECT_EQ(shown(3).character, 0);
}

TEST_F(ListEditorTest, SaveDialogStartsWithTheSelectedNameAndLoadPassesTheChoice) {
    fill({"a", "b"});
    open("b");
    h.display.typeText("s");
    h.frames(2);
    ASSERT_NE(list->saveDialog(), nullptr);
    EXPECT_EQ(list->itemName(), "b");
    EXPECT_NE(h.display.screenText().find("Save Item"), std::string::npos);
    h.display.typeText("s");  // the button's accelerator, not a second dialog
    h.frames(3);
    EXPECT_EQ(list->saveDialog(), nullptr);
    EXPECT_EQ(list->saved, std::vector<std::string>{"b"});

    h.display.typeText("l");
    h.frames(2);
    ASSERT_NE(list->loadDialog(), nullptr);
    EXPECT_NE(h.display.screenText().find("ITEMS"), std::string::npos);
    press(key::Enter, '\r');  // no files: the empty choice loads nothing
    h.frames(3);
    EXPECT_EQ(list->loadDialog(), nullptr);
    EXPECT_TRUE(list->loaded.empty());
    press(key::Esc, 27);
    h.frames(1);
    EXPECT_EQ(h.screen->codes, std::vector<int>{1});
}

TEST_F(ListEditorTest, PointerSelectsTheRowUnderIt) {
    fill({"a", "b", "c"});
    open();
    ScrollView& panel = dialog->panel();
    h.display.pointAtCell(dialog->x + panel.x + 2, dialog->y + panel.y + 3);
    h.display.setButtons(1);
    h.frames(2);
    h.display.setButtons(0);
    EXPECT_EQ(list->selected(), 3);
    EXPECT_EQ(list->selectedName(), "c");
}

TEST_F(ListEditorTest, ManyItemsGrowTheListAndScrollToTheSelection) {
    for (int i = 0; i < 40; ++i) {
        Item* item = items.append(std::make_unique<Item>(Item{"n" + std::to_string(i)}));
        names.set(item->name, item);
    }
    open("n30");
    EXPECT_EQ(list->surface.height(), 41);
    EXPECT_EQ(dialog->panel().surface.height(), 41);
    EXPECT_EQ(dialog->panel().scrollY, 31 - dialog->panel().viewHeight / 2);
    EXPECT_EQ(shownText(31, 3), "n30");
}

TEST_F(ListEditorTest, ClosingTheHostTakesAnOpenItemDialogAlong) {
    fill({"a"});
    open("a");
    press(key::Insert);
    Dialog* insert = list->insertDialog();
    ASSERT_NE(insert, nullptr);
    ASSERT_TRUE(h.display.root().hasChild(insert));
    h.screen->destroyChild(dialog);
    EXPECT_FALSE(h.display.root().hasChild(insert));
    h.frames(2);
    EXPECT_EQ(h.display.screenText().find("Insert Item"), std::string::npos);
}

}  // namespace
}  // namespace glimmor
