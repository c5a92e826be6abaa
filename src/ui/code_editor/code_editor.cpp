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

constexpr int kTextAreaColumns = 60;
constexpr int kPageRows = 10;
constexpr std::uint8_t kLineStartColour = 0x0f;
constexpr std::uint8_t kSelectionXor = 0x88;
// The overwrite cursor shows as a block during the second half of the blink.
constexpr std::uint8_t kBlockGlyph = 219;
constexpr int kBlinkHalf = 25;
constexpr int kBlinkPeriod = 50;
// The message type with which the glyph picker reports a choice.
constexpr int kGlyphPicked = kFirstCommandCode;

// Parents whose word arguments take the parent's colour instead of a mark of their own:
// names, labels, calls of named Commands and the commands whose arguments are names.
constexpr std::array<bool, kNodeKindCount> wordArgsKeepParentColour() {
    std::array<bool, kNodeKindCount> keep{};
    for (NodeKind k : {NodeKind::KindPhrase, NodeKind::ObjectName, NodeKind::LabelLine, NodeKind::CommentLabel,
                       NodeKind::CommandCall, NodeKind::BecomeOrBind, NodeKind::Change, NodeKind::Char,
                       NodeKind::Cycle, NodeKind::Die, NodeKind::Else, NodeKind::End, NodeKind::Go, NodeKind::Idle,
                       NodeKind::If, NodeKind::Jump, NodeKind::Light, NodeKind::Lock, NodeKind::Put,
                       NodeKind::Restart, NodeKind::Restore, NodeKind::Send, NodeKind::Shoot, NodeKind::Throw,
                       NodeKind::Throwstar, NodeKind::Track, NodeKind::Try, NodeKind::Unlock, NodeKind::Walk,
                       NodeKind::While, NodeKind::Zap})
        keep[static_cast<std::size_t>(k)] = true;
    return keep;
}
constexpr std::array<bool, kNodeKindCount> kWordArgsKeepParentColour = wordArgsKeepParentColour();

bool controlHeld(DisplayDevice& display) {
    return display.isKeyDown(key::LControl) || display.isKeyDown(key::RControl);
}

bool shiftHeld(DisplayDevice& display) { return display.isKeyDown(key::LShift) || display.isKeyDown(key::RShift); }

bool before(TextPosition a, TextPosition b) { return a.row < b.row || (a.row == b.row && a.column < b.column); }

// The buffer is NUL-terminated text: nothing after a NUL could be shown or lexed.
std::string_view upToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

// The "Insert Ascii" picker: the 256 glyphs of the world font, on the root above
// everything. It tells its editor when it goes, whoever destroys it.
class GlyphPickerDialog : public Dialog {
public:
    explicit GlyphPickerDialog(CodeEditor& editor) : Dialog("Insert Ascii"), editor_(&editor) {}
    ~GlyphPickerDialog() override {
        if (editor_) editor_->picker_ = nullptr;
    }
    CodeEditor* editor_;
};

CodeEditor::CodeEditor(World& world, std::string& clipboard, int width, int height)
    : world_(world), clipboard_(clipboard), minWidth_(std::max(width, 1)), minHeight_(std::max(height, 1)) {
    passive = false;
    setGeometry(minWidth_, minHeight_, 0, 0);
    setViewport(minWidth_, minHeight_, 0, 0);
    text_.reserve(kCodeTextLimit + 1);
    recompile();
    draw();
}

CodeEditor::~CodeEditor() { closePicker(); }

void CodeEditor::onSelectedKey(DisplayDevice&) {}

