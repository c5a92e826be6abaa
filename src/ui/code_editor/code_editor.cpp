/*
 * Edits one script as coloured text with a cursor, a selection and undo. Each change of the text
 * goes through rebuild(), which derives tokens, line spans and node marks from text_; positions,
 * scrolling and drawing all read these, so they must be renewed before anything else uses them. A
 * frame of keys runs in a fixed order: note the rows now covered, then mouse, navigation and
 * editing, then repaint the noted rows. Typing, deleting and pasting meet in replaceRange(), which
 * records an undo step; undo and redo go past it to changeText().
 */
#include "ui/code_editor/code_editor.h"

#include <algorithm>
#include <array>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "script/compiler.h"
#include "script/lexer.h"
#include "ui/dialogs/dialog.h"
#include "ui/widgets/char_colour_picker.h"
#include "ui/widgets/pointer_cell.h"
#include "ui/widgets/scroll_view.h"
#include "world/world.h"

namespace glimmor {

namespace {

// Text from this column on is still editable but shows on the margin's background.
constexpr int kTextAreaColumns = 60;
constexpr int kPageRows = 10;
constexpr std::uint8_t kLineStartColour = 0x0f;
// Flips the top bit of both the foreground and the background half of an attribute: 0x0f becomes
// 0x87. A second flip would undo the first.
constexpr std::uint8_t kSelectionXor = 0x88;
// The overwrite cursor shows as a block during the second half of the blink.
constexpr std::uint8_t kBlockGlyph = 219;
// The message type with which the glyph picker reports a choice.
constexpr int kGlyphPicked = kFirstCommandCode;

// Parents whose word arguments take the parent's colour instead of a mark of their own:
// names, labels, calls of named Commands and the commands whose arguments are names.
constexpr std::array<bool, kNodeKindCount> wordArgsKeepParentColour() {
    // Kinds left out stay false. Under SET or GIVE, for example, a word argument may get a mark of
    // its own.
    std::array<bool, kNodeKindCount> keep{};
    for (NodeKind k :
         {NodeKind::KindPhrase,  NodeKind::ObjectName,   NodeKind::LabelLine, NodeKind::CommentLabel,
          NodeKind::CommandCall, NodeKind::BecomeOrBind, NodeKind::Change,    NodeKind::Char,
          NodeKind::Cycle,       NodeKind::Die,          NodeKind::Else,      NodeKind::End,
          NodeKind::Go,          NodeKind::Idle,         NodeKind::If,        NodeKind::Jump,
          NodeKind::Light,       NodeKind::Lock,         NodeKind::Put,       NodeKind::Restart,
          NodeKind::Restore,     NodeKind::Send,         NodeKind::Shoot,     NodeKind::Throw,
          NodeKind::Throwstar,   NodeKind::Track,        NodeKind::Try,       NodeKind::Unlock,
          NodeKind::Walk,        NodeKind::While,        NodeKind::Zap})
        keep[static_cast<std::size_t>(k)] = true;
    return keep;
}
constexpr std::array<bool, kNodeKindCount> kWordArgsKeepParentColour = wordArgsKeepParentColour();

bool controlHeld(DisplayDevice& display) {
    return display.isKeyDown(key::LControl) || display.isKeyDown(key::RControl);
}

bool shiftHeld(DisplayDevice& display) {
    return display.isKeyDown(key::LShift) || display.isKeyDown(key::RShift);
}

bool before(TextPosition a, TextPosition b) {
    return a.row < b.row || (a.row == b.row && a.column < b.column);
}

// The buffer is NUL-terminated text: nothing after a NUL could be shown or lexed.
std::string_view upToNul(std::string_view text) {
    // Without a NUL, find() answers npos and substr() keeps the whole text.
    return text.substr(0, text.find('\0'));
}

}  // namespace

// The "Insert Ascii" picker: the 256 glyphs of the world font, on the root above
// everything. It tells its editor when it goes, whoever destroys it.
class GlyphPickerDialog : public Dialog {
public:
    // Editor and picker point at each other, and either may go first. The destructor clears the
    // editor's pointer, while closePicker() clears editor_ beforehand so that the destructor
    // leaves the editor alone.
    explicit GlyphPickerDialog(CodeEditor& editor) : Dialog("Insert Ascii"), editor_(&editor) {}
    ~GlyphPickerDialog() override {
        if (editor_) editor_->picker_ = nullptr;
    }
    CodeEditor* editor_;
};

CodeEditor::CodeEditor(World& world, std::string& clipboard, int width, int height)
    : world_(world), clipboard_(clipboard) {
    passive = false;
    // A size of 0 or less becomes 1, so the view always has a cell for the cursor and the
    // scrolling sums stay in range.
    width = std::max(width, 1);
    height = std::max(height, 1);
    setGeometry(width, height, 0, 0);
    setViewport(width, height, 0, 0);
    // Room for the longest text is taken once, so edits within the limit need no new buffer.
    text_.reserve(kCodeTextLimit + 1);
    // Must come before draw(), which reads the lines and tokens made here.
    recompile();
    draw();
}

CodeEditor::~CodeEditor() {
    // The picker hangs on the root, not on the editor, so it would otherwise outlive the editor it
    // points at.
    closePicker();
}

void CodeEditor::onSelectedKey(DisplayDevice&) {}

bool CodeEditor::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Redraw)) {
        draw();
    } else if (message.is(MessageType::Attached)) {
        // A new parent's bars show where the view is.
        tellParentOfScrolling();
    } else if (picker_ && (message.is(kGlyphPicked) || message.is(MessageType::Cancelled))) {
        const bool picked = message.is(kGlyphPicked);
        // Only a message from the picker now open counts; one from a picker already replaced is
        // dropped.
        if (message.popPointer<Dialog>() == picker_) {
            closePicker();
            // A NUL would end the text.
            if (picked && pickedGlyph_ != 0) {
                const char glyph = static_cast<char>(pickedGlyph_);
                // Passed as not typed, unlike a character from the keyboard, which tells the
                // history that this is no part of a typing run.
                insertAtCursor(std::string_view(&glyph, 1), false, offsetOf(cursor_));
                draw();
            }
        }
    }
    return true;
}

