/*
 * Drives a list editor for named items through its dialog with simulated keys and clicks, then
 * compares the selection, the item order and the drawn rows. The fixture owns the items; open()
 * puts a TestList over them into a switch dialog, so a test fills the items first and opens
 * afterwards. Row 0 is the "(None)" entry, which makes an item's row one more than its index.
 * Inserting, deleting, loading and saving go through further dialogs, whose outcome shows in the
 * items or in the vectors TestList records.
 */
#include "ui/list_editor/named_list_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "support/screen_expect.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/ui_harness.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {
namespace {

using testing_ui::AttrLegend;
using testing_ui::expectRows;
using testing_ui::Harness;

struct Item {
    std::string name;
};

// The & marks the accelerator letter of a button and is not drawn: the tests press i for "&insert
// item" and s for "&save item", and look for "insert item" on the screen.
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

// The code the screen receives when Enter closes the dialog; Esc gives 1 instead, so the two ways
// out can be told apart.
constexpr int kEnterCode = 30;

// A concrete list over a plain list and table, which inserts like the world's lists
// do (after the selected row) and records what it was asked to load and save.
class TestList : public NamedItemList<Item> {
public:
    TestList(NamedList<Item>& items, std::string_view initial)
        : NamedItemList<Item>(kEnterCode, initial, kTexts, items) {}

    void openInsertDialog() override { openInsertPrompt("Item7"); }
    void openDeleteConfirm() override { openDeletePrompt(); }
    // Because row 0 is "(None)", the selected row number is also the index just behind the
    // selected item. With "a" on row 1 of a, b the new item gets index 1, between them; with
    // "(None)" selected it gets index 0 and goes first.
    void insertItem() override { items_.add(std::make_unique<Item>(Item{itemName_}), selected_); }
    void openLoadDialog() override { openLoadPrompt(); }
    void openSaveDialog() override { openSavePrompt(); }
    void loadItem(const std::string& fileName) override { loaded.push_back(fileName); }
    void saveItem() override { saved.push_back(itemName_); }

    std::vector<std::string> loaded;
    std::vector<std::string> saved;
};

class ListEditorTest : public ::testing::Test {
protected:
    // Appends in the given order. Tests that need two items of the same name add the second one
    // through appendLoaded instead.
    void fill(std::initializer_list<const char*> all) {
        for (const char* name : all) {
            items.add(std::make_unique<Item>(Item{name}));
        }
    }

    // Ownership of the list passes to the dialog and that of the dialog to the harness, so `list`
    // and `dialog` are plain observers. They are not reset when the dialog closes; another open()
    // overwrites them. Running until idle lets the first drawing finish before a test reads the
    // screen.
    void open(std::string_view initial = kNoItemName) {
        auto owned = std::make_unique<TestList>(items, initial);
        list = owned.get();
        dialog = h.open(makeSwitchDialog(std::move(owned)));
        list->activate();
        d.untilIdle();
    }

    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const Item& item : items) out.push_back(item.name);
        return out;
    }

    // Screen place of the list's row r, as far as the panel shows it.
    testing_ui::At listRow(int r) {
        // Adds the offsets of dialog, panel and list, then takes off what the panel has scrolled:
        // with scrollY at 10, row 12 lies two rows below the list's origin.
        ScrollView& panel = dialog->panel();
        return {dialog->x + panel.x + list->x, dialog->y + panel.y + list->y + r - panel.scrollY};
    }
    int panelWidth() { return dialog->panel().viewWidth; }

    // The list's rows from row `first` on, as the panel shows them: each name on a row
    // of the panel's width, in the colours the letters give: e an entry, s the selected
    // row, k nothing (the panel below the last row).
    void expectList(int first, const std::vector<std::string>& shownNames, const std::string& rowLetters,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        std::vector<std::string> text;
        std::vector<std::string> letters;
        const auto width = static_cast<std::size_t>(panelWidth());
        for (std::size_t i = 0; i < shownNames.size(); ++i) {
            const char letter = rowLetters.at(i);
            // Names must fit the panel's width, since the subtraction is unsigned. An entry is
            // padded with blanks because its row is painted to the full width, while the panel
            // below the list holds zero cells.
            const std::string fill(width - shownNames[i].size(), letter == 'k' ? '\0' : ' ');
            text.push_back(shownNames[i] + fill);
            letters.emplace_back(width, letter);
        }
        const AttrLegend legend = {{'e', colourScheme.listEntry}, {'s', colourScheme.listSelected}, {'k', 0}};
        expectRows(d, listRow(first), text, letters, legend, file, line);
    }

    // The harness must stay declared before `d`, which binds to its driver during construction.
    Harness h;
    testing_ui::ScreenDriver& d = h.driver;
    NamedList<Item> items;
    TestList* list = nullptr;
    Dialog* dialog = nullptr;
};

