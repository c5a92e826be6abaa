/*
 * Drives a dialog field that shows the name of the board whose id a bound int holds, and that
 * opens a "Select Board" list to change it. A test sets `bound`, opens a dialog around the field,
 * sends keys, then compares the bound int, the world's boards and the field's own cells with what
 * it expects. `bound` is shared between test and field, so a choice made in the list can be read
 * straight from it. It has to be set before the field is opened, as the field is drawn during that
 * call.
 */
#include "editors/boards/board_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor_fixture.h"
#include "editors/boards/board_list.h"
#include "ui/dialogs/dialog.h"
#include "ui/widgets/label.h"

namespace glimmor::testing_editors {
namespace {

// The board editor with a dialog of its own holding one board field over `bound`, as
// an object dialog holds a passage's destination.
class BoardFieldTest : public BoardEditorTest {
protected:
    // The raw pointers kept here own nothing: the field belongs to the dialog, and the dialog goes
    // to the editor on attach. Both stay usable until the dialog is destroyed.
    BoardField& openField(int backlinkDir, int currentBoardId) {
        auto dialog = std::make_unique<Dialog>("Passage");
        dialog->addItem(std::make_unique<Label>("Board"));
        field_ = dialog->addItem(
            std::make_unique<BoardField>(world(), 20, IntValue::bind(bound), backlinkDir, currentBoardId));
        dialog_ = editor().attach(std::move(dialog));
        dialog_->show();
        editor().setFocus(dialog_);
        // The cells are read straight after this call, so pending drawing has to be finished
        // first.
        driver.untilIdle();
        return *field_;
    }

    // The field's cells as text, and its attributes as letters: a fieldActive, i
    // fieldIdle, s fieldSeparatorActive.
    std::string shownText() const {
        // Reads row 0 of the field's own surface, not the screen, so the dialog's position does
        // not matter and trailing spaces are part of the result.
        std::string text;
        for (int column = 0; column < field_->surface.width(); ++column)
            text += static_cast<char>(field_->surface.get(column, 0).character);
        return text;
    }
    std::string shownLetters() const {
        std::string letters;
        const ColourScheme& c = colourScheme;
        for (int column = 0; column < field_->surface.width(); ++column) {
            const Attr attr = field_->surface.get(column, 0).attribute;
            letters += attr == c.fieldActive            ? 'a'
                       : attr == c.fieldIdle            ? 'i'
                       : attr == c.fieldSeparatorActive ? 's'
                                                        : '?';
        }
        return letters;
    }

    // The list of the open "Select Board", or null.
    BoardList* selectList() const {
        Dialog* select = field_->selectDialog();
        if (!select) return nullptr;
        // The cast also gives null when the dialog's focus is something other than a board list.
        return dynamic_cast<BoardList*>(select->focus());
    }

