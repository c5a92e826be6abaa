/*
 * Runs the board editing screen: a board view on the left, a sidebar of key hints on the right,
 * and the dialogs opened from both. The view, brush palette and colour selector share one session;
 * changes to it come back through sessionChanged, which redraws the affected parts. A key goes to
 * those three children first, then to the sidebar commands, then to the shell. Dialogs report by
 * message, and onMessage closes the slot concerned before it applies the result or opens a
 * follow-up dialog.
 */
#include "editors/boards/board_editor.h"

#include <array>
#include <memory>
#include <string>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/boards/board_view.h"
#include "editors/boards/brush_palette.h"
#include "editors/boards/colour_selector.h"
#include "editors/editor_context.h"
#include "ui/framework/drawing.h"
#include "world/board.h"

namespace glimmor {
namespace {

// The board area takes columns 0 to 59 and the sidebar starts here.
constexpr int kPanelX = 60;
constexpr int kSeparatorX = 62;
// These two rows are named because drawModeLabels finds their hints again through menuRow; the
// table and the lookup must use the same number.
constexpr int kEnterTextRow = 12;
constexpr int kDrawRow = 16;
constexpr std::uint8_t kBackdropDot = 7;

// The editor's own dialogs, opened by Alt+letter in every mode and by the letter alone
// in Idle; w, n, l, s and q go to the shell as the top-bar commands.
enum class MenuAction { None, SwitchBoards, BoardInfo, ClearBoard };

// The sidebar below the top-bar legend; a row without a key is a separator. The
// brush palette and the colour selector take the keys of the rows without an action.
constexpr std::array<PanelCommand<MenuAction>, 16> kMenu{{
    {{5, kSeparatorX, nullptr, nullptr, false, false}},
    {{6, 61, " B ", "Switch Boards", false, false}, key::B, 'b', MenuAction::SwitchBoards},
    {{7, 61, " I ", "Info", true, false}, key::I, 'i', MenuAction::BoardInfo},
    {{7, 70, " Z ", "Clear", false, false}, key::Z, 'z', MenuAction::ClearBoard},
    {{8, kSeparatorX, nullptr, nullptr, false, false}},
    {{9, 61, " F1 ", "Item", false, false}},
    {{10, 61, " F2 ", "Creature", true, false}},
    {{11, 61, " F3 ", "Terrain", false, false}},
    {{kEnterTextRow, 61, " F4 ", "Enter Text", true, false}},
    {{13, 61, " F5 ", "Library", false, true}},
    {{14, 61, " F6 ", "Debug", true, false}},
    {{15, kSeparatorX, nullptr, nullptr, false, false}},
    {{kDrawRow, 61, "   TAB   ", "Draw", false, false}},
    {{17, 61, "    P    ", "Pattern", true, false}},
    {{18, 61, "    C    ", "Color", false, false}},
    {{19, 61, " Shift+C ", "BG Color", true, false}},
}};

// While a block is being pasted its keys stand in place of the library rows.
constexpr int kLibraryRows[] = {9, 10, 11, kEnterTextRow, 13, 14};
// Each row here must also be in kLibraryRows, since drawModeLabels visits no other rows when it
// looks for paste hints.
constexpr std::array<PanelHint, 6> kPasteKeys{{
    {9, 61, " PGUP/PGDN ", "Block", false, false},
    {10, 61, " x ", "Flip across", true, false},
    {11, 61, " y ", "Flip up/down", false, false},
    {kEnterTextRow, 61, " z/Z ", "Turn", true, false},
    {13, 61, " ENTER ", "Stamp", false, false},
    {14, 61, " ESC ", "Drop", true, false},
}};

// The first hint on the row (both rows with mode labels have one).
const PanelHint& menuRow(int row) {
    // Separators have a null key and are passed over. On a row with two commands the left one
    // wins: row 7 answers Info, not Clear.
    for (const PanelCommand<MenuAction>& command : kMenu)
        if (command.hint.row == row && command.hint.key) return command.hint;
    // Reached when no hint is on the row. The front entry is a separator with null texts, so
    // callers must ask for a row that has a hint.
    return kMenu.front().hint;
}

}  // namespace

BoardEditor::BoardEditor(DisplayDevice& display, EditorContext& context)
    : EditorBase(display, context, "EDITOR : BOARDS", CommandKeys::AltOrLetter), session_(context.world) {
    // attach takes over each child, and the members keep what it returns so that keys and redraws
    // can be sent to the child later.
    colours_ = attach(std::make_unique<ColourSelector>(session_));
    brushes_ = attach(std::make_unique<BrushPalette>(session_));
    view_ = attach(std::make_unique<BoardView>(
        session_, BoardViewRequests{
                      .openLibrarySelect = [this](int library) { openLibrarySelect(library); },
                      .openObjectProperties = [this] { openObjectProperties(); },
                      .openGlyphDialog = [this](bool objectVariant) { openGlyphDialog(objectVariant); },
                      .showStatus = [this] { post(Message(ShowStatusLine)); },
                  }));
    // Set after the children are attached, because the handler posts to colours_ and brushes_.
    session_.onChange = [this](SessionChange change) { sessionChanged(change); };
    session_.resetUndo();
}

BoardEditor::~BoardEditor() = default;

World& BoardEditor::world() const {
    return context_.world;
}

// Dialogs may refer to things in the old world, so they are closed directly, without the edited
// and pickBrush calls that closeDialog would make on the session.
void BoardEditor::worldReplaced() {
    for (DialogSlot<Dialog>* slot :
         {&librarySelect_, &objectDialog_, &glyphDialog_, &codeDialog_, &boardInfo_, &switchBoards_})
        slot->close();
    // Closed apart from the loop because this slot has a different type from the Dialog slots
    // listed there.
    clearConfirm_.close();
    view_->forgetWorld();
}

void BoardEditor::sessionChanged(SessionChange change) {
    switch (change) {
        case SessionChange::Mode:
            drawModeLabels();
            break;
        case SessionChange::Colours:
            // The brush palette is redrawn as well as the selector when the colours change,
            // whereas a brush change leaves the selector alone.
            colours_->post(MessageType::Redraw);
            brushes_->post(MessageType::Redraw);
            break;
        case SessionChange::Brushes:
            brushes_->post(MessageType::Redraw);
            break;
    }
}

// All three children see the key before any command is looked up, so the order of these calls
// decides who gets a key first.
void BoardEditor::editorKey(DisplayDevice& display) {
    colours_->onKey(display);
    brushes_->onKey(display);
    view_->onKey(display);
    // The view may have opened a dialog, which has the keys from now on.
    if (dialogHasKeys()) return;
    // Read after the children have had the key, so a mode change they made with it already counts
    // here.
    const bool idle = session_.mode() == DrawMode::Idle;
    switch (takePanelCommand(display, kMenu, true, idle)) {
        case MenuAction::SwitchBoards:
            return openSwitchBoards();
        case MenuAction::BoardInfo:
            return openBoardInfo();
        case MenuAction::ClearBoard:
            return openClearConfirm();
        case MenuAction::None:
            break;
    }
    // Plain letters go to the shell only in Idle. In EnterText, for example, a typed q must not
    // act as the top-bar command.
    if (!forwardAltCommand(display) && idle) forwardLetterCommand(display);
}

void BoardEditor::openClearConfirm() {
    // Nothing is cleared yet: the board changes when ClearBoardConfirmed arrives in onMessage.
    clearConfirm_.open(std::make_unique<ConfirmDialog>("Clear Board?", ClearBoardConfirmed, 0));
}

void BoardEditor::closeDialog(const Dialog* dialog) {
    // The slots are tried in turn, and the first that answers true ends the search. Dismissed and
    // cancelled dialogs both come this way, so either outcome marks the session as edited and
    // picks the brush again.
    if (objectDialog_.close(dialog) || glyphDialog_.close(dialog)) {
        session_.edited();
        session_.pickBrush(false);
        view_->post(MessageType::Redraw);
    } else if (codeDialog_.close(dialog)) {
        // Same session steps as above, but the view is not asked to redraw.
        session_.edited();
        session_.pickBrush(false);
    } else if (!(clearConfirm_.close(dialog) || librarySelect_.close(dialog) || boardInfo_.close(dialog) ||
                 switchBoards_.close(dialog))) {
        // Reached when none of the slots recognised the dialog; the focus is then cleared.
        setFocus(nullptr);
    }
}

bool BoardEditor::onMessage(DisplayDevice&, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled):
            closeDialog(message.popPointer<Dialog>());
            break;
        case static_cast<int>(MessageType::Redraw):
            drawScreen();
            break;
        case ShowStatusLine:
            drawStatusLine();
            break;
        case ClearBoardConfirmed:
            // The board is cleared only if the slot accepts the message as coming from its own
            // dialog.
            if (clearConfirm_.close(message)) {
                session_.clearBoard();
                view_->post(MessageType::Redraw);
            }
            break;
        case LibraryTypeChosen: {
            // The payload is popped first, so that the slot's close gets what is left of the
            // message. The dialog closes even when the type is null; then nothing is placed.
            const auto* type = message.popPointer<const ObjectType>();
            if (librarySelect_.close(message) && type) placeLibraryType(*type);
            break;
        }
        case EditObjectCode:
            // The object dialog gives way to the next one here without passing through
            // closeDialog. The session steps follow when that next dialog is dismissed or
            // cancelled.
            if (objectDialog_.close(message)) openCodeDialog();
            break;
        case EditObjectGlyph:
            if (objectDialog_.close(message)) openGlyphDialog(true);
            break;
        case ObjectGlyphApplied:
            // The flag must match the one openGlyphDialog was given: true for the object variant,
            // false for the tile variant.
            if (glyphDialog_.close(message)) applyGlyphDialog(true);
            break;
        case EditTileGlyph:
            if (objectDialog_.close(message)) openGlyphDialog(false);
            break;
        case TileGlyphApplied:
            if (glyphDialog_.close(message)) applyGlyphDialog(false);
            break;
        case BoardChosen: {
            // The id comes off the message before the slot's close sees it, as with the library
            // type.
            const int id = message.popInt();
            if (switchBoards_.close(message)) view_->switchBoard(id);
            break;
        }
        default:
            break;
    }
    // Every message counts as handled, including those that fall through to the default case.
    return true;
}