void CodeEditor::setNotify(Widget* dialog, int code) {
    notifyTarget_ = dialog;
    notifyCode_ = code;
}

void CodeEditor::loadText(std::string_view text) {
    const std::string_view kept = upToNul(text).substr(0, kCodeTextLimit);
    // An equal text keeps its undo history. A different one drops it, since the steps hold offsets
    // that mean nothing in the new text.
    if (kept != text_) {
        history_.clear();
        text_.assign(kept);
    }
    // Runs even for an unchanged text, because the result also depends on the World handed to the
    // compiler.
    recompile();
    // Keep cursor and selection on existing lines.
    cursor_.row = std::clamp(cursor_.row, 0, lastRow());
    if (hasSelection()) anchor_.row = std::clamp(anchor_.row, 0, lastRow());
    draw();
}

void CodeEditor::reload() {
    if (bound_) loadText(*bound_);
}

void CodeEditor::store() const {
    if (bound_) storeText(*bound_);
}

// ---------------------------------------------------------------------------------
// Compilation

void CodeEditor::recompile() {
    // rebuild() leaves it to its caller to note which rows need drawing. Here nothing is known
    // about what changed, so the whole view is noted.
    rebuild();
    redraw_.addAll();
}

void CodeEditor::rebuild() {
    // Taken before the lines are replaced, to be compared with the new extent at the end.
    const ScrollExtent before = scrollExtent();
    tokenizeScript(scriptCharClasses(), text_, tokens_);

    // Each line-end token closes one span: its start, the offset of its end and the index of its
    // first token. "AB", newline, "C" gives {0, 2, 0} and {3, 4, 2}, the second closed by the end
    // of the text. The newline is not counted in the length, and a text that ends in a newline has
    // an empty last line.
    lines_.clear();
    longestLine_ = 0;
    std::uint32_t start = 0;
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const Token& t = tokens_[i];
        if (t.type != TokenType::EndOfLine && t.type != TokenType::EndOfText) continue;
        lines_.push_back(LineSpan{start, t.position, first});
        longestLine_ = std::max(longestLine_, lines_.back().length());
        start = t.position + 1;
        first = static_cast<std::uint32_t>(i + 1);
    }

    // The marks are indexed by text offset, so the table is emptied and sized for the new text
    // before any node is recorded.
    marks_.clear(text_.size());
    recordMarks(compileScript(tokens_, compileState_, world_, tree_));
    // A shorter text may leave the origin past its new end; a new size moves the bars.
    if (!setOrigin(scrollColumn_, scrollRow_) && scrollExtent() != before) tellParentOfScrolling();
}