    int bound = -1;
    BoardField* field_ = nullptr;
    Dialog* dialog_ = nullptr;
};

TEST_F(BoardFieldTest, ShowsTheBoundBoardAndTheBackLinkMark) {
    Board& castle = addBoard(10, 10);
    castle.name = "Castle";
    Board& here = addBoard(10, 10);
    here.name = "Here";
    struct Case {
        const char* what;
        int bound;
        int backlinkDir;
        int castleSouth;
        int castleWest;
        std::string text;
    };
    // `here` is the newest board, so an id 40 above it belongs to none.
    const int gone = here.id + 40;
    // The mark depends on the bound board's exits: direction 1 looks at its south exit, 2 at its
    // west exit, and the mark shows if that exit holds `here.id`. The id 65536 + castle.id has the
    // same low 16 bits as castle's, so a lookup that cut ids to 16 bits would show "Castle".
    const std::vector<Case> cases = {
        {"no board", -1, BoardField::kNoBacklink, -1, -1, "(None)"},
        {"an id no board has", gone, BoardField::kNoBacklink, -1, -1, "(None)"},
        {"an id past 16 bits", 65536 + castle.id, BoardField::kNoBacklink, -1, -1, "(None)"},
        {"a destination", castle.id, BoardField::kNoBacklink, here.id, -1, "Castle"},
        {"no back-link", castle.id, 1, -1, -1, " Castle"},
        {"the wrong exit back", castle.id, 1, -1, here.id, " Castle"},
        {"south leads back", castle.id, 1, here.id, -1, "*Castle"},
        {"west leads back", castle.id, 2, -1, here.id, "*Castle"},
        {"none with a mark asked", -1, 1, here.id, -1, "(None)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        castle.exitSouth = c.castleSouth;
        castle.exitWest = c.castleWest;
        bound = c.bound;
        openField(c.backlinkDir, here.id);
        // The dialog's only item is selected: the field is highlighted.
        EXPECT_TRUE(field_->highlighted());
        std::string text = c.text + std::string(20 - c.text.size(), ' ');
        EXPECT_EQ(shownText(), text);
        // The mark's cell exists, blank or not, once a direction is asked for and the board is
        // found. "(None)" has no such cell and starts in column 0.
        const bool marked = c.backlinkDir != BoardField::kNoBacklink && c.text != "(None)";
        EXPECT_EQ(shownLetters(), (marked ? "s" : "a") + std::string(19, 'a'));
        // From here until the next `openField`, `field_` and `dialog_` point to destroyed objects.
        editor().destroyChild(dialog_);
        editor().setFocus(nullptr);
        driver.untilIdle();
    }
}

TEST_F(BoardFieldTest, SelectBoardSetsTheIdAndEscKeepsIt) {
    Board& first = *world().boards.at(0);
    Board& second = addBoard(10, 10);
    second.name = "Second";
    bound = first.id;
    openField(BoardField::kNoBacklink, first.id);
    enter();  // the dialog activates the field, which opens "Select Board"
    ASSERT_NE(selectList(), nullptr);
    EXPECT_EQ(field_->selectDialog()->title(), "Select Board");
    EXPECT_TRUE(driver.shows("Select Board"));
    // The bound board's row is selected.
    EXPECT_EQ(selectList()->selected(), 1);
    // Rows are "(None)", first, second, so one Down goes from row 1 to row 2.
    press(key::Down);
    EXPECT_EQ(selectList()->selectedId(), second.id);
    esc();
    EXPECT_EQ(field_->selectDialog(), nullptr);
    EXPECT_EQ(bound, first.id);
    EXPECT_EQ(dialog_->focus(), nullptr);

    // ESC left `bound` on the first board, so the list opens on row 1 again.
    enter();
    press(key::Down);
    enter();
    EXPECT_EQ(field_->selectDialog(), nullptr);
    EXPECT_EQ(bound, second.id);
    EXPECT_EQ(shownText().substr(0, 7), "Second ");
    // The field is no longer active: the dialog reads the keys again.
    EXPECT_EQ(dialog_->focus(), nullptr);

    // "(None)" sets no board.
    enter();
    // The second board is bound now, so the list opens on row 2 and two Ups reach row 0.
    press(key::Up);
    press(key::Up);
    enter();
    EXPECT_EQ(bound, -1);
    EXPECT_EQ(shownText().substr(0, 7), "(None) ");
}

// The bound board and the edited board differ here, which shows that the refusal goes by the
// edited id handed to the field, not by the bound one.
TEST_F(BoardFieldTest, SelectBoardKeepsTheEditedBoard) {
    Board& first = *world().boards.at(0);
    Board& other = addBoard(10, 10);
    const int third = addBoard(10, 10).id;
    bound = first.id;
    openField(BoardField::kNoBacklink, other.id);
    enter();
    ASSERT_NE(selectList(), nullptr);
    press(key::Down);
    ASSERT_EQ(selectList()->selectedId(), other.id);
    press(key::Del);
    EXPECT_EQ(selectList()->deleteDialog(), nullptr);
    EXPECT_TRUE(driver.shows("The board being edited cannot be deleted."));
    // Closes the notice; the count after it shows that nothing was deleted.
    enter();
    EXPECT_EQ(world().boards.count(), 3);
    press(key::Down);
    press(key::Del);
    ASSERT_NE(selectList()->deleteDialog(), nullptr);
    type("y");
    EXPECT_EQ(world().boards.count(), 2);
    EXPECT_EQ(world().boardById(third), nullptr);
    EXPECT_NE(world().boardById(other.id), nullptr);
}

}  // namespace
}  // namespace glimmor::testing_editors
