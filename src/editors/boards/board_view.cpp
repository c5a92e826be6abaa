/*
 * Turns each frame's keys and mouse into operations on the editing session, and draws the
 * session's board with its cursor, selection and paste preview. Input runs in a fixed order: the
 * session hears of the frame, the pointer moves the cursor, the arrow keys do, and then the
 * handler of the current mode runs. A change or a tick of the blink posts a redraw, and drawing
 * reads its state afresh from the session. Both paths fetch the board through currentBoard(),
 * which keeps the surface at the board's size; the cell indexing in draw() depends on that.
 */
#include "editors/boards/board_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"
#include "world/board.h"
#include "world/object_type.h"

namespace glimmor {
namespace {

constexpr int kAreaWidth = 60;
constexpr int kAreaHeight = 25;
constexpr std::uint8_t kWorldCharset = 1;
constexpr std::uint8_t kBackdropDot = 7;
// XORed into a colour, so applying it twice gives the colour back: 0x1F becomes 0x97, and 0x97
// becomes 0x1F again.
constexpr std::uint8_t kHighlight = 0x88;
constexpr std::uint8_t kCursorGlyph = 197;      // ┼
constexpr std::uint8_t kTextCursorGlyph = 179;  // │
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
// Control codes are the letter's place in the alphabet, so C is 3 and Z is 26.
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlY = 25;
constexpr int kCtrlZ = 26;

// The letters that flip and turn the block being pasted.
struct TurnKey {
    char letter;
    Turn turn;
};
// Case matters: z and Z turn opposite ways, and the capitals X and Y are not in the table.
constexpr TurnKey kTurnKeys[] = {
    {'x', Turn::FlipAcross},
    {'y', Turn::FlipUpDown},
    {'z', Turn::Clockwise},
    {'Z', Turn::CounterClockwise},
};

bool eitherDown(DisplayDevice& display, int a, int b) {
    return display.isKeyDown(a) || display.isKeyDown(b);
}

bool isEnter(int scancode) {
    return scancode == key::Enter || scancode == key::EnterPad;
}

bool isArrow(int scancode) {
    return scancode == key::Left || scancode == key::Right || scancode == key::Up || scancode == key::Down;
}

// The range 32 to 126 is the one textKeys() types, so a key the session counts as a character is
// one that text entry writes.
KeyKind keyKind(DisplayDevice& display) {
    if (display.keyCode() == 0) return KeyKind::None;
    if (isArrow(display.scancode())) return KeyKind::Arrow;
    const int typed = display.typedChar();
    return typed >= 32 && typed <= 126 ? KeyKind::Character : KeyKind::Other;
}

}  // namespace

BoardView::BoardView(BoardSession& session, BoardViewRequests requests)
    : session_(session), requests_(std::move(requests)) {
    setGeometry(kAreaWidth, kAreaHeight, 0, 0);
    setViewport(kAreaWidth, kAreaHeight, 0, 0);
    surface.defaultCharset = kWorldCharset;
}

Board* BoardView::currentBoard() {
    Board* board = session_.board();
    if (!board) return nullptr;
    const int w = board->width();
    const int h = board->height();
    if (surface.width() != w || surface.height() != h) {
        // A 20 x 10 board goes to column 30 - 10 = 20 and row 12 - 5 = 7. From 60 columns or 24
        // rows on, the board starts at 0 on that axis.
        setGeometry(w, h, w >= kAreaWidth ? 0 : kAreaWidth / 2 - w / 2, h > kAreaHeight - 2 ? 0 : 12 - h / 2);
        surface.defaultCharset = kWorldCharset;
        setViewport(std::min(w, kAreaWidth), std::min(h, kAreaHeight), 0, 0);
    }
    return board;
}

void BoardView::scrollToCursor() {
    const BoardCursor& at = session_.cursor();
    // Half a viewport before the cursor puts it in the middle: with 60 columns shown and the
    // cursor at column 45, the scroll asked for is 15.
    scrollTo(at.x - viewWidth / 2, at.y - viewHeight / 2);
}

BoardView::Pointer BoardView::pointer(DisplayDevice& display, const Board& board) const {
    const CellPoint p = pointerInSurface(*this, display);
    // Only the shown part of the board takes the pointer: beside a large board's viewport
    // stand the sidebar's swatches and brushes, over tiles that are not shown.
    const CellPoint seen = pointerInView(*this, display);
    const bool shown = seen.column >= 0 && seen.row >= 0 && seen.column < viewWidth && seen.row < viewHeight;
    // The surface has one cell per tile, so its cell is also the tile's position. It is filled in
    // even when the pointer is elsewhere, so callers must check onBoard before using it.
    return Pointer{
        p.column, p.row,
        shown && p.column >= 0 && p.row >= 0 && p.column < board.width() && p.row < board.height()};
}

void BoardView::switchBoard(int id) {
    session_.switchBoard(id);
    arrive();
}

void BoardView::forgetWorld() {
    session_.forgetWorld();
    arrive();
}

void BoardView::arrive() {
    showName_ = true;
    blink_.restart();
    // The remembered cursor is shown, also when the board has the size of the one left.
    if (currentBoard()) scrollToCursor();
    post(MessageType::Redraw);
}

bool BoardView::moveKeys(DisplayDevice& display, const Board& board) {
    const int scancode = display.scancode();
    if (!isArrow(scancode)) return false;
    const int dx = scancode == key::Left ? -1 : scancode == key::Right ? 1 : 0;
    const int dy = scancode == key::Up ? -1 : scancode == key::Down ? 1 : 0;
    // Alt is tested before Ctrl, so with both held the cursor jumps and no exit is followed.
    if (eitherDown(display, key::Alt, key::AltGr)) {
        session_.move(dx * 10, dy * 5);
    } else if (eitherDown(display, key::LControl, key::RControl)) {
        const int exit = scancode == key::Left    ? board.exitWest
                         : scancode == key::Right ? board.exitEast
                         : scancode == key::Up    ? board.exitNorth
                                                  : board.exitSouth;
        // An exit of -1 means no board on that side, and the key then changes nothing. A real
        // switch scrolls in arrive(), so it returns before the scroll below.
        if (exit == -1) return false;
        switchBoard(exit);
        return true;
    } else {
        session_.move(dx, dy);
    }
    scrollToCursor();
    return true;
}

void BoardView::onKey(DisplayDevice& display) {
    bool changed = false;
    const bool buttonHeld = display.isMouseButtonDown(kLeftButton | kRightButton);
    // This has to come before any operation below, because the session ends its undo runs here;
    // called later, this frame's edits could join a run that should already be over.
    session_.frameInput(keyKind(display), buttonHeld, eitherDown(display, key::LShift, key::RShift));
    if (Board* board = currentBoard()) {
        Pointer at = pointer(display, *board);
        // The session moves by a distance, so the pointer's cell is taken relative to the cursor:
        // from (10, 4) to a pointer at (13, 4) is a move of (3, 0). In a drawing mode the tiles
        // passed on the way are painted too.
        if (buttonHeld && at.onBoard) {
            // The mouse moves the cursor along without scrolling.
            session_.move(at.x - session_.cursor().x, at.y - session_.cursor().y);
            changed = true;
        }
        // The call stands left of the || so that it runs even when the mouse has already changed
        // something; the mode handlers below are called the same way.
        changed = moveKeys(display, *board) || changed;
        // A switch above may have left no board to work on, or another one.
        if (Board* shown = currentBoard()) {
            if (shown != board) at = pointer(display, *shown);
            // The mode is read once per frame, so the Tab that starts drawing in idleKeys() is not
            // also taken as the Tab that ends it.
            switch (session_.mode()) {
                case DrawMode::Idle:
                    changed = idleKeys(display, at) || changed;
                    break;
                case DrawMode::Draw:
                case DrawMode::Draw2:
                case DrawMode::Draw3:
                    if (display.scancode() == key::Tab) {
                        session_.setMode(DrawMode::Idle);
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
    // The tick stands first so that it is called even when an edit already asks for a redraw.
    if (blink_.tick() || changed) {
        post(MessageType::Redraw);
        if (requests_.showStatus) requests_.showStatus();
    }
}

// Returns whether a redraw is needed. The checks are mostly independent, so holding the right
// button and pressing a command key both take effect in one frame; only Tab and the function keys
// return early.
bool BoardView::idleKeys(DisplayDevice& display, const Pointer& at) {
    const int scancode = display.scancode();
    const int typed = display.typedChar();
    // Compared with the control codes only when no character was typed, so a printable key cannot
    // be mistaken for Ctrl+C or its like.
    const int control = display.keyCode() & 0xff;
    const bool shift = eitherDown(display, key::LShift, key::RShift);
    const bool ctrl = eitherDown(display, key::LControl, key::RControl);
    bool changed = false;
    if (scancode == key::Space) {
        session_.toggleAtCursor();
        changed = true;
    }
    if (display.isMouseButtonDown(kRightButton) && at.onBoard) {
        session_.paintAtCursor();
        changed = true;
    }
    if (scancode == key::Tab) {
        session_.startDrawing(shift ? DrawMode::Draw2 : ctrl ? DrawMode::Draw3 : DrawMode::Draw);
        return true;
    }
    // F1 to F3 give libraries 0 to 2 by their distance from F1, which needs their scancodes to be
    // consecutive. F5 is set to 3 by hand. Asking for the dialog is no change in itself, so the
    // result only reports what happened above.
    if (scancode == key::F1 || scancode == key::F2 || scancode == key::F3 || scancode == key::F5) {
        if (requests_.openLibrarySelect)
            requests_.openLibrarySelect(scancode == key::F5 ? 3 : scancode - key::F1);
        return changed;
    }
    if (scancode == key::F4) {
        session_.setMode(DrawMode::EnterText);
        return true;
    }
    if (typed == 'x') {
        session_.floodSelect();
        changed = true;
    } else if (typed == 'X') {
        session_.selectAlike();
        changed = true;
    } else if (typed == 'f' || typed == 'F') {
        session_.fillSelection(typed == 'F');
        changed = true;
    } else if (control == kCtrlC && typed == 0) {
        session_.copySelection();
        changed = true;
    } else if (control == kCtrlV && typed == 0) {
        session_.enterPaste();
        changed = true;
    }
    if (scancode == key::Esc) {
        session_.clearSelection();
        changed = true;
    }
    if (isEnter(scancode)) {
        const Tile* tile = session_.tileUnderCursor();
        // Shift is tested first and Ctrl second, so either one overrides the object test: a plain
        // Enter opens the properties on an object and picks the brush anywhere else.
        if (shift) {
            session_.pickColour();
        } else if (ctrl) {
            // The key is consumed before the dialog is asked for, so this Enter is not still
            // pending when the dialog opens.
            display.consumeKey();
            if (tile && requests_.openGlyphDialog) requests_.openGlyphDialog(tile->object != nullptr);
        } else if (tile && tile->object) {
            display.consumeKey();
            if (requests_.openObjectProperties) requests_.openObjectProperties();
        } else {
            session_.pickBrush(false);
        }
        changed = true;
    }
    if (control == kCtrlZ && typed == 0) {
        session_.undo();
        changed = true;
    } else if (control == kCtrlY && typed == 0) {
        session_.redo();
        changed = true;
    }
    return changed;
}

bool BoardView::textKeys(DisplayDevice& display) {
    const int typed = display.typedChar();
    const int scancode = display.scancode();
    // Printable characters are taken first, so letters that are commands in Idle, such as x and f,
    // are simply typed here.
    if (typed >= 32 && typed <= 126) {
        session_.typeCharacter(static_cast<char>(typed));
        scrollToCursor();
        return true;
    }
    if (scancode == key::Backspace) {
        session_.backspace();
        scrollToCursor();
        return true;
    }
    if (scancode == key::F4 || isEnter(scancode) || scancode == key::Esc) {
        session_.setMode(DrawMode::Idle);
        return true;
    }
    return false;
}

bool BoardView::pasteKeys(DisplayDevice& display) {
    // The letters are tried before the scancodes. The arrow keys are not handled here: moveKeys()
    // has already moved the cursor, and the block with it.
    for (const auto& [letter, turn] : kTurnKeys) {
        if (display.typedChar() != letter) continue;
        session_.turnBlock(turn);
        return true;
    }
    switch (display.scancode()) {
        case key::PgUp:
            session_.olderBlock();
            return true;
        case key::PgDn:
            session_.newerBlock();
            return true;
        case key::Esc:
            session_.dropPaste();
            return true;
        case key::Enter:
        case key::EnterPad:
            session_.pasteBlock();
            return true;
        default:
            return false;
    }
}

bool BoardView::onMessage(DisplayDevice& display, Message&) {
    draw(display);
    return true;
}

void BoardView::draw(DisplayDevice& display) {
    const ColourScheme& c = colourScheme;
    // The backdrop goes on the parent's surface because a small board's own surface does not reach
    // the margins around it.
    if (Widget* owner = parent())
        fillRect(owner->surface, 0, 0, kAreaWidth, kAreaHeight, kBackdropDot, c.boardBackdrop);
    Board* board = currentBoard();
    if (board) {
        const int w = board->width();
        const auto tiles = board->tiles();
        const SelectionMask& mask = session_.mask();
        std::vector<Cell>& cells = surface.cells();
        for (int row = 0; row < board->height(); ++row) {
            for (int column = 0; column < w; ++column) {
                // Cells are written by index, row after row, so the surface must be exactly w
                // wide: on a board 40 wide, column 3 of row 2 is cell 83.
                const std::size_t i = static_cast<std::size_t>(column + row * w);
                const Appearance look = tileAppearance(tiles[i]);
                const std::uint8_t colour = mask.marked(column, row) ? look.colour ^ kHighlight : look.colour;
                cells[i] = Cell{look.glyph, colour, kWorldCharset};
            }
        }
        const BoardCursor& at = session_.cursor();
        // An index of -1 means nothing is being pasted; otherwise the preview takes the place of
        // the cursor.
        if (session_.pasteIndex() == -1) {
            if (blink_.firstHalf()) {
                // The look is taken from the tile again, not from the cell just written: on a
                // marked tile that cell is already highlighted, and a second XOR would cancel it.
                const Appearance look = tileAppearance(*board->tileAt(at.x, at.y));
                putCell(surface, at.x, at.y, look.glyph, look.colour ^ kHighlight);
            } else {
                putCell(surface, at.x, at.y,
                        session_.mode() == DrawMode::EnterText ? kTextCursorGlyph : kCursorGlyph,
                        c.boardCursor);
            }
        } else {
            drawPastePreview(at);
        }
    } else {
        fillRect(surface, 0, 0, surface.width(), surface.height(), kBackdropDot, c.boardBackdrop);
    }
    if (showName_ || !board) {
        const std::string name = board ? board->name : "(NONE)";
        // Surface positions include the scroll, so it is added to keep the name centred in view:
        // scrolled to 20 with 60 columns shown, a name of 10 letters starts at 20 + 30 - 5 = 45.
        putText(surface, scrollX + viewWidth / 2 - static_cast<int>(name.size()) / 2, scrollY, name,
                c.boardTitle);
        // Tested after the name is drawn, so the name is still in this picture and goes with the
        // next one. Without a board the text stays whatever is pressed.
        if (display.keyCode() != 0 || display.isMouseButtonDown(kLeftButton | kRightButton))
            showName_ = false;
    }
}

void BoardView::drawPastePreview(const BoardCursor& at) {
    const ClipBlock* block = session_.pastedBlock();
    if (!block) return;
    for (int r = 0; r < block->height(); ++r) {
        for (int col = 0; col < block->width(); ++col) {
            const ObjectType& cell = block->cell(col, r);
            // Transparent cells are skipped so that the board shows through, as a preview of what
            // lies beneath them.
            if (isTransparent(cell)) continue;
            // An object's first member gives the look where there is one; the type's own glyph and
            // colour are the fallback.
            const GameObject* member = cell.firstMember();
            putCell(surface, at.x + col, at.y + r, member ? member->glyph : cell.glyph,
                    member ? member->colour : cell.colour);
        }
    }
}

}  // namespace glimmor
