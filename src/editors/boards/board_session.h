#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

#include "editors/boards/brush_slots.h"
#include "editors/boards/clipboard.h"
#include "editors/boards/draw_mode.h"
#include "editors/boards/selection_mask.h"
#include "editors/boards/undo_history.h"

namespace glimmor {

class Board;
class ObjectType;
class World;
struct Tile;

// Where the cursor stands on one board; inside the board once the board is shown.
struct BoardCursor {
    int x = 0;
    int y = 0;
};

// What a session tells its editor after an operation changed it, so the widgets that show
// that part can redraw. Board changes are not told: the view redraws after every operation.
enum class SessionChange : std::uint8_t {
    Mode,
    Brushes,
    Colours,
};

// The key of a frame as the undo runs see it: whether it can continue a run of typed
// characters or of painted moves.
enum class KeyKind : std::uint8_t {
    None,       // no key this frame
    Arrow,      // a cursor key
    Character,  // a printable character (the space bar too)
    Other,      // any other key
};

// The editing state of the board editor, without a widget or a display: the board shown and
// each board's cursor, the draw mode, the brushes and colours, the selection, the clipboard
// and the paste index, and every board's undo history. Nothing it holds points into the
// world: boards are found by id when an operation runs, so a deleted or replaced board is
// simply not there. Every operation that changes the board ends in commit(), the one place
// that records undo steps.
class BoardSession {
public:
    explicit BoardSession(World& world);

    World& world() const { return world_; }
    // Told after the mode, the brushes or the colours changed.
    std::function<void(SessionChange)> onChange;

    // The board of boardId() or null (no board of that id, or one without tiles). A cursor
    // left outside by a board that shrank since goes back inside.
    Board* board();
    int boardId() const { return boardId_; }
    // The current board's cursor, made at (0, 0) when it has none.
    BoardCursor& cursor();
    Tile* tileUnderCursor();
    // Any id is taken; without a board of that id the session has none. The board's state
    // on arrival is a step, so its first edit can be undone.
    void switchBoard(int id);
    // After a load: no cursor, history, selection or paste of the old world's boards is
    // kept, and board 1 is current.
    void forgetWorld();

    DrawMode mode() const { return mode_; }
    void setMode(DrawMode mode);

    BrushSlots& brushes() { return brushes_; }
    const BrushSlots& brushes() const { return brushes_; }
    ChosenColours& colours() { return colours_; }
    const ChosenColours& colours() const { return colours_; }
    // The brush to place next (Draw2 and Draw3 move the slot on).
    const ObjectType& nextBrush();
    // The tile under the cursor into the brushes, or its colours into the chosen ones.
    void pickBrush(bool force);
    void pickColour();
    // Called after the colours were changed directly: the fixed brushes take the new colour.
    void coloursChanged();
    // Called after the brush slots were changed directly.
    void brushesChanged();

    // What the frame's input was, before its operations run; this is where runs end (see
    // commit). selectHeld is the modifier that draws a rectangle selection.
    void frameInput(KeyKind key, bool buttonHeld, bool selectHeld);

    // Steps along the digital line towards cursor + (dx, dy), stopping at the board's edge;
    // in the drawing modes each step paints. With the select modifier held in Idle the move
    // starts (or stretches) a rectangle selection.
    void move(int dx, int dy);
    // In the drawing modes (or always when forced) places the next brush at the cursor;
    // forced on a tile that already matches the brush, it blanks the tile instead.
    void plotAtCursor(bool force);
    // SPACE in Idle: the brush, or a blank tile where the brush already stands.
    void toggleAtCursor();
    // TAB in Idle: the drawing mode, painting the cursor's tile at once.
    void startDrawing(DrawMode drawMode);
    // The right button held in Idle: the next brush at the cursor.
    void paintAtCursor();
    // Text entry: a Solid tile of the character in the chosen colour, then one step on
    // (wrapping into the next row and back to the top).
    void typeCharacter(char c);
    // Text entry: one step back (wrapping), then the tile there is blanked.
    void backspace();

    void clearSelection();
    void floodSelect();
    void selectAlike();
    void fillSelection(bool random);
    void copySelection();

    // Paste: the newest block follows the cursor until stamped or dropped.
    void enterPaste();
    void olderBlock();
    void newerBlock();
    void dropPaste();
    void pasteBlock();
    // The block shown is flipped or turned, glyphs and objects with it, and stays so in
    // the clipboard.
    void turnBlock(Turn turn);
    // The block shown while pasting, or null.
    const ClipBlock* pastedBlock() const { return clipboard_.block(pasteIndex_); }
    int pasteIndex() const { return pasteIndex_; }

    void undo();
    void redo();
    // The current board's history becomes the one snapshot of the board now.
    void resetUndo();
    void clearBoard();
    // A change made outside these operations (a dialog, a library type placed) is a step.
    void edited();

    bool selecting() const { return selecting_; }
    bool maskFlag() const { return maskFlag_; }
    const SelectionMask& mask() const { return mask_; }
    const Clipboard& clipboard() const { return clipboard_; }
    // Null when the board has no history yet.
    const UndoHistory* history(int boardId) const;
    // The memory of every board's history.
    std::size_t historyBytes() const;

private:
    // The runs whose changes group into one step.
    enum class Run : std::uint8_t { None, Typing, Stroke };

    void commit(Run run);
    void endRun() { run_ = Run::None; }
    void changed(SessionChange change);
    void placeAtCursor(const ObjectType& brush);
    void markRectangle();

    World& world_;
    int boardId_ = 1;
    std::map<int, BoardCursor> cursors_;
    DrawMode mode_ = DrawMode::Idle;
    BrushSlots brushes_;
    ChosenColours colours_;
    bool selectHeld_ = false;
    bool selecting_ = false;
    int anchorX_ = 0;
    int anchorY_ = 0;
    bool maskFlag_ = false;
    SelectionMask mask_;
    Clipboard clipboard_;
    int pasteIndex_ = -1;
    std::map<int, UndoHistory> histories_;
    Run run_ = Run::None;
    int runBoardId_ = -1;
    bool runRecorded_ = false;
    bool buttonHeld_ = false;
};

}  // namespace glimmor
