#pragma once

namespace glimmor {

class CellSurface;
class DisplayDevice;
class Widget;

// Command codes an editor's top bar posts to the world editor (its parent).
enum EditorCommand : int {
    EditorWorldMenu = 10,
    EditorNew = 11,
    EditorLoadWorld = 12,
    EditorSaveWorld = 14,
    EditorQuit = 16,
};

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

}  // namespace glimmor