bool CodeEditor::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Redraw)) {
        draw();
    } else if (message.is(MessageType::Attached)) {
        // Now the parent's view gives the smallest size.
        fitSurfaces();
        draw();
    } else if (picker_ && (message.is(kGlyphPicked) || message.is(MessageType::Cancelled))) {
        const bool picked = message.is(kGlyphPicked);
        if (message.popPointer<Dialog>() == picker_) {
            closePicker();
            // A NUL would end the text.
            if (picked && pickedGlyph_ != 0) {
                const char glyph = static_cast<char>(pickedGlyph_);
                keyCursor_ = offsetOf(cursor_);
                insertAtCursor(std::string_view(&glyph, 1), false);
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
    if (kept != text_) {
        history_.clear();
        text_.assign(kept);
    }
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
    rebuild();
    redrawAll_ = true;
}

void CodeEditor::rebuild() {
    tokenizeScript(scriptCharClasses(), text_, tokens_);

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

    marks_.clear(text_.size());
    recordMarks(compileScript(tokens_, compileState_, world_, tree_));
    fitSurfaces();
}

void CodeEditor::recordMarks(const ScriptNode& root) {
    // Pre-order without recursion: a popped node first leaves its next sibling, then
    // its first child on top, so children come before the siblings after them.
    using Pending = MarkVisit;
    std::vector<Pending>& pending = markStack_;
    pending.clear();
    pending.push_back(Pending{&root, NodeKind::Block});
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        const ScriptNode& n = *at.node;
        if (&n != &root && n.next) pending.push_back(Pending{n.next, at.parentKind});
        const std::uint32_t p = n.position;
        // An error is never replaced, and what was made after it at its place is not shown.
        if (marks_.holdsError(p)) continue;
        if (n.kind == NodeKind::WordArg &&
            (kWordArgsKeepParentColour[static_cast<std::size_t>(at.parentKind)] || marks_.holds(p)))
            continue;
        marks_.store(p, n.kind);
        if (n.firstChild) pending.push_back(Pending{n.firstChild, n.kind});
    }
}

void CodeEditor::fitSurfaces() {
    Widget* host = parent();
    const int viewW = host ? host->viewWidth : minWidth_;
    const int viewH = host ? host->viewHeight : minHeight_;
    const int width = std::max(longestLine_ + 1, viewW);
    const int height = std::max(static_cast<int>(lines_.size()), viewH);
    const bool same = surface.width() == width && surface.height() == height &&
                      (!host || (host->surface.width() == width && host->surface.height() == height));
    // A keystroke rarely changes the size: reallocating both surfaces would cost more
    // than drawing the text.
    if (same) return;
    redrawAll_ = true;
    surface.resize(width, height);
    setViewport(surface.width(), surface.height(), 0, 0);
    if (host) {
        host->resizeSurface(width, height);
        // A shorter text may leave the parent scrolled past its new end.
        host->scrollTo(host->scrollX, host->scrollY);
    }
}

// ---------------------------------------------------------------------------------
// Positions

int CodeEditor::lineLength(int row) const {
    return row >= 0 && row <= lastRow() ? lines_[static_cast<std::size_t>(row)].length() : 0;
}

int CodeEditor::effectiveColumn(TextPosition p) const {
    if (p.row < 0 || p.row > lastRow()) return 0;
    return std::clamp(p.column, 0, lineLength(p.row));
}

std::uint32_t CodeEditor::offsetOf(TextPosition p) const {
    if (p.row < 0 || p.row > lastRow()) return 0;
    return lines_[static_cast<std::size_t>(p.row)].start + static_cast<std::uint32_t>(effectiveColumn(p));
}

TextPosition CodeEditor::positionOf(std::uint32_t offset, TextPosition unchanged) const {
    // The first line whose end is at or after the offset; lines are in text order.
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), offset,
                                     [](const LineSpan& line, std::uint32_t o) { return line.end < o; });
    if (it == lines_.end() || it->start > offset) return unchanged;
    return TextPosition{static_cast<int>(offset - it->start), static_cast<int>(it - lines_.begin())};
}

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
    return to > from ? text_.substr(from, to - from) : std::string();
}

// ---------------------------------------------------------------------------------
// Drawing

void CodeEditor::draw() {
    redrawAll_ = false;
    changedFromRow_ = kNoChange;
    drawRows(0, surface.height() - 1);
}