// Gives each offset the kind that decides its colour. Several nodes may start at one token, and a
// later one replaces an earlier: a Block at 0 whose child If is also at 0 leaves If. Errors and
// word arguments are the exceptions.
void CodeEditor::recordMarks(const ScriptNode& root) {
    // Pre-order without recursion: a popped node first leaves its next sibling, then
    // its first child on top, so children come before the siblings after them.
    using Pending = MarkVisit;
    std::vector<Pending>& pending = markStack_;
    pending.clear();
    pending.push_back(Pending{&root, NodeKind::Block});
    while (!pending.empty()) {
        // The fields are read one by one: a copy of the whole entry read the kind's byte,
        // just written, as part of a wider load, and the processor stalled on each node.
        const ScriptNode& n = *pending.back().node;
        const NodeKind parentKind = pending.back().parentKind;
        pending.pop_back();
        // Done before the tests below, since a node that is skipped loses its own children but
        // must not lose its siblings. They share the parent, so they get the same parentKind.
        if (&n != &root && n.next) pending.push_back(Pending{n.next, parentKind});
        const std::uint32_t p = n.position;
        // An error is never replaced, and what was made after it at its place is not shown.
        if (marks_.holdsError(p)) continue;
        // A word argument never replaces a mark; it gets one only at a free offset and under a
        // parent that is not in the table.
        if (n.kind == NodeKind::WordArg &&
            (kWordArgsKeepParentColour[static_cast<std::size_t>(parentKind)] || marks_.holds(p)))
            continue;
        marks_.store(p, n.kind);
        if (n.firstChild) pending.push_back(Pending{n.firstChild, n.kind});
    }
}

// One column is added to the longest line so the cell at its end can be reached. Neither size is
// below the view's, which keeps the upper bounds in setOrigin() at 0 or more. With a view of 42, a
// longest line of 41 cannot scroll, and one of 42 scrolls by 1.
ScrollExtent CodeEditor::scrollExtent() const {
    return ScrollExtent{std::max(longestLine_ + 1, static_cast<int>(viewWidth)),
                        std::max(static_cast<int>(lines_.size()), static_cast<int>(viewHeight)),
                        scrollColumn_, scrollRow_};
}

void CodeEditor::scrollContentTo(int column, int row) {
    // Posts the redraw instead of drawing here, and posts nothing if the clamped origin is the old
    // one.
    if (setOrigin(column, row)) post(MessageType::Redraw);
}

// Answers whether the origin moved. The request is clamped first, so callers may ask for positions
// beyond either end.
bool CodeEditor::setOrigin(int column, int row) {
    const ScrollExtent all = scrollExtent();
    column = std::clamp(column, 0, all.width - viewWidth);
    row = std::clamp(row, 0, all.height - viewHeight);
    if (column == scrollColumn_ && row == scrollRow_) return false;
    scrollColumn_ = column;
    scrollRow_ = row;
    redraw_.addAll();
    tellParentOfScrolling();
    return true;
}

void CodeEditor::tellParentOfScrolling() {
    if (Widget* host = parent()) host->post(MessageType::Scrolled);
}

// ---------------------------------------------------------------------------------
// Positions

int CodeEditor::lineLength(int row) const {
    return row >= 0 && row <= lastRow() ? lines_[static_cast<std::size_t>(row)].length() : 0;
}

// The stored column may lie beyond the line. Up and Down change only the row, so a cursor at
// column 30 shows at 5 on a line of length 5 and is back at 30 on the next long line. Code that
// needs a real place in the text must ask here.
int CodeEditor::effectiveColumn(TextPosition p) const {
    if (p.row < 0 || p.row > lastRow()) return 0;
    return std::clamp(p.column, 0, lineLength(p.row));
}

std::uint32_t CodeEditor::offsetOf(TextPosition p) const {
    if (p.row < 0 || p.row > lastRow()) return 0;
    // The column after the last character gives the offset of the newline itself. In "AB",
    // newline, "C", row 0 column 9 gives 2 and row 1 column 1 gives 4.
    return lines_[static_cast<std::size_t>(p.row)].start + static_cast<std::uint32_t>(effectiveColumn(p));
}

// The reverse of offsetOf(). In "AB", newline, "C", offset 2 is the end of row 0 and offset 3 is
// column 0 of row 1. An offset past the text, such as 5, answers `unchanged`.
TextPosition CodeEditor::positionOf(std::uint32_t offset, TextPosition unchanged) const {
    // The first line whose end is at or after the offset; lines are in text order.
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), offset,
                                     [](const LineSpan& line, std::uint32_t o) { return line.end < o; });
    if (it == lines_.end() || it->start > offset) return unchanged;
    return TextPosition{static_cast<int>(offset - it->start), static_cast<int>(it - lines_.begin())};
}

// The cursor may stand before or after the anchor; the two are put in text order here. The
// anchor's column is passed on as stored, and offsetOf() limits it when an offset is needed.
void CodeEditor::orderedSelection(TextPosition& first, TextPosition& last) const {
    TextPosition c{effectiveColumn(cursor_), cursor_.row};
    first = anchor_;
    last = c;
    if (before(last, first)) std::swap(first, last);
}

