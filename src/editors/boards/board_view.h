#pragma once

#include <map>

#include "editors/boards/clipboard.h"
#include "editors/boards/selection_mask.h"
#include "editors/boards/undo_history.h"
#include "ui/framework/blink.h"
#include "ui/framework/widget.h"

namespace glimmor {

class Board;
class BoardEditor;
class ObjectType;
struct Tile;

// Where the cursor stands on one board; inside the board once the board is shown.
struct BoardCursor {
    int x = 0;
    int y = 0;
};

// The left 60 x 25 cells of the board editor: one board of the world with its cursor,
// drawn one cell per tile. It keeps a cursor and an undo history for every board it has
// shown, by board id, so nothing it holds points into the world; turns the keys and the
// mouse into moves, placements, text, selections, clipboard and undo steps; and draws
// the selection highlight and the paste preview.
class BoardView : public Widget {
public:
    explicit BoardView(BoardEditor& editor);

    void onKey(DisplayDevice& display) override;
    // Every message draws the view.
    bool onMessage(DisplayDevice& display, Message& message) override;

    // The board of currentBoardId, or null. Sizes the surface to the board: small
    // boards stand centred in the 60 x 25 area, large ones scroll in a 60 x 25 viewport.
    Board* currentBoard();
    // The current board's cursor, made at (0, 0) when it has none.
    BoardCursor& cursor();
    Tile* tileUnderCursor();

    // Steps along the digital line towards cursor + (dx, dy), stopping at the board's
    // edge and plotting after every step; centre scrolls the cursor to the middle.
    void moveCursor(int dx, int dy, bool centre);
    // In the drawing modes (or always when forced) places the next brush at the cursor;
    // forced on a tile that already matches the brush, it blanks the tile instead.
    void plotAtCursor(bool force);
    // Any id is taken; without a board of that id the view shows none.
    void switchBoard(int id);

    // Selection, clipboard and undo on the current board.
    void markRectangle();
    void clearSelection();
    void floodSelect();
    void selectAlike();
    void fillSelection(bool random);
    void copySelection();
    void enterPaste();
    void pasteBlock();
    // Records the current board in its history when it differs from the step shown.
    void recordUndo();
    // The current board's history becomes the one snapshot of the board now.
    void resetUndo();
    void undo();
    void redo();
    void clearBoard();
    // Typed text is one step per run: the run ends with any other key or the mouse.
    void endTextRun();
    // After a load: no cursor, history, selection or paste of the old world's boards is
    // kept, and board 1 is shown.
    void forgetWorld();

    int currentBoardId() const { return currentBoardId_; }
    bool showName() const { return showName_; }
    bool selecting() const { return selecting_; }
    bool maskFlag() const { return maskFlag_; }
    const SelectionMask& mask() const { return mask_; }
    const Clipboard& clipboard() const { return clipboard_; }
    int pasteIndex() const { return pasteIndex_; }
    // Null when the board has no history yet.
    const UndoHistory* history(int boardId) const;

private:
    struct Pointer {
        int x = 0;
        int y = 0;
        bool onBoard = false;
    };

    Pointer pointer(DisplayDevice& display, const Board& board) const;
    const ObjectType& nextBrush();
    void placeAtCursor(const ObjectType& brush);
    // A rectangle selection starts at the cursor when it moves in Idle with Shift held.
    void beforeMove(int dx, int dy);
    bool idleKeys(DisplayDevice& display, const Pointer& at);
    bool textKeys(DisplayDevice& display);
    bool pasteKeys(DisplayDevice& display);
    void draw(DisplayDevice& display);
    void drawPastePreview(const BoardCursor& at);

    BoardEditor& editor_;
    Blink blink_;
    int currentBoardId_ = 1;
    bool paintFlag_ = false;
    bool showName_ = true;
    std::map<int, BoardCursor> cursors_;
    bool selecting_ = false;
    int anchorX_ = 0;
    int anchorY_ = 0;
    bool maskFlag_ = false;
    bool shiftHeld_ = false;
    SelectionMask mask_;
    Clipboard clipboard_;
    int pasteIndex_ = -1;
    std::map<int, UndoHistory> histories_;
    bool textRun_ = false;
};

}  // namespace glimmor
