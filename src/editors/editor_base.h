#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/framework/widget.h"

namespace glimmor {

struct EditorContext;

// One key hint of an editor's panel: the key on the grey key background (the cyan one
// with altBackground), then its label, normal or highlighted, `width` cells in all.
struct PanelHint {
    int row;
    int column;
    const char* key;
    const char* label;
    bool altBackground = false;
    bool highlighted = false;
    int width = 18;
};

void drawPanelHint(CellSurface& surface, const PanelHint& hint);

// One row of an editor's panel with the keys that act on it, so the hint shown and the
// key taken come from one table and cannot drift apart. A row whose keys the editor
// reads as editing keys (arrows, TAB) has no keys here and the action Action{}.
template <class Action>
struct PanelCommand {
    PanelHint hint;
    int altKey = 0;   // Alt with this scancode acts; 0 for none
    char letter = 0;  // this letter typed acts, where the editor takes letters; 0 for none
    Action action{};
};

// The action of the row whose key was pressed, Alt+key where alt is set and the plain
// letter where letters is set, with the key consumed; Action{} when none is.
template <class Action, std::size_t N>
Action takePanelCommand(DisplayDevice& display, const std::array<PanelCommand<Action>, N>& rows, bool alt,
                        bool letters) {
    const int code = display.keyCode();
    const int typed = display.typedChar();
    for (const PanelCommand<Action>& row : rows) {
        const bool altHit = alt && row.altKey != 0 && code == key::altCode(row.altKey);
        const bool letterHit = letters && row.letter != 0 && typed == row.letter;
        if (!altHit && !letterHit) continue;
        display.consumeKey();
        return row.action;
    }
    return Action{};
}

template <class Action, std::size_t N>
void drawPanelHints(CellSurface& surface, const std::array<PanelCommand<Action>, N>& rows) {
    for (const PanelCommand<Action>& row : rows) drawPanelHint(surface, row.hint);
}

// How an editor's top-bar commands are typed: Alt+letter, also the plain letter, or
// only the plain letter.
enum class CommandKeys { Alt, AltOrLetter, Letter };

// What the world editor's six editors share: the full screen, the panel with the
// editor's title and the top-bar legend, the top-bar commands posted to the shell,
// and the rule that while a dialog of the editor has the keys, the editor's own
// keys (its Alt commands above all) wait.
class EditorBase : public Widget {
public:
    ~EditorBase() override;

    // Runs the editor's keys unless one of its dialogs has them.
    void onKey(DisplayDevice& display) final;

    // The shell calls this right after a load replaced the world's records, before any
    // queued message or key reaches the editor: it lets go of every pointer into the
    // old records (and finds again by name what it can).
    virtual void worldReplaced();

protected:
    EditorBase(DisplayDevice& display, EditorContext& context, std::string_view title, CommandKeys keys);

    // A dialog of this editor has the keys: one it holds as its focus target, or one
    // of its own on the root (a code editor's glyph picker).
    bool dialogHasKeys() const;

    // The editor's keys of the frame; by default the top-bar commands.
    virtual void editorKey(DisplayDevice& display);
    // A dialog of the editor on the root, which is not its focus target, is open.
    virtual bool rootDialogOpen() const;

    // Posts the top-bar command of the key to the parent, Alt or plain letter as the
    // editor takes them, and consumes the key. Answers whether the key was one.
    bool forwardCommand(DisplayDevice& display);
    bool forwardAltCommand(DisplayDevice& display);
    bool forwardLetterCommand(DisplayDevice& display);

    // Clears the surface, fills the right-hand panel (columns 60..79) with spaces in
    // `panel`, writes the title at (61, 1) and the legend on rows 2..4 (New/Help,
    // Load/Quit, Save/World), and "Use Alt to access" / "the above options" on
    // noteRow and noteRow + 1 unless noteRow is negative.
    void drawPanel(int noteRow);
    // The note lines alone, for editors that put them lower.
    void drawAltNote(int row);

    EditorContext& context_;

private:
    // Posts the shell command to the parent; answers false for no command (0).
    bool postCommand(int code);

    std::string title_;
    CommandKeys keys_;
};

}  // namespace glimmor
