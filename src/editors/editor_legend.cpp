/*
 * Draws the title panel, legend and name summary of an editor, and posts its top-bar keys to the
 * parent widget as command codes. SummaryEditor joins these: onKey tries the forwarding functions
 * that its CommandKeys allow, and a Redraw message paints panel, legend and then the subclass's
 * summary. The legend table and the key table are separate, so a changed command has to be edited
 * in both.
 */
#include "editors/editor_legend.h"

#include <array>
#include <string>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/framework/drawing.h"
#include "ui/framework/widget.h"

namespace glimmor {
namespace {

struct LegendHint {
    int row;
    int column;
    const char* key;
    const char* label;
    bool altBackground;
    bool highlighted;
};

constexpr std::array<LegendHint, 6> kLegend{{
    {2, 61, " N ", "New", false, false},
    {2, 70, " H ", "Help", true, true},
    {3, 61, " L ", "Load", true, false},
    {3, 70, " Q ", "Quit", false, false},
    {4, 61, " S ", "Save", false, false},
    {4, 70, " W ", "World", true, false},
}};

constexpr int kHintWidth = 18;
constexpr int kPanelX = 60;

struct CommandKey {
    int scancode;
    char letter;
    int code;
};

// Help has a legend entry but no row here, so its key is not taken.
constexpr std::array<CommandKey, 5> kCommandKeys{{
    {key::W, 'w', EditorWorldMenu},
    {key::N, 'n', EditorNew},
    {key::L, 'l', EditorLoadWorld},
    {key::S, 's', EditorSaveWorld},
    {key::Q, 'q', EditorQuit},
}};

// The key is consumed and true is answered even when the editor has no parent, so the caller stops
// looking for other meanings of the key.
bool postCommand(DisplayDevice& display, Widget& editor, int code) {
    if (Widget* parent = editor.parent()) parent->post(Message(code));
    display.consumeKey();
    return true;
}

}  // namespace

void drawEditorPanel(CellSurface& surface, std::string_view title) {
    surface.clear();
    fillRect(surface, kPanelX, 0, surface.width() - kPanelX, surface.height(), ' ', colourScheme.panel);
    putText(surface, kPanelX + 1, 1, title, colourScheme.panel);
}

// The heading counts all names, including those that do not fit below it.
void drawNameSummary(CellSurface& surface, std::string_view heading, const std::vector<std::string_view>& names) {
    putText(surface, 1, 1, std::string(heading) + ": " + std::to_string(names.size()), colourScheme.panelHeading);
    // Rows start at 3 and stop at the surface's end: with a height of 25, indexes 0 to 21 are
    // drawn, 22 names. Each name is cut to 56 characters, so from column 2 it ends at column 57 at
    // the latest, short of the panel at 60.
    for (std::size_t i = 0; i < names.size() && 3 + static_cast<int>(i) < surface.height(); ++i)
        putText(surface, 2, 3 + static_cast<int>(i), names[i].substr(0, kPanelX - 4), colourScheme.panel);
}

void drawEditorLegend(CellSurface& surface, int noteRow) {
    for (const LegendHint& hint : kLegend) {
        const auto keyAttr = static_cast<std::uint8_t>(
            (hint.altBackground ? colourScheme.hintKeyBgAlt : colourScheme.hintKeyBg) | colourScheme.hintKeyFg);
        putKeyHint(surface, hint.row, hint.column, kHintWidth, hint.key, hint.label, keyAttr,
                   hintLabelAttr(hint.highlighted));
    }
    if (noteRow >= 0) drawEditorAltNote(surface, noteRow);
}

void drawEditorAltNote(CellSurface& surface, int row) {
    putText(surface, kPanelX + 1, row, "Use Alt to access", colourScheme.panelHeading);
    putText(surface, kPanelX + 1, row + 1, "the above options", colourScheme.panelHeading);
}

// Alt+L, for instance, matches the third row and posts 12. A key that matches no row is left
// unconsumed for others to read.
bool forwardAltCommand(DisplayDevice& display, Widget& editor) {
    const int code = display.keyCode();
    for (const CommandKey& command : kCommandKeys)
        if (code == key::altCode(command.scancode)) return postCommand(display, editor, command.code);
    return false;
}

// The comparison is exact, so a capital W does not match 'w'.
bool forwardLetterCommand(DisplayDevice& display, Widget& editor) {
    const int typed = display.typedChar();
    for (const CommandKey& command : kCommandKeys)
        if (typed == command.letter) return postCommand(display, editor, command.code);
    return false;
}

SummaryEditor::SummaryEditor(DisplayDevice& display, std::string_view title, CommandKeys keys, int noteRow)
    : title_(title), keys_(keys), noteRow_(noteRow) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
}

// An Alt hit returns before the letters are tried, so one key press posts at most one command.
void SummaryEditor::onKey(DisplayDevice& display) {
    if (keys_ != CommandKeys::Letter && forwardAltCommand(display, *this)) return;
    if (keys_ != CommandKeys::Alt) forwardLetterCommand(display, *this);
}

// The order matters: drawEditorPanel clears the whole surface and would wipe out a legend or
// summary drawn earlier.
bool SummaryEditor::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Redraw)) {
        drawEditorPanel(surface, title_);
        drawEditorLegend(surface, noteRow_);
        drawSummary();
    }
    return true;
}

}  // namespace glimmor