TEST_F(ListEditorTest, SwitchDialogShowsTitleHintsAndRows) {
    fill({"alpha", "beta"});
    open("beta");
    // "(None)" is row 0 and alpha row 1, which puts beta on row 2. The title bar checked next is
    // 44 cells wide: 14 for the indented title and 30 blanks.
    EXPECT_EQ(list->selected(), 2);
    // The whole row of the selection is highlighted; below the last row the panel is empty.
    expectRows(d, {dialog->x, dialog->y}, {"  Switch Items" + std::string(30, ' ')}, {std::string(44, 't')},
               {{'t', colourScheme.dialogTitle}});
    expectList(0, {"(None)", "alpha", "beta", ""}, "eesk");
    // The key hints fill 20 columns from column 60. No attribute letters are given here, so this
    // compares the text alone.
    expectRows(d, {60, 1}, {"  ESC  Cancel       ", "                    ", "  UP/DOWN           ",
                            " Select Item        ", "                    ", "  LEFT/RIGHT        ",
                            " Move Item          ", "                    ", "  INSERT            ",
                            " Insert Item        ", "                    ", "  DEL/BACKSPACE     ",
                            " Delete Item        ", "                    ", "  L/S               ",
                            " Load/Save Item     ", "                    ", "  ENTER  Done       ",
                            "                    ", "  TILDE             ", " Show/Hide Dialog   "});
}

// `start` and `expected` are rows and `items` leaves out "(None)", so two items give the rows 0 to
// 2.
struct MoveCase {
    const char* what;
    int items;
    int start;
    std::vector<int> keys;
    int expected;
};

TEST_F(ListEditorTest, RowKeysMoveAndClamp) {
    // A page is five rows here: 1 goes to 6 and 8 to 3. From 3 a page up would pass the top and
    // stops at 0, and from 0 with two items a page down stops at 2.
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
        for (int i = 0; i < c.items; ++i) items.add(std::make_unique<Item>(Item{"item" + std::to_string(i)}));
        // Removes the dialog of the previous case; in the first round the pointer is still null.
        h.screen->destroyChild(dialog);
        // Start row 8 asks for "item7", and row 0 has no item and is asked for by kNoItemName.
        open(c.start == 0 ? kNoItemName : "item" + std::to_string(c.start - 1));
        ASSERT_EQ(list->selected(), c.start);
        for (int k : c.keys) d.press(k);
        EXPECT_EQ(list->selected(), c.expected);
        const std::string name = c.expected == 0 ? "(None)" : "item" + std::to_string(c.expected - 1);
        EXPECT_EQ(list->selectedName(), name);
        expectList(c.expected, {name}, "s");
    }
}

// The selection follows the moved item and not the row: after one RIGHT, "a" has changed places
// with "b" and the selected row goes from 1 to 2.
TEST_F(ListEditorTest, RightAndLeftReorderKeepingTheItemSelected) {
    fill({"a", "b", "c"});
    open("a");
    d.press(key::Left);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c"})) << "LEFT on the first item does nothing";
    EXPECT_EQ(list->selected(), 1);
    d.press(key::Right);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list->selected(), 2);
    EXPECT_EQ(list->selectedName(), "a");
    // The first press brings "a" to the last place and the second has nowhere left to move it.
    d.press(key::Right).press(key::Right);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "c", "a"})) << "RIGHT on the last item does nothing";
    EXPECT_EQ(list->selected(), 3);
    expectList(0, {"(None)", "b", "c", "a"}, "eees");
    d.press(key::Left);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list->selectedName(), "a");
    expectList(0, {"(None)", "b", "a", "c"}, "eese");
    // Only the order changed: every name still finds its item.
    for (const Item& item : items) EXPECT_EQ(items.find(item.name), &item);
}

