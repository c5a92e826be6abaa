#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editors/boards/board_editor.h"
#include "editors/boards/board_view.h"
#include "editors/boards/brush_palette.h"
#include "editors/boards/colour_selector.h"
#include "editors/shell/world_editor_fixture.h"
#include "world/board.h"
#include "world/world.h"

namespace glimmor::testing_editors {

// The world editor on its board editor, with boards of any size added to the world
// and shown through the view as a switch would.
class BoardEditorTest : public WorldEditorTest {
protected:
    BoardEditor& editor() { return *dynamic_cast<BoardEditor*>(shell()->boardEditor()); }
    BoardView& view() { return editor().view(); }
    BrushPalette& brushes() { return editor().brushes(); }
    ColourSelector& colours() { return editor().colours(); }
    Board& board() { return *view().currentBoard(); }
    const Tile& tile(int x, int y) { return *board().tileAt(x, y); }
    BoardCursor& at() { return view().cursor(); }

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
        const UndoHistory* history = view().history(view().currentBoardId());
        return history ? history->count() : 0;
    }
};

}  // namespace glimmor::testing_editors
