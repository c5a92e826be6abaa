/*
 * Holds back an editor's keys while one of its dialogs has them, and otherwise turns top-bar keys
 * into command codes posted to the parent. A key passes from onKey through dialogHasKeys to
 * editorKey, whose default looks it up in kLegend. The same table draws the hints in drawPanel, so
 * adding or changing a row alters both the picture and the key.
 */
#include "editors/editor_base.h"

#include <array>
#include <cstdint>
#include <string>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/editor_commands.h"
#include "ui/framework/drawing.h"

namespace glimmor {
namespace {

// The top-bar legend and the shell's commands its keys post; Help is a hint only.
constexpr std::array<PanelCommand<int>, 6> kLegend{{
    {{2, 61, " N ", "New", false, false}, key::N, 'n', NewWorld},
    {{2, 70, " H ", "Help", true, true}},
    {{3, 61, " L ", "Load", true, false}, key::L, 'l', OpenLoadWorld},
    {{3, 70, " Q ", "Quit", false, false}, key::Q, 'q', AskQuit},
    {{4, 61, " S ", "Save", false, false}, key::S, 's', OpenSaveWorld},
    {{4, 70, " W ", "World", true, false}, key::W, 'w', OpenWorldMenu},
}};

constexpr int kPanelX = 60;

}  // namespace

// The attribute is one byte: background and foreground are joined with a bitwise or, so each
// colour must keep to its own bits.
void drawPanelHint(CellSurface& surface, const PanelHint& hint) {
    const ColourScheme& c = colourScheme;
    const auto keyAttr =
        static_cast<std::uint8_t>((hint.altBackground ? c.hintKeyBgAlt : c.hintKeyBg) | c.hintKeyFg);
    putKeyHint(surface, hint.row, hint.column, hint.width, hint.key, hint.label, keyAttr,
               hintLabelAttr(hint.highlighted));
}

EditorBase::EditorBase(DisplayDevice& display, EditorContext& context, std::string_view title,
                       CommandKeys keys)
    : context_(context), title_(title), keys_(keys) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
}

EditorBase::~EditorBase() = default;

void EditorBase::onKey(DisplayDevice& display) {
    if (!dialogHasKeys()) editorKey(display);
}

void EditorBase::worldReplaced() {}

// Focus on the editor itself does not count as a dialog, nor does having no focus target.
bool EditorBase::dialogHasKeys() const {
    return (focus() && focus() != this) || rootDialogOpen();
}

bool EditorBase::rootDialogOpen() const {
    return false;
}

void EditorBase::editorKey(DisplayDevice& display) {
    forwardCommand(display);
}

// Alt is tried first and a hit returns at once, since the key is already consumed. With
// AltOrLetter both lookups may run, with Alt or Letter just one.
bool EditorBase::forwardCommand(DisplayDevice& display) {
    if (keys_ != CommandKeys::Letter && forwardAltCommand(display)) return true;
    return keys_ != CommandKeys::Alt && forwardLetterCommand(display);
}

bool EditorBase::forwardAltCommand(DisplayDevice& display) {
    return postCommand(takePanelCommand(display, kLegend, true, false));
}

bool EditorBase::forwardLetterCommand(DisplayDevice& display) {
    return postCommand(takePanelCommand(display, kLegend, false, true));
}

// Code 0 is what takePanelCommand gives when no row matched, so no command may use it. A matched
// key answers true even without a parent, because it has been consumed.
bool EditorBase::postCommand(int code) {
    if (code == 0) return false;
    if (Widget* shell = parent()) shell->post(Message(code));
    return true;
}

// Clearing comes first, so anything an editor draws on its surface must follow this call.
void EditorBase::drawPanel(int noteRow) {
    const ColourScheme& c = colourScheme;
    surface.clear();
    fillRect(surface, kPanelX, 0, surface.width() - kPanelX, surface.height(), ' ', c.panel);
    putText(surface, kPanelX + 1, 1, title_, c.panel);
    drawPanelHints(surface, kLegend);
    if (noteRow >= 0) drawAltNote(noteRow);
}

void EditorBase::drawAltNote(int row) {
    putText(surface, kPanelX + 1, row, "Use Alt to access", colourScheme.panelHeading);
    putText(surface, kPanelX + 1, row + 1, "the above options", colourScheme.panelHeading);
}

}  // namespace glimmor