void BoardEditor::drawScreen() {
    drawPanel(-1);
    // Painted after the panel, so the dots cover the columns to the left of kPanelX.
    fillRect(surface, 0, 0, kPanelX, surface.height(), kBackdropDot, colourScheme.boardBackdrop);
    for (const PanelCommand<MenuAction>& row : kMenu) {
        if (row.hint.key)
            drawPanelHint(surface, row.hint);
        else
            shadeBar(surface, row.hint.column, row.hint.row, colourScheme.titleShade, '-');
    }
    // The labels name the mode the keys act in, also when a closing dialog redraws all.
    drawModeLabels();
    drawStatusLine();
}

void BoardEditor::drawModeLabels() {
    const DrawMode mode = session_.mode();
    const bool pasting = mode == DrawMode::Paste;
    for (const int row : kLibraryRows) {
        // The old hints are wiped first because the two sets differ in width: " PGUP/PGDN " would
        // otherwise show behind " F1 ". Column 60 is left alone.
        fillRect(surface, kPanelX + 1, row, surface.width() - kPanelX - 1, 1, ' ', colourScheme.panel);
        if (pasting) {
            for (const PanelHint& hint : kPasteKeys)
                if (hint.row == row) drawPanelHint(surface, hint);
        } else {
            for (const PanelCommand<MenuAction>& command : kMenu)
                if (command.hint.row == row && command.hint.key) drawPanelHint(surface, command.hint);
        }
    }
    // Skipped while pasting, since row 12 then holds the Turn hint.
    if (!pasting) {
        // A copy, because kMenu is constant and the highlight depends on the mode.
        PanelHint enterText = menuRow(kEnterTextRow);
        enterText.highlighted = mode == DrawMode::EnterText;
        drawPanelHint(surface, enterText);
    }
    PanelHint draw = menuRow(kDrawRow);
    // Row 16 is not wiped here, so the labels are padded to six characters and each one fully
    // covers the last.
    draw.label = mode == DrawMode::Draw2   ? "Draw 2"
                 : mode == DrawMode::Draw3 ? "Draw 3"
                 : pasting                 ? "Paste "
                                           : "Draw  ";
    draw.highlighted = isDrawing(mode) || pasting;
    drawPanelHint(surface, draw);
}

void BoardEditor::drawStatusLine() {
    // Wiped first, or a shorter position would leave the end of a longer one standing.
    fillRect(surface, kPanelX, 0, surface.width() - kPanelX, 1, ' ', colourScheme.panel);
    std::string text = "NONE";
    if (const Board* board = session_.board()) {
        const BoardCursor& at = session_.cursor();
        // Cursor 12, 5 on board 3 reads "( 12, 5 ) 3"; without a board the line stays "NONE".
        text = "( " + std::to_string(at.x) + ", " + std::to_string(at.y) + " ) " + std::to_string(board->id);
    }
    putText(surface, kPanelX + 1, 0, text, colourScheme.panel);
}

}  // namespace glimmor
