#include "editors/boards/board_view.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor.h"
#include "editors/boards/brush_palette.h"
#include "editors/boards/colour_selector.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"
#include "world/board.h"
#include "world/object_type.h"
#include "world/world.h"

namespace glimmor {
namespace {

constexpr int kAreaWidth = 60;
constexpr int kAreaHeight = 25;
constexpr std::uint8_t kWorldCharset = 1;
constexpr std::uint8_t kBackdropDot = 7;
constexpr std::uint8_t kHighlight = 0x88;
constexpr std::uint8_t kCursorGlyph = 197;      // ┼
constexpr std::uint8_t kTextCursorGlyph = 179;  // │
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlY = 25;
constexpr int kCtrlZ = 26;

int sign(int v) {
    return (v > 0) - (v < 0);
}

bool eitherDown(DisplayDevice& display, int a, int b) {
    return display.isKeyDown(a) || display.isKeyDown(b);
}

bool isEnter(int scancode) {
    return scancode == key::Enter || scancode == key::EnterPad;
}

// A clipboard cell that stamps nothing.
bool transparentCell(const ObjectType& cell) {
    return cell.kind == 0 && !cell.firstMember();
}

}  // namespace

BoardView::BoardView(BoardEditor& editor) : editor_(editor) {
    setGeometry(kAreaWidth, kAreaHeight, 0, 0);
    setViewport(kAreaWidth, kAreaHeight, 0, 0);
    surface.defaultCharset = kWorldCharset;
    cursors_[currentBoardId_] = BoardCursor{};
}

Board* BoardView::currentBoard() {
    if (currentBoardId_ < 0 || currentBoardId_ > 0xffff) return nullptr;
    Board* board = editor_.world().boardById(static_cast<std::uint16_t>(currentBoardId_));
    // A board without tiles (only a damaged file could hold one) is shown as none.
    if (!board || board->width() <= 0 || board->height() <= 0) return nullptr;
    const int w = board->width();
    const int h = board->height();
    if (surface.width() != w || surface.height() != h) {
        setGeometry(w, h, w >= kAreaWidth ? 0 : kAreaWidth / 2 - w / 2, h > kAreaHeight - 2 ? 0 : 12 - h / 2);
        surface.defaultCharset = kWorldCharset;
        setViewport(std::min(w, kAreaWidth), std::min(h, kAreaHeight), 0, 0);
    }
    // A cursor left outside by a board that shrank since goes back inside.
    BoardCursor& at = cursor();
    at.x = std::clamp(at.x, 0, w - 1);
    at.y = std::clamp(at.y, 0, h - 1);
    return board;
}

BoardCursor& BoardView::cursor() {
    return cursors_[currentBoardId_];
}

Tile* BoardView::tileUnderCursor() {
    Board* board = currentBoard();
    return board ? board->tileAt(cursor().x, cursor().y) : nullptr;
}

const UndoHistory* BoardView::history(int boardId) const {
    const auto it = histories_.find(boardId);
    return it == histories_.end() ? nullptr : &it->second;
}

const ObjectType& BoardView::nextBrush() {
    return editor_.brushes().nextBrush();
}

void BoardView::placeAtCursor(const ObjectType& brush) {
    Board* board = currentBoard();
    if (!board) return;
    const BoardCursor& at = cursor();
    if (Tile* tile = board->tileAt(at.x, at.y)) board->placeBrush(brush, *tile, at.x, at.y, false);
}

BoardView::Pointer BoardView::pointer(DisplayDevice& display, const Board& board) const {
    const CellPoint p = pointerInSurface(*this, display);
    return Pointer{p.column, p.row,
                   p.column >= 0 && p.row >= 0 && p.column < board.width() && p.row < board.height()};
}

void BoardView::beforeMove(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    if (editor_.mode == DrawMode::EnterText) endTextRun();
    if (editor_.mode != DrawMode::Idle || !shiftHeld_ || selecting_) return;
    selecting_ = true;
    anchorX_ = cursor().x;
    anchorY_ = cursor().y;
}

void BoardView::onKey(DisplayDevice& display) {
    bool changed = false;
    shiftHeld_ = eitherDown(display, key::LShift, key::RShift);
    if (Board* board = currentBoard()) {
        Pointer at = pointer(display, *board);
        const bool buttonHeld = display.isMouseButtonDown(kLeftButton | kRightButton);
        if (buttonHeld && at.onBoard) {
            const int dx = at.x - cursor().x;
            const int dy = at.y - cursor().y;
            beforeMove(dx, dy);
            moveCursor(dx, dy, false);
            changed = true;
        }
        const int scancode = display.scancode();
        if (scancode == key::Left || scancode == key::Right || scancode == key::Up || scancode == key::Down) {
            const int dx = scancode == key::Left ? -1 : scancode == key::Right ? 1 : 0;
            const int dy = scancode == key::Up ? -1 : scancode == key::Down ? 1 : 0;
            if (eitherDown(display, key::Alt, key::AltGr)) {
                beforeMove(dx * 10, dy * 5);
                moveCursor(dx * 10, dy * 5, true);
                changed = true;
            } else if (eitherDown(display, key::LControl, key::RControl)) {
                const int exit = scancode == key::Left    ? board->exitWest
                                 : scancode == key::Right ? board->exitEast
                                 : scancode == key::Up    ? board->exitNorth
                                                          : board->exitSouth;
                if (exit != -1) {
                    switchBoard(exit);
                    changed = true;
                }
            } else {
                beforeMove(dx, dy);
                moveCursor(dx, dy, true);
                changed = true;
            }
        }
        // A switch above may have left no board to work on, or another one.
        if (Board* shown = currentBoard()) {
            if (shown != board) at = pointer(display, *shown);
            switch (editor_.mode) {
                case DrawMode::Idle:
                    changed = idleKeys(display, at) || changed;
                    break;
                case DrawMode::Draw:
                case DrawMode::Draw2:
                case DrawMode::Draw3:
                    if (display.scancode() == key::Tab) {
                        editor_.setMode(DrawMode::Idle);
                        changed = true;
                    }
                    break;
                case DrawMode::EnterText:
                    changed = textKeys(display) || changed;
                    break;
                case DrawMode::Paste:
                    changed = pasteKeys(display) || changed;
                    break;
            }
        }
    }
    if (blink_.tick() || changed) {
        post(MessageType::Redraw);
        if (Widget* owner = parent()) owner->post(Message(ShowStatusLine));
    }
}

bool BoardView::idleKeys(DisplayDevice& display, const Pointer& at) {
    const int scancode = display.scancode();
    const int typed = display.typedChar();
    const int control = display.keyCode() & 0xff;
    const bool ctrl = eitherDown(display, key::LControl, key::RControl);
    bool changed = false;
    if (scancode == key::Space) {
        plotAtCursor(true);
        recordUndo();
        changed = true;
    }
    if (display.isMouseButtonDown(kRightButton) && at.onBoard) {
        paintFlag_ = true;
        placeAtCursor(nextBrush());
        changed = true;
    } else if (paintFlag_ && !display.isMouseButtonDown(kRightButton)) {
        paintFlag_ = false;
        recordUndo();
    }
    if (scancode == key::Tab) {
        const DrawMode mode = shiftHeld_ ? DrawMode::Draw2 : ctrl ? DrawMode::Draw3 : DrawMode::Draw;
        editor_.setMode(mode);
        plotAtCursor(false);
        recordUndo();
        return true;
    }
    if (scancode == key::F1 || scancode == key::F2 || scancode == key::F3 || scancode == key::F5) {
        editor_.openLibrarySelect(scancode == key::F5 ? 3 : scancode - key::F1);
        return changed;
    }
    if (scancode == key::F4) {
        editor_.setMode(DrawMode::EnterText);
        return true;
    }
    if (typed == 'x') {
        floodSelect();
        changed = true;
    } else if (typed == 'X') {
        selectAlike();
        changed = true;
    } else if (typed == 'f' || typed == 'F') {
        fillSelection(typed == 'F');
        changed = true;
    } else if (control == kCtrlC && typed == 0) {
        copySelection();
        changed = true;
    } else if (control == kCtrlV && typed == 0) {
        enterPaste();
        changed = true;
    }
    if (!shiftHeld_) selecting_ = false;
    if (scancode == key::Esc) {
        clearSelection();
        changed = true;
    }
    if (isEnter(scancode)) {
        if (shiftHeld_) {
            editor_.colours().pickColour(tileUnderCursor());
        } else if (ctrl) {
            display.consumeKey();
            if (const Tile* tile = tileUnderCursor()) editor_.openGlyphDialog(tile->object != nullptr);
        } else if (const Tile* tile = tileUnderCursor(); tile && tile->object) {
            display.consumeKey();
            editor_.openObjectProperties();
        } else {
            editor_.brushes().pickBrush(tileUnderCursor(), false);
        }
        changed = true;
    }
    if (control == kCtrlZ && typed == 0) {
        undo();
        changed = true;
    } else if (control == kCtrlY && typed == 0) {
        redo();
        changed = true;
    }
    return changed;
}

bool BoardView::textKeys(DisplayDevice& display) {
    Board* board = currentBoard();
    const int typed = display.typedChar();
    const int scancode = display.scancode();
    BoardCursor& at = cursor();
    if (typed >= 32 && typed <= 126) {
        ObjectType letter("", kindByte(BuiltinKind::Solid), static_cast<std::uint8_t>(typed),
                          editor_.colours().chosenColour());
        placeAtCursor(letter);
        textRun_ = true;
        if (++at.x >= board->width()) {
            at.x = 0;
            if (++at.y >= board->height()) at.y = 0;
        }
        scrollTo(at.x - viewWidth / 2, at.y - viewHeight / 2);
        return true;
    }
    // Any other key ends the run of typed text, so it is one step.
    if (display.keyCode() != 0) endTextRun();
    if (scancode == key::Backspace) {
        if (--at.x < 0) {
            at.x = board->width() - 1;
            if (--at.y < 0) at.y = board->height() - 1;
        }
        placeAtCursor(ObjectType{});
        recordUndo();
        scrollTo(at.x - viewWidth / 2, at.y - viewHeight / 2);
        return true;
    }
    if (scancode == key::F4 || isEnter(scancode) || scancode == key::Esc) {
        editor_.setMode(DrawMode::Idle);
        return true;
    }
    return false;
}

bool BoardView::pasteKeys(DisplayDevice& display) {
    switch (display.scancode()) {
        case key::PgUp:
            if (pasteIndex_ > 0) --pasteIndex_;
            return true;
        case key::PgDn:
            if (pasteIndex_ < clipboard_.count() - 1) ++pasteIndex_;
            return true;
        case key::Esc:
            pasteIndex_ = -1;
            editor_.setMode(DrawMode::Idle);
            return true;
        case key::Enter:
        case key::EnterPad:
            pasteBlock();
            return true;
        default:
            return false;
    }
}

void BoardView::moveCursor(int dx, int dy, bool centre) {
    Board* board = currentBoard();
    if (!board) return;
    BoardCursor& at = cursor();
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
            if (!board->tileAt(nx, ny)) break;
        }
        if (alongX)
            nx += sx;
        else
            ny += sy;
        if (!board->tileAt(nx, ny)) {
            // The minor step taken above stays.
            at.x = alongX ? at.x : nx;
            at.y = alongX ? ny : at.y;
            break;
        }
        at.x = nx;
        at.y = ny;
        plotAtCursor(false);
    }
    if (centre) scrollTo(at.x - viewWidth / 2, at.y - viewHeight / 2);
    if (selecting_) markRectangle();
    if (isDrawing(editor_.mode)) recordUndo();
}

