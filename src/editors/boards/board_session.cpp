/*
 * Carries out edits on the shown board and keeps the editing state around them: a cursor and an
 * undo history per board, the draw mode, the selection mask, the clipboard position, colours and
 * brushes. An operation first calls board(), which yields null or a board with the cursor inside
 * it, then changes tiles, then calls commit to record the undo step. frameInput has to be told the
 * keys and buttons of a frame, because it decides where one undo step ends and the next begins.
 * Mode, brush and colour changes are reported through onChange.
 */
#include "editors/boards/board_session.h"

#include <algorithm>
#include <cstdlib>

#include "world/board.h"
#include "world/builtin_kinds.h"
#include "world/object_type.h"
#include "world/world.h"

namespace glimmor {

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

BoardSession::BoardSession(World& world) : world_(world) {
    cursors_[boardId_] = BoardCursor{};
    brushes_.rebuildFixed(colours_.chosen());
}

// Besides looking the board up, this pulls the cursor back inside it: x = 70 on a board 60 wide
// becomes 59. Methods that use cursor() as a tile position rely on having called this first.
Board* BoardSession::board() {
    if (boardId_ < 0 || boardId_ > 0xffff) return nullptr;
    Board* shown = world_.boardById(static_cast<std::uint16_t>(boardId_));
    // A board without tiles (only a damaged file could hold one) is taken as none.
    if (!shown || shown->width() <= 0 || shown->height() <= 0) return nullptr;
    BoardCursor& at = cursor();
    at.x = std::clamp(at.x, 0, shown->width() - 1);
    at.y = std::clamp(at.y, 0, shown->height() - 1);
    return shown;
}

BoardCursor& BoardSession::cursor() {
    return cursors_[boardId_];
}

Tile* BoardSession::tileUnderCursor() {
    Board* shown = board();
    return shown ? shown->tileAt(cursor().x, cursor().y) : nullptr;
}

// Uses find because indexing would create an empty history for a board that has none.
const UndoHistory* BoardSession::history(int boardId) const {
    const auto it = histories_.find(boardId);
    return it == histories_.end() ? nullptr : &it->second;
}

std::size_t BoardSession::historyBytes() const {
    std::size_t n = 0;
    for (const auto& [id, h] : histories_) n += h.bytes();
    return n;
}

void BoardSession::changed(SessionChange change) {
    if (onChange) onChange(change);
}

// The one place that records undo steps. An operation outside a run records a step when the
// board differs from the step shown. The changes of one run (a typing run, or a stroke: the
// moves painted from button down to button up, or a row of painted arrow moves) are one
// step: the first change of the run records it and every later one amends it. frameInput
// ends a run on any key or button change that cannot continue it, and so does every
// operation outside the run.
void BoardSession::commit(Run run) {
    Board* shown = board();
    if (!shown) return;
    UndoHistory& history = histories_[boardId_];
    // Typing "abc" records a step at 'a' and amends it at 'b' and 'c'. runRecorded_ covers a first
    // change that left the board as it was: no step was made, so amending would overwrite the step
    // from before the run.
    if (run != Run::None && run == run_ && runBoardId_ == boardId_ && runRecorded_) {
        history.amend(*shown);
        return;
    }
    run_ = run;
    runBoardId_ = boardId_;
    runRecorded_ = history.record(*shown);
}

void BoardSession::frameInput(KeyKind key, bool buttonHeld, bool selectHeld) {
    // Both press and release count as a change, so a stroke cannot join painting done before the
    // button went down or after it came up.
    if (buttonHeld != buttonHeld_) endRun();
    buttonHeld_ = buttonHeld;
    if (key == KeyKind::Other || (key == KeyKind::Arrow && run_ == Run::Typing) ||
        (key == KeyKind::Character && run_ == Run::Stroke))
        endRun();
    selectHeld_ = selectHeld;
    // Letting go of the select key ends the dragging of the rectangle, but the marked tiles stay
    // marked.
    if (!selectHeld) selecting_ = false;
}

void BoardSession::setMode(DrawMode newMode) {
    endRun();
    mode_ = newMode;
    changed(SessionChange::Mode);
}

const ObjectType& BoardSession::nextBrush() {
    const ObjectType& brush = brushes_.next(mode_, colours_);
    if (mode_ == DrawMode::Draw2 || mode_ == DrawMode::Draw3) changed(SessionChange::Brushes);
    return brush;
}

void BoardSession::pickBrush(bool force) {
    if (brushes_.pick(tileUnderCursor(), force)) changed(SessionChange::Brushes);
}

void BoardSession::pickColour() {
    const Tile* tile = tileUnderCursor();
    if (!tile) return;
    // The colour byte holds the foreground in its low four bits and the background above them: 30
    // gives foreground 14 and background 1.
    colours_.foreground = tile->colour % 16;
    colours_.background = tile->colour / 16;
    coloursChanged();
}

void BoardSession::coloursChanged() {
    // The fixed brushes are rebuilt before the listener is told, so that it finds them in the new
    // colours.
    brushes_.rebuildFixed(colours_.chosen());
    changed(SessionChange::Colours);
}

void BoardSession::brushesChanged() {
    changed(SessionChange::Brushes);
}

// Places the tile without recording an undo step; the callers commit once the whole operation is
// done.
void BoardSession::placeAtCursor(const ObjectType& brush) {
    Board* shown = board();
    if (!shown) return;
    const BoardCursor& at = cursor();
    if (Tile* tile = shown->tileAt(at.x, at.y)) shown->placeBrush(brush, *tile, at.x, at.y, false);
}

// Walks the cursor in a straight line tile by tile, so a fast mouse move paints without gaps. For
// dx = 5, dy = 2 the error starts at 2 and reaches 5 on the second and fourth steps, where y moves
// as well. The starting tile is not plotted, and the whole line is committed once.
void BoardSession::move(int dx, int dy) {
    Board* shown = board();
    if (!shown) return;
    BoardCursor& at = cursor();
    // The anchor is taken before the cursor moves, so the rectangle includes the tile where the
    // selection began. This happens only in Idle mode, on the first real move with the select key
    // held.
    if ((dx != 0 || dy != 0) && mode_ == DrawMode::Idle && selectHeld_ && !selecting_) {
        selecting_ = true;
        anchorX_ = at.x;
        anchorY_ = at.y;
    }
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    const int sx = sign(dx);
    const int sy = sign(dy);
    // The major axis steps every time, the minor one when the error term overflows.
    const bool alongX = ax >= ay;
    const int major = alongX ? ax : ay;
    const int minor = alongX ? ay : ax;
    int err = major / 2;
    for (int i = 0; i < major; ++i) {
        err += minor;
        int nx = at.x;
        int ny = at.y;
        if (err >= major) {
            err -= major;
            if (alongX)
                ny += sy;
            else
                nx += sx;
            // Off the board on the minor axis the walk ends with the cursor on the last tile
            // reached.
            if (!shown->tileAt(nx, ny)) break;
        }
        if (alongX)
            nx += sx;
        else
            ny += sy;
        // Off the board on the major axis the cursor may still slide along the edge by the minor
        // step, but that tile is not plotted.
        if (!shown->tileAt(nx, ny)) {
            // The minor step taken above stays.
            at.x = alongX ? at.x : nx;
            at.y = alongX ? ny : at.y;
            break;
        }
        // The position is stored first because plotAtCursor reads the cursor again.
        at.x = nx;
        at.y = ny;
        plotAtCursor(false);
    }
    if (selecting_) markRectangle();
    if (isDrawing(mode_)) commit(Run::Stroke);
}

void BoardSession::plotAtCursor(bool force) {
    Board* shown = board();
    if (!shown) return;
    if (!force && !isDrawing(mode_)) return;
    const ObjectType& brush = nextBrush();
    const BoardCursor& at = cursor();
    Tile* tile = shown->tileAt(at.x, at.y);
    if (!tile) return;
    // A forced plot on a tile that already matches the brush puts down an empty type instead,
    // which makes the toggle erase.
    if (force && brushMatchesTile(brush, *tile))
        shown->placeBrush(ObjectType{}, *tile, at.x, at.y, false);
    else
        shown->placeBrush(brush, *tile, at.x, at.y, false);
}

void BoardSession::toggleAtCursor() {
    plotAtCursor(true);
    commit(Run::None);
}

// The first tile is a step of its own; the moves that follow begin a new stroke.
void BoardSession::startDrawing(DrawMode drawMode) {
    setMode(drawMode);
    plotAtCursor(false);
    commit(Run::None);
}

void BoardSession::paintAtCursor() {
    if (!board()) return;
    placeAtCursor(nextBrush());
    commit(Run::Stroke);
}

void BoardSession::typeCharacter(char c) {
    Board* shown = board();
    if (!shown) return;
    const ObjectType letter("", kindByte(BuiltinKind::Solid), static_cast<std::uint8_t>(c),
                            colours_.chosen());
    placeAtCursor(letter);
    BoardCursor& at = cursor();
    // The cursor wraps to the next row and from the last row to the first: on a 60 by 25 board,
    // (59, 24) goes to (0, 0).
    if (++at.x >= shown->width()) {
        at.x = 0;
        if (++at.y >= shown->height()) at.y = 0;
    }
    commit(Run::Typing);
}

// Steps back before erasing, the reverse of typing, so it removes the character just typed. From
// (0, 0) it wraps to the last tile. Each call ends the typing run and is a separate undo step.
void BoardSession::backspace() {
    Board* shown = board();
    if (!shown) return;
    BoardCursor& at = cursor();
    if (--at.x < 0) {
        at.x = shown->width() - 1;
        if (--at.y < 0) at.y = shown->height() - 1;
    }
    placeAtCursor(ObjectType{});
    commit(Run::None);
}

// The run ends while boardId_ still names the old board. A cursor kept from an earlier visit is
// reused, but the mask is dropped because it marks tiles of the board being left. The final commit
// gives later edits a state to be undone to.
void BoardSession::switchBoard(int id) {
    endRun();
    boardId_ = id;
    cursors_.try_emplace(id);
    selecting_ = false;
    mask_.clear();
    maskFlag_ = false;
    commit(Run::None);
}

// The maps are emptied before the switch, which puts in a new cursor and history for board 1;
// clearing afterwards would lose them. The clipboard keeps its blocks.
void BoardSession::forgetWorld() {
    cursors_.clear();
    histories_.clear();
    pasteIndex_ = -1;
    switchBoard(1);
}

void BoardSession::markRectangle() {
    if (!board()) return;
    mask_.markRectangle(anchorX_, anchorY_, cursor().x, cursor().y);
    maskFlag_ = true;
}

void BoardSession::clearSelection() {
    mask_.clear();
    maskFlag_ = false;
}

void BoardSession::floodSelect() {
    Board* shown = board();
    if (!shown) return;
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function.
    glimmor::floodSelect(*shown, cursor().x, cursor().y, mask_);
    maskFlag_ = true;
}

void BoardSession::selectAlike() {
    Board* shown = board();
    if (!shown) return;
    glimmor::selectAlike(*shown, cursor().x, cursor().y, mask_);
    maskFlag_ = true;
}

// Without a selection the area around the cursor is flood selected first. A random fill borrows
// Draw3 so that nextBrush draws its brushes in that mode, and it ends in Idle whatever the mode
// was before. The whole fill is one undo step.
void BoardSession::fillSelection(bool random) {
    Board* shown = board();
    if (!shown) return;
    if (!maskFlag_) floodSelect();
    if (random) setMode(DrawMode::Draw3);
    fillMarked(*shown, mask_, [this]() -> const ObjectType& { return nextBrush(); });
    if (random) setMode(DrawMode::Idle);
    clearSelection();
    commit(Run::None);
}

void BoardSession::copySelection() {
    Board* shown = board();
    if (shown && clipboard_.copySelection(*shown, mask_)) clearSelection();
}

void BoardSession::enterPaste() {
    if (!board()) return;
    // The newest block has the highest index. An empty clipboard gives -1, which olderBlock and
    // newerBlock leave alone and pasteBlock treats as nothing to paste.
    pasteIndex_ = clipboard_.count() - 1;
    setMode(DrawMode::Paste);
}

void BoardSession::olderBlock() {
    if (pasteIndex_ > 0) --pasteIndex_;
}

void BoardSession::newerBlock() {
    if (pasteIndex_ < clipboard_.count() - 1) ++pasteIndex_;
}

void BoardSession::dropPaste() {
    pasteIndex_ = -1;
    setMode(DrawMode::Idle);
}

void BoardSession::pasteBlock() {
    Board* shown = board();
    if (!shown) return;
    if (clipboard_.block(pasteIndex_)) {
        clipboard_.paste(*shown, pasteIndex_, cursor().x, cursor().y);
        commit(Run::None);
    }
    // Paste mode ends even when there was no block to place.
    dropPaste();
}

void BoardSession::turnBlock(Turn turn) {
    ClipBlock* block = clipboard_.block(pasteIndex_);
    if (!block) return;
    // Built for the charset as it is now: the charset editor may have changed it.
    block->turn(turn, GlyphTurns(world_.charset));
}

void BoardSession::undo() {
    Board* shown = board();
    if (!shown) return;
    // Ending the run keeps the next typed or painted change from amending the step that undo has
    // just returned to.
    endRun();
    histories_[boardId_].undo(*shown);
}

void BoardSession::redo() {
    Board* shown = board();
    if (!shown) return;
    endRun();
    histories_[boardId_].redo(*shown);
}

void BoardSession::resetUndo() {
    endRun();
    if (Board* shown = board()) histories_[boardId_].reset(*shown);
}

void BoardSession::clearBoard() {
    Board* shown = board();
    if (!shown) return;
    glimmor::clearBoard(*shown);
    commit(Run::None);
}

// Lets code that changed the board by other means, such as a dialog, record that change as one
// step.
void BoardSession::edited() {
    commit(Run::None);
}

}  // namespace glimmor