std::string CodeEditor::selectedText() const {
    if (!hasSelection()) return {};
    TextPosition first, last;
    orderedSelection(first, last);
    const std::uint32_t from = offsetOf(first);
    const std::uint32_t to = offsetOf(last);
    // The character at the last position is not included. Newlines between the rows are part of
    // the slice.
    return to > from ? text_.substr(from, to - from) : std::string();
}

// ---------------------------------------------------------------------------------
// Drawing

void CodeEditor::draw() {
    redraw_.addAll();
    drawRows(redraw_.from(), redraw_.to());
    redraw_.clear();
}

// Repaints whole rows, in three layers: text, selection, cursor. The range is cut to the rows in
// view, so callers may pass more.
void CodeEditor::drawRows(int fromRow, int toRow) {
    const int width = surface.width();
    fromRow = std::max(fromRow, scrollRow_);
    toRow = std::min(toRow, scrollRow_ + surface.height() - 1);
    if (toRow < fromRow) return;
    // Text columns [left, right) are in view; text cell (column, row) is drawn at
    // (column - left, row - scrollRow_) of the surface.
    const int left = scrollColumn_;
    const int right = left + width;
    const std::uint8_t charset = surface.defaultCharset;
    std::vector<Cell>& cells = surface.cells();
    auto rowCells = [&](int row) {
        return cells.data() + static_cast<std::size_t>(row - scrollRow_) * static_cast<std::size_t>(width);
    };
    // Rows below the text get character 0 cells instead of the spaces used inside it.
    const Cell blank{0, 0, 0};
    const Cell area{' ', colourScheme.codeArea, charset};
    const Cell margin{' ', colourScheme.codeMargin, charset};
    const auto& tokenColours = colourScheme.tokenColours;
    const auto& wordColours = colourScheme.wordClassColours;
    const std::uint8_t errorColour = wordColours[static_cast<std::size_t>(NodeKind::Error)];
    const std::uint8_t areaBackground = colourScheme.codeArea & 0xf0;
    const std::uint8_t marginBackground = colourScheme.codeMargin & 0xf0;

    // The tail of a line right of the text area shows on the margin's background.
    auto onMargin = [&](std::uint8_t attr) {
        // Only the ordinary background is swapped. With an area of 0x10 and a margin of 0x00, 0x1e
        // becomes 0x0e, while 0x4e keeps its background.
        return (attr & 0xf0) == areaBackground ? static_cast<std::uint8_t>((attr & 0x0f) | marginBackground)
                                               : attr;
    };
    const char* chars = text_.data();
    for (int row = fromRow; row <= toRow; ++row) {
        Cell* line = rowCells(row);
        if (row > lastRow()) {
            for (int column = left; column < right; ++column)
                line[column - left] = column < kTextAreaColumns ? blank : margin;
            continue;
        }
        const LineSpan& span = lines_[static_cast<std::size_t>(row)];
        // Between tokens there are only spaces; each token's characters are the text's own.
        int column = left;
        // Fills with spaces up to a column and only ever moves forward, so a target left of the
        // view does nothing.
        auto gapTo = [&](int to) {
            to = std::min(to, right);
            for (; column < to; ++column) line[column - left] = column < kTextAreaColumns ? area : margin;
        };
        // The running colour depends on every token before, in view or not.
        std::uint8_t c = kLineStartColour;
        for (std::size_t i = span.firstToken; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            const int tokenColumn = static_cast<int>(t.position - span.start);
            // Tokens stand in text order, so the ones that follow are out of view too.
            if (tokenColumn >= right) break;
            std::uint8_t drawn;
            // Once an error has set the running colour, the rest of the row is drawn in it.
            if (c == errorColour) {
                drawn = c;
            } else {
                // A token type with a colour of its own is drawn in that colour, yet a mark at it
                // still changes the running colour for the tokens after it. A kind whose colour is
                // 0 leaves the running colour as it was. An error overrides even the token's own
                // colour.
                const std::uint8_t own = tokenColours[static_cast<std::size_t>(t.type)];
                bool error = false;
                if (marks_.holds(t.position)) {
                    const NodeKind kind = marks_.kindAt(t.position);
                    if (const std::uint8_t k = wordColours[static_cast<std::size_t>(kind)]; k != 0) {
                        c = k;
                        error = kind == NodeKind::Error;
                    }
                }
                drawn = error ? c : (own != 0 ? own : c);
            }
            gapTo(tokenColumn);
            const bool lineEnd = t.type == TokenType::EndOfLine || t.type == TokenType::EndOfText;
            // A line end shows the static mark, which is not a character of the text; reading the
            // text there would give the newline or run past the end.
            const char* from = lineEnd ? t.text.data() : chars + t.position;
            const int to = std::min(tokenColumn + static_cast<int>(t.text.size()), right);
            const std::uint8_t tail = onMargin(drawn);
            // A token cut by the left edge starts in its middle: with left at 5, a token of 6
            // characters at column 3 fills columns 5 to 8 with its characters 2 to 5.
            for (; column < to; ++column)
                line[column - left] = Cell{static_cast<std::uint8_t>(from[column - tokenColumn]),
                                           column < kTextAreaColumns ? drawn : tail, charset};
            if (lineEnd) break;
        }
        gapTo(right);
    }

    // Needs the rows freshly painted above, because the XOR applied to cells already inverted
    // would remove the selection.
    if (hasSelection()) {
        TextPosition first, last;
        orderedSelection(first, last);
        // The first row starts at the first position, the last row stops before the last one, and
        // rows between are covered from column 0 to their length.
        for (int row = std::max(first.row, fromRow); row <= std::min(last.row, toRow); ++row) {
            const int from = std::max({row == first.row ? first.column : 0, 0, left});
            const int to = std::min(row == last.row ? last.column : lineLength(row), right);
            Cell* line = rowCells(row);
            for (int column = from; column < to; ++column) line[column - left].attribute ^= kSelectionXor;
        }
    }

    const int cursorColumn = effectiveColumn(cursor_);
    // Drawn last and with its own attribute, so the cursor stays visible inside a selection.
    if (cursor_.row >= fromRow && cursor_.row <= toRow && cursorColumn >= left && cursorColumn < right) {
        const bool firstHalf = blink_.firstHalf();
        Cell& cell = rowCells(cursor_.row)[cursorColumn - left];
        // Right of its line's end the cursor shows the blank there, or nothing past the
        // whole text's width.
        const std::uint8_t under = cursor_.column == cursorColumn
                                       ? cell.character
                                       : (cursor_.column < scrollExtent().width ? ' ' : 0);
        // In overwrite mode the block and the character take turns, so the character can still be
        // read.
        cell.character = overwrite_ && !firstHalf ? kBlockGlyph : under;
        cell.attribute = firstHalf ? colourScheme.codeCursor : colourScheme.codeCursorAlt;
        cell.charset = charset;
    }
}