void BoardView::plotAtCursor(bool force) {
    Board* board = currentBoard();
    if (!board) return;
    if (!force && !isDrawing(editor_.mode)) return;
    const ObjectType& brush = nextBrush();
    const BoardCursor& at = cursor();
    Tile* tile = board->tileAt(at.x, at.y);
    if (!tile) return;
    if (force && brushMatchesTile(brush, *tile))
        board->placeBrush(ObjectType{}, *tile, at.x, at.y, false);
    else
        board->placeBrush(brush, *tile, at.x, at.y, false);
}

void BoardView::switchBoard(int id) {
    endTextRun();
    currentBoardId_ = id;
    showName_ = true;
    blink_.restart();
    cursors_.try_emplace(id);
    selecting_ = false;
    mask_.clear();
    maskFlag_ = false;
    paintFlag_ = false;
    // Its state on arrival is a step, so the first edit here can be undone.
    recordUndo();
    post(MessageType::Redraw);
}

void BoardView::markRectangle() {
    if (!currentBoard()) return;
    mask_.markRectangle(anchorX_, anchorY_, cursor().x, cursor().y);
    maskFlag_ = true;
}

void BoardView::clearSelection() {
    mask_.clear();
    maskFlag_ = false;
}

void BoardView::floodSelect() {
    Board* board = currentBoard();
    if (!board) return;
    glimmor::floodSelect(*board, cursor().x, cursor().y, mask_);
    maskFlag_ = true;
}