TEST_F(ListEditorTest, EmptyListShowsOnlyNoneAndIgnoresDeleteAndMoves) {
    open();
    expectList(0, {"(None)", ""}, "sk");  // no row below (None)
    for (int k : {key::Del, key::Backspace, key::Left, key::Right}) d.press(k);
    // DEL on "(None)" must not even open the question, as there is no item behind that row.
    EXPECT_EQ(list->deleteDialog(), nullptr);
    EXPECT_EQ(list->selected(), 0);
    d.enter();
    EXPECT_EQ(h.screen->codes, std::vector<int>{kEnterCode});
    // Confirming with nothing selected still closes with the Enter code and passes "(None)" as the
    // text.
    EXPECT_EQ(h.screen->texts, std::vector<std::string>{"(None)"});
}

TEST_F(ListEditorTest, EnterAndEscCloseTheHostDialog) {
    fill({"a", "b"});
    open("b");
    d.enter();
    EXPECT_EQ(h.screen->codes, std::vector<int>{kEnterCode});
    EXPECT_EQ(h.screen->texts, std::vector<std::string>{"b"});
    EXPECT_FALSE(h.screen->hasChild(dialog));

    // The screen collects codes across dialogs, so the Enter code has to go before Esc is checked
    // on its own.
    h.screen->codes.clear();
    open("a");
    d.esc();
    EXPECT_EQ(h.screen->codes, std::vector<int>{1});
}

TEST_F(ListEditorTest, IdenticalNamesAreBothHighlighted) {
    fill({"twin", "other"});
    items.appendLoaded(std::make_unique<Item>(Item{"twin"}));
    open("other");
    d.press(key::Up);
    EXPECT_EQ(list->selected(), 1);
    // The highlight goes by name: selected() is row 1, yet row 3 is drawn as selected too because
    // it holds the same name.
    expectList(0, {"(None)", "twin", "other", "twin"}, "eses");
}

TEST_F(ListEditorTest, InsertGoesAfterTheSelectedRow) {
    fill({"a", "b"});
    open("a");
    d.press(key::Insert);
    ASSERT_NE(list->insertDialog(), nullptr);
    EXPECT_EQ(list->itemName(), "Item7");
    for (const char* text : {"Insert Item", "Name Item7", "insert item", "Change field", "Modify selected"})
        EXPECT_TRUE(d.shows(text)) << text;
    // Keys go to the insert dialog now, not to the list.
    d.press(key::Down);
    EXPECT_EQ(list->selected(), 1);
    // The accelerator presses the insert button, whatever the DOWN before it did inside the
    // dialog.
    d.type("i");
    EXPECT_EQ(list->insertDialog(), nullptr);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "Item7", "b"}));
    // The new item is the selected one.
    EXPECT_EQ(list->selected(), 2);
    expectList(0, {"(None)", "a", "Item7", "b"}, "eese");
    // The list reads keys again.
    d.press(key::Down);
    EXPECT_EQ(list->selectedName(), "b");

    // A second insert with the same default name changes nothing, the selection neither.
    d.press(key::Up).press(key::Up).press(key::Insert).type("i");
    // Two UPs lead from "b" on row 3 to "a" on row 1. A successful insert would have moved the
    // selection on to row 2; the refused one leaves it.
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "Item7", "b"})) << "a name already present is refused";
    EXPECT_EQ(list->selectedName(), "a");
}

TEST_F(ListEditorTest, InsertTypedNameUnderNoneGoesFirst) {
    fill({"a"});
    open();
    d.press(key::Insert);
    d.enter();  // edit the name field
    d.press(key::End);
    // The default name "Item7" has five characters, and END puts the cursor behind the last of
    // them.
    for (int i = 0; i < 5; ++i) d.press(key::Backspace);
    d.type("new");
    d.enter();  // commit it
    d.press(key::Down);
    d.enter();  // the button
    EXPECT_EQ(order(), (std::vector<std::string>{"new", "a"}));
    EXPECT_EQ(list->selected(), 1);
    EXPECT_EQ(list->selectedName(), "new");
}

