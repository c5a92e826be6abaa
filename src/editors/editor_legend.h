#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/widget.h"

namespace glimmor {


// Command codes an editor's top bar posts to the world editor (its parent).
enum EditorCommand : int {
    EditorWorldMenu = 10,
    EditorNew = 11,
    EditorLoadWorld = 12,
    EditorSaveWorld = 14,
    EditorQuit = 16,
};

// Clears the surface (character 0, attribute 0), fills the right-hand panel (columns
// 60..79, every row) with spaces in `panel` and writes the editor's title at (61, 1).
void drawEditorPanel(CellSurface& surface, std::string_view title);

// A heading with a count at (1, 1) and one name a row from row 3, for the screens
// that show a summary of what they will edit.
void drawNameSummary(CellSurface& surface, std::string_view heading, const std::vector<std::string_view>& names);

// The top-bar legend every editor shows in its right-hand panel: New/Help on row 2,
// Load/Quit on row 3, Save/World on row 4 (columns 61 and 70), then "Use Alt to
// access" and "the above options" on noteRow and noteRow + 1 (skipped when noteRow
// is negative, for editors that draw the note themselves).
void drawEditorLegend(CellSurface& surface, int noteRow = 6);

// The two note lines alone, at row and row + 1.
void drawEditorAltNote(CellSurface& surface, int row);

// Alt+W/N/L/S/Q (key code = scancode << 8, no character) posted to the editor's
// parent as 10/11/12/14/16; the key is consumed. Answers whether the key was one.
bool forwardAltCommand(DisplayDevice& display, Widget& editor);

// The same commands from the plain letters w, n, l, s and q (the charset editor's way).
bool forwardLetterCommand(DisplayDevice& display, Widget& editor);

// How an editor's top-bar commands are typed: Alt+letter, also the plain letter, or
// only the plain letter.
enum class CommandKeys { Alt, AltOrLetter, Letter };

// A full-screen editor that so far shows only a summary of what it edits: the panel
// with its title and the legend, and the top-bar commands forwarded to the shell.
class SummaryEditor : public Widget {
public:
    SummaryEditor(DisplayDevice& display, std::string_view title, CommandKeys keys, int noteRow = 6);

    void onKey(DisplayDevice& display) override;
    // Redraw repaints; every message is consumed.
    bool onMessage(DisplayDevice& display, Message& message) override;

protected:
    // The left-hand part, drawn after the panel.
    virtual void drawSummary() = 0;

private:
    std::string title_;
    CommandKeys keys_;
    int noteRow_;
};

}  // namespace glimmor