void CodeEditor::drawRows(int fromRow, int toRow) {
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, surface.height() - 1);
    if (toRow < fromRow) return;
    const int width = surface.width();
    const std::uint8_t charset = surface.defaultCharset;
    std::vector<Cell>& cells = surface.cells();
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
        return (attr & 0xf0) == areaBackground ? static_cast<std::uint8_t>((attr & 0x0f) | marginBackground) : attr;
    };
    const char* chars = text_.data();
    for (int row = fromRow; row <= toRow; ++row) {
        Cell* line = cells.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        const int areaEnd = std::min(width, kTextAreaColumns);
        if (row > lastRow()) {
            std::fill(line, line + areaEnd, blank);
            std::fill(line + areaEnd, line + width, margin);
            continue;
        }
        const LineSpan& span = lines_[static_cast<std::size_t>(row)];
        // Between tokens there are only spaces; each token's characters are the text's own.
        int column = 0;
        auto gapTo = [&](int to) {
            to = std::min(to, width);
            for (; column < to; ++column) line[column] = column < kTextAreaColumns ? area : margin;
        };
        std::uint8_t c = kLineStartColour;
        for (std::size_t i = span.firstToken; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            std::uint8_t drawn;
            if (c == errorColour) {
                drawn = c;
            } else {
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
            gapTo(static_cast<int>(t.position - span.start));
            const bool lineEnd = t.type == TokenType::EndOfLine || t.type == TokenType::EndOfText;
            const char* from = lineEnd ? t.text.data() : chars + t.position;
            const int to = std::min(column + static_cast<int>(t.text.size()), width);
            const std::uint8_t tail = onMargin(drawn);
            for (int k = 0; column < to; ++column, ++k)
                line[column] = Cell{static_cast<std::uint8_t>(from[k]), column < kTextAreaColumns ? drawn : tail, charset};
            if (lineEnd) break;
        }
        gapTo(width);
    }

    if (hasSelection()) {
        TextPosition first, last;
        orderedSelection(first, last);
        for (int row = std::max(first.row, fromRow); row <= std::min(last.row, toRow); ++row) {
            const int from = std::max(row == first.row ? first.column : 0, 0);
            const int to = std::min(row == last.row ? last.column : lineLength(row), width);
            Cell* line = cells.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
            for (int column = from; column < to; ++column) line[column].attribute ^= kSelectionXor;
        }
    }

    if (cursor_.row >= fromRow && cursor_.row <= toRow) {
        const bool firstHalf = blinkCounter_ < kBlinkHalf;
        Cell* cell = surface.cellAt(effectiveColumn(cursor_), cursor_.row);
        const Cell under = surface.get(cursor_.column, cursor_.row);
        if (cell) {
            cell->character = overwrite_ && !firstHalf ? kBlockGlyph : under.character;
            cell->attribute = firstHalf ? colourScheme.codeCursor : colourScheme.codeCursorAlt;
            cell->charset = charset;
        }
    }
}

// ---------------------------------------------------------------------------------
// Keys and mouse

void CodeEditor::onKey(DisplayDevice& display) {
    // The picker reads the keys while it is open.
    if (picker_) return;
    dirtyFrom_ = dirtyTo_ = cursor_.row;
    markSelectionDirty();

    bool moved = handleMouse(display);
    if (!hasSelection() && (shiftHeld(display) || dragging_)) anchor_ = cursor_;
    if (handleNavigation(display)) {
        moved = true;
        history_.breakRun();
    }
    moved = handleEditing(display) || moved;
    if (!shiftHeld(display) && !dragging_ && moved) clearSelection();
    finishFrame(moved);
}

void CodeEditor::finishFrame(bool moved) {
    ++blinkCounter_;
    bool redraw = moved;
    if (blinkCounter_ == kBlinkHalf) redraw = true;
    if (blinkCounter_ >= kBlinkPeriod) {
        blinkCounter_ = 0;
        redraw = true;
    }
    if (!redraw) return;
    if (redrawAll_) {
        draw();
        return;
    }
    if (changedFromRow_ != kNoChange) {
        drawRows(std::min(dirtyFrom_, changedFromRow_), surface.height() - 1);
        changedFromRow_ = kNoChange;
        return;
    }
    // Only the cursor or the selection moved: the rows they covered before and after.
    dirtyFrom_ = std::min(dirtyFrom_, cursor_.row);
    dirtyTo_ = std::max(dirtyTo_, cursor_.row);
    markSelectionDirty();
    drawRows(dirtyFrom_, dirtyTo_);
}

void CodeEditor::markSelectionDirty() {
    if (!hasSelection()) return;
    dirtyFrom_ = std::min({dirtyFrom_, anchor_.row, cursor_.row});
    dirtyTo_ = std::max({dirtyTo_, anchor_.row, cursor_.row});
}

bool CodeEditor::handleMouse(DisplayDevice& display) {
    const CellPoint p = pointerInSurface(*this, display);
    bool shown = p.column >= 0 && p.row >= 0 && p.column < viewWidth && p.row < viewHeight;
    // Only where the parent shows the editor: the frame and whatever lies around the
    // view are not text.
    if (Widget* host = parent()) {
        const CellPoint v = pointerInView(*host, display);
        shown = shown && v.column >= 0 && v.row >= 0 && v.column < host->viewWidth && v.row < host->viewHeight;
    }
    if (!shown || !display.isMouseButtonDown(1)) {
        dragging_ = false;
        return false;
    }
    if (!dragging_) {
        markSelectionDirty();
        clearSelection();
        history_.breakRun();
    }
    cursor_ = TextPosition{p.column, std::min(p.row, lastRow())};
    dragging_ = true;
    return true;
}