void BoardView::selectAlike() {
    Board* board = currentBoard();
    if (!board) return;
    glimmor::selectAlike(*board, cursor().x, cursor().y, mask_);
    maskFlag_ = true;
}

void BoardView::fillSelection(bool random) {
    Board* board = currentBoard();
    if (!board) return;
    if (!maskFlag_) floodSelect();
    if (random) editor_.setMode(DrawMode::Draw3);
    fillMarked(*board, mask_, [this]() -> const ObjectType& { return nextBrush(); });
    if (random) editor_.setMode(DrawMode::Idle);
    clearSelection();
    recordUndo();
}

void BoardView::copySelection() {
    Board* board = currentBoard();
    if (board && clipboard_.copySelection(*board, mask_)) clearSelection();
}

void BoardView::enterPaste() {
    if (!currentBoard()) return;
    pasteIndex_ = clipboard_.count() - 1;
    editor_.setMode(DrawMode::Paste);
}

void BoardView::pasteBlock() {
    Board* board = currentBoard();
    if (!board) return;
    if (clipboard_.block(pasteIndex_)) {
        clipboard_.paste(*board, pasteIndex_, cursor().x, cursor().y);
        recordUndo();
    }
    pasteIndex_ = -1;
    editor_.setMode(DrawMode::Idle);
}