// ---------------------------------------------------------------------------------
// Keys and mouse

void CodeEditor::onKey(DisplayDevice& display) {
    // The picker reads the keys while it is open.
    if (picker_) return;
    // Must run before anything moves, or the old cursor and a dropped selection would stay on the
    // screen.
    noteCursorRows();

    bool moved = handleMouse(display);
    // Placed between mouse and navigation: a click has already put the cursor where a drag starts,
    // while a key with SHIFT has not yet moved it. The anchor therefore holds the start of the
    // selection.
    if (!hasSelection() && (shiftHeld(display) || dragging_)) anchor_ = cursor_;
    if (handleNavigation(display)) {
        moved = true;
        // Characters typed after a move become a separate undo step.
        history_.breakRun();
    }
    // The call stands on the left of || so that editing runs even when the cursor has already
    // moved.
    moved = handleEditing(display) || moved;
    // Comes after editing, which still needs the selection in order to replace or copy it.
    if (!shiftHeld(display) && !dragging_ && moved) clearSelection();
    finishFrame(moved);
}

void CodeEditor::noteCursorRows() {
    redraw_.addRow(cursor_.row);
    if (hasSelection())
        redraw_.addRows(std::min(anchor_.row, cursor_.row), std::max(anchor_.row, cursor_.row));
}

void CodeEditor::finishFrame(bool moved) {
    // tick() is called first so that the blink advances in every frame. When nothing is drawn, the
    // noted rows stay noted for the next frame that draws.
    if (!blink_.tick() && !moved) return;
    // The rows the cursor and the selection cover now, besides those they covered
    // before and whatever changed.
    noteCursorRows();
    drawRows(redraw_.from(), redraw_.to());
    redraw_.clear();
}