TEST_F(ListEditorTest, DeleteAsksAndRemovesFromListAndTable) {
    fill({"a", "b", "c"});
    open("c");
    d.press(key::Del);
    ASSERT_NE(list->deleteDialog(), nullptr);
    EXPECT_TRUE(d.shows("Delete Item?"));
    d.type("n");
    EXPECT_EQ(list->deleteDialog(), nullptr);
    EXPECT_EQ(order().size(), 3u);

    // BACKSPACE opens the same question as DEL. Removing "c" from row 3 leaves the rows 0 to 2, so
    // the selection drops to 2.
    d.press(key::Backspace).type("y");
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(items.find("c"), nullptr);
    EXPECT_EQ(list->selected(), 2) << "the selection is clamped to the shorter list";
    EXPECT_EQ(list->selectedName(), "b");
    expectList(0, {"(None)", "a", "b", ""}, "eesk");  // the row of c is empty now
}

TEST_F(ListEditorTest, DeletingTheFirstOfTwoNamesakesLeavesTheSecondFindable) {
    fill({"twin", "other"});
    // Keeps the address of the second record, since the name alone could not tell which of the two
    // survives.
    const Item* second = items.appendLoaded(std::make_unique<Item>(Item{"twin"}));
    open("twin");
    d.press(key::Del).type("y");
    EXPECT_EQ(order(), (std::vector<std::string>{"other", "twin"}));
    EXPECT_EQ(items.find("twin"), second) << "the name passes to the record that still holds it";
}

TEST_F(ListEditorTest, SaveDialogStartsWithTheSelectedNameAndLoadPassesTheChoice) {
    fill({"a", "b"});
    open("b");
    d.type("s");
    ASSERT_NE(list->saveDialog(), nullptr);
    EXPECT_EQ(list->itemName(), "b");
    EXPECT_TRUE(d.shows("Save Item"));
    d.type("s");  // the button's accelerator, not a second dialog
    EXPECT_EQ(list->saveDialog(), nullptr);
    EXPECT_EQ(list->saved, std::vector<std::string>{"b"});

    d.type("l");
    ASSERT_NE(list->loadDialog(), nullptr);
    EXPECT_TRUE(d.shows("ITEMS"));
    // The load pattern is a relative path, so this step relies on the working directory having no
    // matching file under resources.
    d.enter();  // no files: the empty choice loads nothing
    EXPECT_EQ(list->loadDialog(), nullptr);
    EXPECT_TRUE(list->loaded.empty());
    d.esc();
    // The single code 1 shows that neither the save nor the load dialog reported a code to the
    // screen.
    EXPECT_EQ(h.screen->codes, std::vector<int>{1});
}

TEST_F(ListEditorTest, PointerSelectsTheRowUnderIt) {
    fill({"a", "b", "c"});
    open();
    const testing_ui::At row = listRow(3);
    // Two columns into the row is an arbitrary spot; the row decides what is selected.
    d.click(row.column + 2, row.row);
    EXPECT_EQ(list->selected(), 3);
    EXPECT_EQ(list->selectedName(), "c");
    expectList(0, {"(None)", "a", "b", "c"}, "eees");
}

TEST_F(ListEditorTest, ManyItemsGrowTheListAndScrollToTheSelection) {
    for (int i = 0; i < 40; ++i) items.add(std::make_unique<Item>(Item{"n" + std::to_string(i)}));
    open("n30");
    // Forty items and "(None)" make 41 rows, and the panel's surface has to grow with the list.
    EXPECT_EQ(list->surface.height(), 41);
    EXPECT_EQ(dialog->panel().surface.height(), 41);
    // "n30" is on row 31, and the panel scrolls until that row is half a view below its top. A
    // view of 18 rows would start at 31 - 9 = 22, which shows "n21".
    const int top = 31 - dialog->panel().viewHeight / 2;
    EXPECT_EQ(dialog->panel().scrollY, top);
    expectList(top, {"n" + std::to_string(top - 1), "n" + std::to_string(top)}, "ee");
    expectList(31, {"n30", "n31"}, "se");
}

TEST_F(ListEditorTest, ClosingTheHostTakesAnOpenItemDialogAlong) {
    fill({"a"});
    open("a");
    d.press(key::Insert);
    Dialog* insert = list->insertDialog();
    ASSERT_NE(insert, nullptr);
    // The insert dialog hangs on the display's root and not on the host, so it does not go away
    // merely as the host's child.
    ASSERT_TRUE(h.display.root().hasChild(insert));
    h.screen->destroyChild(dialog);
    EXPECT_FALSE(h.display.root().hasChild(insert));
    d.untilIdle();
    EXPECT_FALSE(d.shows("Insert Item"));
}

}  // namespace
}  // namespace glimmor