void BoardView::recordUndo() {
    if (Board* board = currentBoard()) histories_[currentBoardId_].record(*board);
}

void BoardView::resetUndo() {
    if (Board* board = currentBoard()) histories_[currentBoardId_].reset(*board);
}

void BoardView::undo() {
    Board* board = currentBoard();
    if (!board) return;
    endTextRun();
    histories_[currentBoardId_].undo(*board);
}

void BoardView::redo() {
    Board* board = currentBoard();
    if (!board) return;
    histories_[currentBoardId_].redo(*board);
}

void BoardView::clearBoard() {
    Board* board = currentBoard();
    if (!board) return;
    endTextRun();
    glimmor::clearBoard(*board);
    recordUndo();
    post(MessageType::Redraw);
}

void BoardView::endTextRun() {
    if (!textRun_) return;
    textRun_ = false;
    recordUndo();
}

void BoardView::forgetWorld() {
    textRun_ = false;
    cursors_.clear();
    histories_.clear();
    pasteIndex_ = -1;
    switchBoard(1);
}

bool BoardView::onMessage(DisplayDevice& display, Message&) {
    draw(display);
    return true;
}

void BoardView::draw(DisplayDevice& display) {
    const ColourScheme& c = colourScheme;
    if (Widget* owner = parent())
        fillRect(owner->surface, 0, 0, kAreaWidth, kAreaHeight, kBackdropDot, c.boardBackdrop);
    Board* board = currentBoard();
    if (board) {
        const int w = board->width();
        const auto tiles = board->tiles();
        std::vector<Cell>& cells = surface.cells();
        for (int row = 0; row < board->height(); ++row) {
            for (int column = 0; column < w; ++column) {
                const std::size_t i = static_cast<std::size_t>(column + row * w);
                const Appearance look = tileAppearance(tiles[i]);
                const std::uint8_t colour =
                    mask_.marked(column, row) ? look.colour ^ kHighlight : look.colour;
                cells[i] = Cell{look.glyph, colour, kWorldCharset};
            }
        }
        const BoardCursor& at = cursor();
        if (pasteIndex_ == -1) {
            if (blink_.firstHalf()) {
                const Appearance look = tileAppearance(*board->tileAt(at.x, at.y));
                putCell(surface, at.x, at.y, look.glyph, look.colour ^ kHighlight);
            } else {
                putCell(surface, at.x, at.y,
                        editor_.mode == DrawMode::EnterText ? kTextCursorGlyph : kCursorGlyph, c.boardCursor);
            }
        } else {
            drawPastePreview(at);
        }
    } else {
        fillRect(surface, 0, 0, surface.width(), surface.height(), kBackdropDot, c.boardBackdrop);
    }
    if (showName_ || !board) {
        const std::string name = board ? board->name : "(NONE)";
        putText(surface, scrollX + viewWidth / 2 - static_cast<int>(name.size()) / 2, scrollY, name,
                c.boardTitle);
        if (display.keyCode() != 0 || display.isMouseButtonDown(kLeftButton | kRightButton))
            showName_ = false;
    }
}

void BoardView::drawPastePreview(const BoardCursor& at) {
    const ClipBlock* block = clipboard_.block(pasteIndex_);
    if (!block) return;
    for (int r = 0; r < block->height(); ++r) {
        for (int col = 0; col < block->width(); ++col) {
            const ObjectType& cell = block->cell(col, r);
            if (transparentCell(cell)) continue;
            const GameObject* member = cell.firstMember();
            putCell(surface, at.x + col, at.y + r, member ? member->glyph : cell.glyph,
                    member ? member->colour : cell.colour);
        }
    }
}

}  // namespace glimmor