bool CodeEditor::handleMouse(DisplayDevice& display) {
    const CellPoint p = pointerInSurface(*this, display);
    bool shown = p.column >= 0 && p.row >= 0 && p.column < viewWidth && p.row < viewHeight;
    // Only where the parent shows the editor: the frame and whatever lies around the
    // view are not text.
    if (Widget* host = parent()) {
        // The editor's surface may reach beyond what its parent shows, so the pointer is tested
        // against the parent's view as well.
        const CellPoint v = pointerInView(*host, display);
        shown =
            shown && v.column >= 0 && v.row >= 0 && v.column < host->viewWidth && v.row < host->viewHeight;
    }
    if (!shown || !display.isMouseButtonDown(1)) {
        // Releasing the button or leaving the view ends the drag; the next press inside starts a
        // new selection.
        dragging_ = false;
        return false;
    }
    if (!dragging_) {
        clearSelection();
        history_.breakRun();
    }
    // The column may lie right of the line's end, where effectiveColumn() brings it back when
    // needed. The row is limited here: with the view scrolled to 10, a click on row 5 means row
    // 15, or the last row if that is less.
    cursor_ = TextPosition{p.column + scrollColumn_, std::min(p.row + scrollRow_, lastRow())};
    dragging_ = true;
    return true;
}

// Answers true when the key was a movement. Keys it does not handle, and steps up or down at the
// first or last row, answer false and go on to handleEditing().
bool CodeEditor::handleNavigation(DisplayDevice& display) {
    const bool control = controlHeld(display);
    const int row = cursor_.row;
    switch (display.scancode()) {
        case key::Esc:
            if (auto* dialog = dynamic_cast<Dialog*>(notifyTarget_)) {
                // Stored before the dialog closes, so that whoever is told of the closing finds
                // the new text.
                store();
                display.consumeKey();
                dialog->closeDialog(Message(notifyCode_));
            }
            return false;
        case key::Up:
            if (control) {
                scrollViewBy(-1);
            } else {
                if (row <= 0) return false;
                cursor_.row = row - 1;
            }
            break;
        case key::Down:
            if (control) {
                scrollViewBy(1);
            } else {
                if (row >= lastRow()) return false;
                cursor_.row = row + 1;
            }
            break;
        case key::Left: {
            // Counts from the column shown, not the one stored: at stored column 30 on a line of
            // length 5, Left goes to 4. From column 0 it goes to the end of the line above.
            const int column = effectiveColumn(cursor_) - 1;
            if (column >= 0)
                cursor_.column = column;
            else if (row > 0)
                cursor_ = TextPosition{lineLength(row - 1), row - 1};
            else
                cursor_.column = 0;
            break;
        }
        case key::Right: {
            const int column = effectiveColumn(cursor_) + 1;
            if (column <= lineLength(row))
                cursor_.column = column;
            else if (row < lastRow())
                cursor_ = TextPosition{0, row + 1};
            else
                cursor_.column = lineLength(row);
            break;
        }
        case key::Home:
            cursor_.column = 0;
            if (control) cursor_.row = 0;
            break;
        case key::End:
            if (control) cursor_.row = lastRow();
            // Reads the row again, because CTRL may just have changed it.
            cursor_.column = lineLength(cursor_.row);
            break;
        case key::PgUp:
            if (control) {
                // With CTRL the cursor goes to the top row in view and nothing scrolls vertically;
                // PgDn does the same with the bottom row.
                cursor_ = TextPosition{0, std::min(scrollRow_, lastRow())};
            } else {
                cursor_.row = std::max(row - kPageRows, 0);
            }
            break;
        case key::PgDn:
            if (control) {
                const int lastShown = scrollRow_ + viewHeight - 1;
                cursor_.row = std::min(lastRow(), lastShown);
                cursor_.column = lineLength(cursor_.row);
            } else {
                cursor_.row = std::min(row + kPageRows, lastRow());
            }
            break;
        default:
            return false;
    }
    scrollIntoView();
    return true;
}

void CodeEditor::scrollViewBy(int rows) {
    setOrigin(scrollColumn_, scrollRow_ + rows);
    // The cursor goes along as far as it must to stay in view, or the scroll into view
    // that follows every navigation key would take the step back.
    const int top = scrollRow_;
    const int bottom = std::min(top + viewHeight - 1, lastRow());
    // If the top row moves from 10 to 11, a cursor on row 10 goes to 11. The inner max keeps the
    // bounds in order, which std::clamp requires.
    cursor_.row = std::clamp(cursor_.row, top, std::max(top, bottom));
}

// Moves the origin by the least that shows the cursor. With 42 columns in view from 0, a cursor at
// column 50 gives an origin of 50 - 42 + 1 = 9, so columns 9 to 50 show.
void CodeEditor::scrollIntoView() {
    const int column = effectiveColumn(cursor_);
    const int shownColumns = viewWidth;
    const int shownRows = viewHeight;
    int sx = scrollColumn_;
    int sy = scrollRow_;
    if (column >= sx + shownColumns) sx = column - shownColumns + 1;
    if (column < sx) sx = column;
    if (cursor_.row >= sy + shownRows) sy = cursor_.row - shownRows + 1;
    if (cursor_.row < sy) sy = cursor_.row;
    setOrigin(sx, sy);
}