bool CodeEditor::handleNavigation(DisplayDevice& display) {
    const bool control = controlHeld(display);
    const int row = cursor_.row;
    switch (display.scancode()) {
        case key::Esc:
            if (auto* dialog = dynamic_cast<Dialog*>(notifyTarget_)) {
                store();
                display.consumeKey();
                dialog->closeDialog(Message(notifyCode_));
            }
            return false;
        case key::Up:
            if (control) {
                scrollParentBy(-1);
            } else {
                if (row <= 0) return false;
                cursor_.row = row - 1;
            }
            break;
        case key::Down:
            if (control) {
                scrollParentBy(1);
            } else {
                if (row >= lastRow()) return false;
                cursor_.row = row + 1;
            }
            break;
        case key::Left: {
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
            cursor_.column = lineLength(cursor_.row);
            break;
        case key::PgUp:
            if (control) {
                cursor_ = TextPosition{0, parent() ? std::min<int>(parent()->scrollY, lastRow()) : 0};
            } else {
                cursor_.row = std::max(row - kPageRows, 0);
            }
            break;
        case key::PgDn:
            if (control) {
                const int lastShown = parent() ? parent()->scrollY + parent()->viewHeight - 1 : lastRow();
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

void CodeEditor::scrollParentBy(int rows) {
    Widget* host = parent();
    if (!host) return;
    host->scrollTo(host->scrollX, host->scrollY + rows);
    // The cursor goes along as far as it must to stay in view, or the scroll into view
    // that follows every navigation key would take the step back.
    const int top = host->scrollY;
    const int bottom = std::min(top + host->viewHeight - 1, lastRow());
    cursor_.row = std::clamp(cursor_.row, top, std::max(top, bottom));
}

void CodeEditor::scrollIntoView() {
    Widget* host = parent();
    if (!host) return;
    const int column = effectiveColumn(cursor_);
    int sx = host->scrollX;
    int sy = host->scrollY;
    if (column >= sx + host->viewWidth) sx = column - host->viewWidth + 1;
    if (column < sx) sx = column;
    if (cursor_.row >= sy + host->viewHeight) sy = cursor_.row - host->viewHeight + 1;
    if (cursor_.row < sy) sy = cursor_.row;
    if (sx != host->scrollX || sy != host->scrollY) host->scrollTo(sx, sy);
}

bool CodeEditor::handleEditing(DisplayDevice& display) {
    const int code = display.scancode();
    const int control = display.keyCode() & 255;
    // BACKSPACE and DEL move the cursor to select what they remove; undo comes back here.
    keyCursor_ = offsetOf(cursor_);
    const int typed = display.typedChar();

    // Room for new characters once the selection (which an insertion replaces) is gone.
    const int room = kCodeTextLimit - length() + static_cast<int>(selectedText().size());

    if (typed != 0 && !display.isKeyDown(key::Tilde)) {
        const char c = static_cast<char>(typed);
        const int column = effectiveColumn(cursor_);
        if (overwrite_ && !hasSelection() && column < lineLength(cursor_.row)) {
            const std::uint32_t at = offsetOf(cursor_);
            replaceRange(at, at + 1, std::string_view(&c, 1), true);
            return true;
        }
        if (room <= 0) return false;
        insertAtCursor(std::string_view(&c, 1), true);
        return true;
    }
    switch (code) {
        case key::Enter:
        case key::EnterPad:
            if (room <= 0) return false;
            insertAtCursor("\n", true);
            return true;
        case key::Tab: {
            if (room <= 0) return false;
            insertAtCursor(std::string_view(&kIndentMark, 1), true);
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
                anchor_ = cursor_;
                cursor_ = positionOf(at - 1, cursor_);
            }
            insertAtCursor({}, false);
            return true;
        case key::Del:
        case key::DelPad:
            if (text_.empty()) return false;
            if (!hasSelection()) {
                anchor_ = cursor_;
                cursor_ = positionOf(offsetOf(cursor_) + 1, cursor_);
            }
            insertAtCursor({}, false);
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
            insertAtCursor({}, false);
            return true;
        case 22:  // CTRL+V
            insertAtCursor(upToNul(clipboard_), false);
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
            display.consumeKey();
            openPicker(display);
            return false;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------------
// Changing the text

void CodeEditor::insertAtCursor(std::string_view inserted, bool typed) {
    std::uint32_t from = offsetOf(cursor_);
    std::uint32_t to = from;
    if (hasSelection()) {
        TextPosition first, last;
        orderedSelection(first, last);
        from = offsetOf(first);
        to = std::max(offsetOf(last), from);
        clearSelection();
    }
    replaceRange(from, to, inserted, typed);
}

void CodeEditor::replaceRange(std::uint32_t from, std::uint32_t to, std::string_view inserted, bool typed) {
    const std::uint32_t cursorBefore = keyCursor_;
    from = std::min<std::uint32_t>(from, static_cast<std::uint32_t>(text_.size()));
    to = std::clamp<std::uint32_t>(to, from, static_cast<std::uint32_t>(text_.size()));
    const std::size_t room = kCodeTextLimit - (text_.size() - (to - from));
    inserted = inserted.substr(0, room);
    if (from == to && inserted.empty()) return;
    history_.record(from, std::string_view(text_).substr(from, to - from), inserted, cursorBefore, typed);
    changeText(from, to, inserted);
    cursor_ = positionOf(from + static_cast<std::uint32_t>(inserted.size()), TextPosition{0, lastRow()});
    scrollIntoView();
}

void CodeEditor::changeText(std::uint32_t from, std::uint32_t to, std::string_view inserted) {
    // Lines above the change keep their tokens, and their marks: the compiler never takes
    // a later line back into an earlier one. Only the rows from the change down are redrawn.
    changedFromRow_ = std::min(changedFromRow_, positionOf(from, TextPosition{0, lastRow()}).row);
    text_.replace(from, to - from, inserted);
    // Selection replaced or not, one compilation of the final text shows the same.
    rebuild();
}

void CodeEditor::applyStep(const EditHistory::Step& step, bool forward) {
    const std::string_view out = forward ? step.removed : step.inserted;
    const std::string_view in = forward ? step.inserted : step.removed;
    const std::uint32_t from = std::min<std::uint32_t>(step.offset, static_cast<std::uint32_t>(text_.size()));
    const std::uint32_t to = std::min<std::uint32_t>(from + static_cast<std::uint32_t>(out.size()),
                                                     static_cast<std::uint32_t>(text_.size()));
    clearSelection();
    changeText(from, to, in);
    const std::uint32_t at = forward ? from + static_cast<std::uint32_t>(in.size()) : step.cursorBefore;
    cursor_ = positionOf(at, TextPosition{0, lastRow()});
    scrollIntoView();
}

// ---------------------------------------------------------------------------------
// The glyph picker

void CodeEditor::openPicker(DisplayDevice& display) {
    closePicker();
    auto dialog = std::make_unique<GlyphPickerDialog>(*this);
    pickedColour_ = colourScheme.pickerFrame;
    auto* grid = dialog->addItem(std::make_unique<CharColourPicker>(kGlyphPicked, pickedGlyph_, pickedColour_));
    dialog->addHint(" ENTER ", "Insert");
    dialog->addHint(" ESC ", "Cancel");
    dialog->setOwner(this);
    picker_ = display.root().attach(std::move(dialog));
    picker_->show();
    picker_->setFocus(grid);
}

void CodeEditor::closePicker() {
    if (!picker_) return;
    GlyphPickerDialog* doomed = picker_;
    doomed->editor_ = nullptr;
    picker_ = nullptr;
    // Detached rather than destroyed through the root, whose focus must stay as it is.
    if (Widget* holder = doomed->parent()) holder->detach(doomed).reset();
}

// ---------------------------------------------------------------------------------

CodeEditor* attachCodeView(Widget& host, World& world, std::string& clipboard) {
    constexpr int kWidth = 59, kHeight = 23;
    auto view = std::make_unique<ScrollView>();
    view->setGeometry(kWidth, kHeight, 1, 1);
    view->setViewport(kWidth, kHeight, 0, 0);
    ScrollView* shown = host.attach(std::move(view));
    return shown->attach(std::make_unique<CodeEditor>(world, clipboard, kWidth, kHeight));
}

}  // namespace glimmor
