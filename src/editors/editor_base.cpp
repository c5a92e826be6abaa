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

constexpr std::array<PanelHint, 6> kLegend{{
    {2, 61, " N ", "New", false, false},
    {2, 70, " H ", "Help", true, true},
    {3, 61, " L ", "Load", true, false},
    {3, 70, " Q ", "Quit", false, false},
    {4, 61, " S ", "Save", false, false},
    {4, 70, " W ", "World", true, false},
}};

constexpr int kPanelX = 60;

struct CommandKey {
    int scancode;
    char letter;
    int code;
};

constexpr std::array<CommandKey, 5> kCommandKeys{{
    {key::W, 'w', OpenWorldMenu},
    {key::N, 'n', NewWorld},
    {key::L, 'l', OpenLoadWorld},
    {key::S, 's', OpenSaveWorld},
    {key::Q, 'q', AskQuit},
}};

}  // namespace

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

bool EditorBase::dialogHasKeys() const {
    return (focus() && focus() != this) || rootDialogOpen();
}

bool EditorBase::rootDialogOpen() const {
    return false;
}

void EditorBase::editorKey(DisplayDevice& display) {
    forwardCommand(display);
}

bool EditorBase::forwardCommand(DisplayDevice& display) {
    if (keys_ != CommandKeys::Letter && forwardAltCommand(display)) return true;
    return keys_ != CommandKeys::Alt && forwardLetterCommand(display);
}

bool EditorBase::forwardAltCommand(DisplayDevice& display) {
    const int code = display.keyCode();
    for (const CommandKey& command : kCommandKeys) {
        if (code != key::altCode(command.scancode)) continue;
        if (Widget* shell = parent()) shell->post(Message(command.code));
        display.consumeKey();
        return true;
    }
    return false;
}

bool EditorBase::forwardLetterCommand(DisplayDevice& display) {
    const int typed = display.typedChar();
    for (const CommandKey& command : kCommandKeys) {
        if (typed != command.letter) continue;
        if (Widget* shell = parent()) shell->post(Message(command.code));
        display.consumeKey();
        return true;
    }
    return false;
}

void EditorBase::drawPanel(int noteRow) {
    const ColourScheme& c = colourScheme;
    surface.clear();
    fillRect(surface, kPanelX, 0, surface.width() - kPanelX, surface.height(), ' ', c.panel);
    putText(surface, kPanelX + 1, 1, title_, c.panel);
    for (const PanelHint& hint : kLegend) drawPanelHint(surface, hint);
    if (noteRow >= 0) drawAltNote(noteRow);
}

void EditorBase::drawAltNote(int row) {
    putText(surface, kPanelX + 1, row, "Use Alt to access", colourScheme.panelHeading);
    putText(surface, kPanelX + 1, row + 1, "the above options", colourScheme.panelHeading);
}

}  // namespace glimmor
