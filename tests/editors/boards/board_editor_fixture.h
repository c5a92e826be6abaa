#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editors/boards/board_editor.h"
#include "editors/boards/board_session.h"
#include "editors/boards/board_view.h"
#include "editors/shell/world_editor_fixture.h"
#include "support/screen_driver.h"
#include "support/temp_dir.h"
#include "ui/framework/headless_screen.h"
#include "world/board.h"
#include "world/world.h"

namespace glimmor::testing_editors {

// The world editor on its board editor, with boards of any size added to the world
// and shown through the view as a switch would.
class BoardEditorTest : public WorldEditorTest {
protected:
    BoardEditor& editor() { return *dynamic_cast<BoardEditor*>(shell()->boardEditor()); }
    BoardView& view() { return editor().view(); }
    BoardSession& session() { return editor().session(); }
    BrushSlots& brushes() { return session().brushes(); }
    ChosenColours& colours() { return session().colours(); }
    Board& board() { return *view().currentBoard(); }
    const Tile& tile(int x, int y) { return *board().tileAt(x, y); }
    BoardCursor& at() { return session().cursor(); }

    // A new board of that size, in the world but not shown.
    Board& addBoard(int width, int height) {
        auto made = std::make_unique<Board>();
        made->setSize(width, height);
        return *world().addBoard(std::move(made), World::kAtEnd);
    }
    // A new board of that size, shown with its cursor at (x, y).
    Board& showNew(int width, int height, int x = 0, int y = 0) {
        Board& made = addBoard(width, height);
        show(made.id);
        at() = BoardCursor{x, y};
        return made;
    }
    void show(int id) {
        view().switchBoard(id);
        driver.untilIdle();
    }

    // A key read while the modifier is held.
    void with(int modifier, int scancode, int character = 0) {
        driver.hold(modifier);
        press(scancode, character);
        driver.release(modifier);
        driver.untilIdle();
    }
    void repeat(int times, int scancode) {
        for (int i = 0; i < times; ++i) press(scancode);
    }
    int steps() {
        const UndoHistory* history = session().history(session().boardId());
        return history ? history->count() : 0;
    }
};

// A program of its own on its board editor, for tables whose every case starts afresh: a
// board of one row, 20 tiles wide, is shown with the cursor at its first tile.
class BoardEditorRun {
public:
    BoardEditorRun() {
        app->post(Message(AppEditWorld));
        drv.untilIdle();
        auto made = std::make_unique<Board>();
        made->setSize(20, 1);
        board_ = app->world.addBoard(std::move(made), World::kAtEnd);
        editor().view().switchBoard(board_->id);
        drv.untilIdle();
    }

    BoardEditor& editor() {
        return *dynamic_cast<BoardEditor*>(dynamic_cast<WorldEditor&>(*app->currentScreen()).boardEditor());
    }
    BoardSession& session() { return editor().session(); }
    BrushSlots& brushes() { return session().brushes(); }
    ChosenColours& colours() { return session().colours(); }
    Board& board() { return *board_; }

    // The terrain of board column x.
    void setTile(int x, std::uint8_t kind, std::uint8_t glyph, std::uint8_t colour) {
        Tile& tile = *board_->tileAt(x, 0);
        tile.kind = kind;
        tile.glyph = glyph;
        tile.colour = colour;
    }
    void cursorTo(int x) { session().cursor() = BoardCursor{x, 0}; }
    // Picks board column x as the user does: the cursor there, then ENTER; on an object
    // ENTER opens its dialog, and closing it picks the tile.
    void pickAt(int x) {
        cursorTo(x);
        drv.enter();
        if (editor().focus()) drv.esc();
    }
    // patternCount lowered from 10 with '<'.
    void setPatternCount(int count) { drv.type(std::string(static_cast<std::size_t>(10 - count), '<')); }
    // The slot whose brush this is, or -1 (a recoloured copy is in no slot).
    int slotOf(const ObjectType& brush) {
        for (int i = 0; i < BrushSlots::kSlots; ++i)
            if (&brushes().slot(i) == &brush) return i;
        return -1;
    }

    testing_world::TempDir dir;
    testing_world::WorkingDirectory cwd{dir.path()};
    HeadlessScreen display;
    testing_ui::ScreenDriver drv{display};
    Application* app = display.root().attach(std::make_unique<Application>(display));

private:
    Board* board_ = nullptr;
};

}  // namespace glimmor::testing_editors
