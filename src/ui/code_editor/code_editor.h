#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/compile_state.h"
#include "script/token.h"
#include "ui/code_editor/edit_history.h"
#include "ui/code_editor/mark_table.h"
#include "ui/framework/blink.h"
#include "ui/framework/widget.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {

class World;
class GlyphPickerDialog;

// The most characters a script may hold.
inline constexpr int kCodeTextLimit = 262'143;

// A place in the text: the column may lie right of the end of its line.
struct TextPosition {
    int column = 0;
    int row = 0;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// One line of the text: offsets of its first character and of its line-end token.
struct LineSpan {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t firstToken = 0;
    int length() const { return static_cast<int>(end - start); }
};

// The text rows a code editor must draw again: the rows the cursor and the selection
// covered before and after a move, and after a change of the text every row from the
// first changed one down. Drawing clips it to the rows in view.
class RedrawRange {
public:
    void addRows(int from, int to) {
        from_ = std::min(from_, from);
        to_ = std::max(to_, to);
    }
    void addRow(int row) { addRows(row, row); }
    void addFrom(int row) { addRows(row, kToEnd); }
    void addAll() { addRows(0, kToEnd); }
    void clear() {
        from_ = kToEnd;
        to_ = -1;
    }
    bool empty() const { return to_ < from_; }
    int from() const { return from_; }
    int to() const { return to_; }

private:
    static constexpr int kToEnd = std::numeric_limits<int>::max();
    // Everything at first, as nothing has been drawn yet.
    int from_ = 0;
    int to_ = kToEnd;
};

// The widget in which script code is written. It edits a private copy of the text,
// lexes and compiles the whole text after every change, and draws it with syntax
// colours and the first error running to the end of its line. Its surface is its view,
// of the size it is made with: it keeps its own scroll origin over the text and draws
// only the rows and columns in view, so a text of any shape costs no more cells than
// the view. A ScrollView parent shows and moves that origin with its bars and wheel.
// Its host makes it the focus target, loads the text in and stores it back when it
// chooses.
class CodeEditor : public DialogItem, public ScrollingContent {
public:
    CodeEditor(World& world, std::string& clipboard, int width = 59, int height = 23);
    ~CodeEditor() override;

    void onKey(DisplayDevice& display) override;
    // Redraw repaints; every message is consumed.
    bool onMessage(DisplayDevice& display, Message& message) override;
    void onSelectedKey(DisplayDevice& display) override;

    // Replaces the buffer (taking at most kCodeTextLimit characters), recompiles and
    // redraws. Cursor and selection stay where they were, kept inside the text; the
    // undo history is dropped when the text differs from the one held.
    void loadText(std::string_view text);
    const std::string& text() const { return text_; }
    void storeText(std::string& out) const { out = text_; }

    // ESC stores into the bound text (if any) and closes this dialog with a message of
    // this type; without a dialog ESC does nothing.
    void setNotify(Widget* dialog, int code);

    // An optional binding to the host's text: reload reads it, store writes it, ESC
    // stores. The host unbinds (null) before the text goes away.
    void bind(std::string* bound) { bound_ = bound; }
    std::string* bound() const { return bound_; }
    void reload();
    void store() const;

    // Lexes, compiles, rebuilds the line index and marks, and redraws.
    void recompile();

    // The whole text as if drawn on one surface: the longest line and one column more
    // by the line count, at least the view; the origin is the text cell shown at the
    // view's top left.
    ScrollExtent scrollExtent() const override;
    // Moves the origin (clamped into the extent) and redraws.
    void scrollContentTo(int column, int row) override;
    int scrollColumn() const { return scrollColumn_; }
    int scrollRow() const { return scrollRow_; }

