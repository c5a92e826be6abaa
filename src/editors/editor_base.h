#pragma once

#include <string>
#include <string_view>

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
    std::string title_;
    CommandKeys keys_;
};

}  // namespace glimmor