bool CodeEditor::handleEditing(DisplayDevice& display) {
    const int code = display.scancode();
    // The low byte holds the control code, which for CTRL with a letter is the letter's place in
    // the alphabet: C is 3, Z is 26.
    const int control = display.keyCode() & 255;
    // BACKSPACE and DEL move the cursor to select what they remove; undo comes back here.
    const std::uint32_t cursorBefore = offsetOf(cursor_);
    const int typed = display.typedChar();

    // Room for new characters once the selection (which an insertion replaces) is gone.
    const int room = kCodeTextLimit - length() + static_cast<int>(selectedText().size());

    // TILDE is left out because it shows and hides the dialog.
    if (typed != 0 && !display.isKeyDown(key::Tilde)) {
        const char c = static_cast<char>(typed);
        const int column = effectiveColumn(cursor_);
        // Overwriting keeps the length, so it needs no room. At the end of a line the character is
        // inserted instead, which keeps the newline from being overwritten.
        if (overwrite_ && !hasSelection() && column < lineLength(cursor_.row)) {
            const std::uint32_t at = offsetOf(cursor_);
            replaceRange(at, at + 1, std::string_view(&c, 1), true, cursorBefore);
            return true;
        }
        if (room <= 0) return false;
        insertAtCursor(std::string_view(&c, 1), true, cursorBefore);
        return true;
    }
    switch (code) {
        case key::Enter:
        case key::EnterPad:
            if (room <= 0) return false;
            insertAtCursor("\n", true, cursorBefore);
            return true;
        case key::Tab: {
            if (room <= 0) return false;
            insertAtCursor(std::string_view(&kIndentMark, 1), true, cursorBefore);
            return true;
        }
        case key::Insert:
            overwrite_ = !overwrite_;
            // The cursor shows the mode.
            return true;
        case key::Backspace:
            if (text_.empty()) return false;
            if (!hasSelection()) {
                const std::uint32_t at = offsetOf(cursor_);
                if (at == 0) return false;
                // Selects the character before the cursor and lets the insertion of nothing remove
                // it. At column 0 that character is the newline, so the line joins the one above.
                anchor_ = cursor_;
                cursor_ = positionOf(at - 1, cursor_);
            }
            insertAtCursor({}, false, cursorBefore);
            return true;
        case key::Del:
        case key::DelPad:
            if (text_.empty()) return false;
            if (!hasSelection()) {
                anchor_ = cursor_;
                // At the end of the text positionOf() leaves the cursor alone; the range is then
                // empty and replaceRange() changes nothing.
                cursor_ = positionOf(offsetOf(cursor_) + 1, cursor_);
            }
            insertAtCursor({}, false, cursorBefore);
            return true;
        default:
            break;
    }
    switch (control) {
        case 3:  // CTRL+C
            if (hasSelection()) clipboard_ = selectedText();
            return true;
        case 24:  // CTRL+X
            if (hasSelection()) clipboard_ = selectedText();
            insertAtCursor({}, false, cursorBefore);
            return true;
        case 22:  // CTRL+V
            // No test of the room here: replaceRange() cuts a paste that is too long to what fits.
            insertAtCursor(upToNul(clipboard_), false, cursorBefore);
            return true;
        case 26:  // CTRL+Z
            if (!history_.canUndo()) return false;
            applyStep(history_.takeUndo(), false);
            return true;
        case 25:  // CTRL+Y
            if (!history_.canRedo()) return false;
            applyStep(history_.takeRedo(), true);
            return true;
        case 1:  // CTRL+A
            // Taken away first, so that the picker does not meet the same key. The text changes
            // later, when the picker's message reaches onMessage().
            display.consumeKey();
            openPicker(display);
            return false;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------------
// Changing the text

void CodeEditor::insertAtCursor(std::string_view inserted, bool typed, std::uint32_t cursorBefore) {
    std::uint32_t from = offsetOf(cursor_);
    std::uint32_t to = from;
    if (hasSelection()) {
        TextPosition first, last;
        orderedSelection(first, last);
        from = offsetOf(first);
        to = std::max(offsetOf(last), from);
        // Offsets are read before this and the text changes after it, as the selection's rows and
        // columns belong to the old text.
        clearSelection();
    }
    replaceRange(from, to, inserted, typed, cursorBefore);
}

void CodeEditor::replaceRange(std::uint32_t from, std::uint32_t to, std::string_view inserted, bool typed,
                              std::uint32_t cursorBefore) {
    from = std::min<std::uint32_t>(from, static_cast<std::uint32_t>(text_.size()));
    to = std::clamp<std::uint32_t>(to, from, static_cast<std::uint32_t>(text_.size()));
    // Counts the space freed by the removed range, so a replacement can be as long as what it
    // removes even in a full text.
    const std::size_t room = kCodeTextLimit - (text_.size() - (to - from));
    inserted = inserted.substr(0, room);
    // A change of nothing leaves no step behind, so each undo has a visible effect on the text.
    if (from == to && inserted.empty()) return;
    // Must precede changeText(): the removed characters are passed as a view into text_, which is
    // about to change.
    history_.record(from, std::string_view(text_).substr(from, to - from), inserted, cursorBefore, typed);
    changeText(from, to, inserted);
    // Looks the offset up in the new lines, hence after changeText(). The cursor ends behind the
    // inserted text.
    cursor_ = positionOf(from + static_cast<std::uint32_t>(inserted.size()), TextPosition{0, lastRow()});
    scrollIntoView();
}

void CodeEditor::changeText(std::uint32_t from, std::uint32_t to, std::string_view inserted) {
    // Lines above the change keep their tokens, and their marks: the compiler never takes
    // a later line back into an earlier one. Only the rows from the change down are redrawn.
    redraw_.addFrom(positionOf(from, TextPosition{0, lastRow()}).row);
    text_.replace(from, to - from, inserted);
    // Selection replaced or not, one compilation of the final text shows the same.
    rebuild();
}

// Redo puts the inserted text in place of the removed one, and undo does the reverse. For "AB" at
// 4 replaced by "C", undo takes 1 character out at 4 and puts "AB" back; redo takes out 2 and
// leaves the cursor at 5. Nothing is recorded here, or undoing would itself become a new step.
void CodeEditor::applyStep(const EditHistory::Step& step, bool forward) {
    const std::string_view out = forward ? step.removed : step.inserted;
    const std::string_view in = forward ? step.inserted : step.removed;
    const std::uint32_t from = std::min<std::uint32_t>(step.offset, static_cast<std::uint32_t>(text_.size()));
    const std::uint32_t to = std::min<std::uint32_t>(from + static_cast<std::uint32_t>(out.size()),
                                                     static_cast<std::uint32_t>(text_.size()));
    clearSelection();
    changeText(from, to, in);
    // Undo returns to where the cursor stood before the edit, which for BACKSPACE is not the start
    // of the change.
    const std::uint32_t at = forward ? from + static_cast<std::uint32_t>(in.size()) : step.cursorBefore;
    cursor_ = positionOf(at, TextPosition{0, lastRow()});
    scrollIntoView();
}

// ---------------------------------------------------------------------------------
// The glyph picker

void CodeEditor::openPicker(DisplayDevice&) {
    // At most one picker is open, because picker_ can follow only one.
    closePicker();
    auto dialog = std::make_unique<GlyphPickerDialog>(*this);
    pickedColour_ = colourScheme.pickerFrame;
    // pickedGlyph_ belongs to the editor, so the choice can still be read after the picker is
    // gone, and the next picker is given the last glyph.
    auto* grid =
        dialog->addItem(std::make_unique<CharColourPicker>(kGlyphPicked, pickedGlyph_, pickedColour_));
    dialog->addHint(" ENTER ", "Insert");
    dialog->addHint(" ESC ", "Cancel");
    // Makes the editor the receiver of the picker's messages, although the root holds the dialog.
    dialog->setOwner(this);
    picker_ = rootOf(*this).attach(std::move(dialog));
    picker_->show();
    picker_->setFocus(grid);
}

void CodeEditor::closePicker() {
    if (!picker_) return;
    // Both links are cut before the dialog is destroyed, so its destructor does not reach back
    // into the editor.
    GlyphPickerDialog* doomed = picker_;
    doomed->editor_ = nullptr;
    picker_ = nullptr;
    // Detached rather than destroyed through the root, whose focus must stay as it is.
    if (Widget* holder = doomed->parent()) holder->detach(doomed).reset();
}

// ---------------------------------------------------------------------------------

CodeEditor* attachCodeView(Widget& host, World& world, std::string& clipboard) {
    // 59 columns stay within the 60 of the text area, so the margin appears only after scrolling
    // sideways.
    constexpr int kWidth = 59, kHeight = 23;
    auto view = std::make_unique<ScrollView>();
    view->setGeometry(kWidth, kHeight, 1, 1);
    view->setViewport(kWidth, kHeight, 0, 0);
    ScrollView* shown = host.attach(std::move(view));
    // The scroll view owns the editor and the host owns the scroll view; the caller gets a pointer
    // that lasts as long as they do.
    return shown->attach(std::make_unique<CodeEditor>(world, clipboard, kWidth, kHeight));
}

}  // namespace glimmor