    TextPosition cursor() const { return cursor_; }
    TextPosition anchor() const { return anchor_; }
    bool hasSelection() const { return anchor_.column != -1; }
    bool overwriteMode() const { return overwrite_; }
    bool pickerOpen() const { return picker_ != nullptr; }
    int length() const { return static_cast<int>(text_.size()); }
    const std::vector<LineSpan>& lines() const { return lines_; }
    const std::vector<Token>& tokens() const { return tokens_; }
    const MarkTable& marks() const { return marks_; }
    const EditHistory& history() const { return history_; }

private:
    friend class GlyphPickerDialog;

    struct MarkVisit {
        const ScriptNode* node;
        NodeKind parentKind;
    };

    // recompile without deciding what to redraw.
    void rebuild();
    void recordMarks(const ScriptNode& root);
    // Puts the origin at (column, row) clamped into the extent; a move redraws the whole
    // view and tells the parent, whose bars show the origin. Answers whether it moved.
    bool setOrigin(int column, int row);
    void tellParentOfScrolling();
    void draw();
    // Lines, selection and cursor of the text rows in the range that are in view.
    void drawRows(int fromRow, int toRow);
    void noteCursorRows();
    void finishFrame(bool moved);

    // Position arithmetic on the line index.
    int lastRow() const { return static_cast<int>(lines_.size()) - 1; }
    int lineLength(int row) const;
    int effectiveColumn(TextPosition p) const;
    std::uint32_t offsetOf(TextPosition p) const;
    TextPosition positionOf(std::uint32_t offset, TextPosition unchanged) const;

    bool handleMouse(DisplayDevice& display);
    bool handleNavigation(DisplayDevice& display);
    bool handleEditing(DisplayDevice& display);
    void scrollIntoView();
    void scrollViewBy(int rows);

    // Replaces the selection, if any, or nothing at the cursor by `inserted`; undo puts
    // the cursor back at the offset `cursorBefore`.
    void insertAtCursor(std::string_view inserted, bool typed, std::uint32_t cursorBefore);
    // Replaces [from, to) by `inserted` (cut to the room left under the limit), records
    // it for undo, recompiles and puts the cursor after it.
    void replaceRange(std::uint32_t from, std::uint32_t to, std::string_view inserted, bool typed,
                      std::uint32_t cursorBefore);
    void changeText(std::uint32_t from, std::uint32_t to, std::string_view inserted);
    void applyStep(const EditHistory::Step& step, bool forward);
    std::string selectedText() const;
    void orderedSelection(TextPosition& first, TextPosition& last) const;
    void clearSelection() { anchor_ = TextPosition{-1, 0}; }
    void openPicker(DisplayDevice& display);
    void closePicker();

    World& world_;
    std::string& clipboard_;
    std::string* bound_ = nullptr;
    Widget* notifyTarget_ = nullptr;
    int notifyCode_ = 0;
    Blink blink_;
    bool dragging_ = false;
    bool overwrite_ = false;
    std::vector<LineSpan> lines_;
    int longestLine_ = 0;
    // Both refer into text_ and are remade after each change of it; the tree is read only
    // while its marks are recorded, and is kept for its memory.
    std::vector<Token> tokens_;
    CompileState compileState_;
    ScriptTree tree_;
    MarkTable marks_;
    TextPosition cursor_;
    TextPosition anchor_{-1, 0};
    // The text cell shown at the top left of the view.
    int scrollColumn_ = 0;
    int scrollRow_ = 0;
    std::string text_;
    EditHistory history_;
    GlyphPickerDialog* picker_ = nullptr;
    std::uint8_t pickedGlyph_ = 0;
    std::uint8_t pickedColour_ = 0;
    RedrawRange redraw_;
    std::vector<MarkVisit> markStack_;
};

// The arrangement of the commands and configuration editors: a 59 x 23 editor in a
// scrolling view of that size at (1, 1) of the host. Answers the editor, whose parent
// is the view; the host still makes it its focus target.
CodeEditor* attachCodeView(Widget& host, World& world, std::string& clipboard);

}  // namespace glimmor
