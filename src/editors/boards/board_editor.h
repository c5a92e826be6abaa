#pragma once

#include <cstdint>

#include "editors/boards/board_session.h"
#include "editors/boards/draw_mode.h"
#include "editors/editor_base.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog_slot.h"

namespace glimmor {

struct EditorContext;
class BoardView;
class BrushPalette;
class ColourSelector;
class ObjectType;
class World;

// The codes the board editor receives from its view and its dialogs.
enum BoardEditorCode : int {
    ShowStatusLine = 10,       // the view: the cursor or the board changed
    ClearBoardConfirmed = 11,  // "Clear Board?" "&yes"
    LibraryTypeChosen = 12,    // "Library Select": the chosen type, the dialog
    EditObjectCode = 13,       // object dialog "&edit code"
    EditObjectGlyph = 14,      // object dialog "&char and color"
    ObjectGlyphApplied = 15,   // glyph dialog on an object, applied
    EditTileGlyph = 16,        // object dialog "&tile under object "
    TileGlyphApplied = 17,     // glyph dialog on the tile, applied
    BoardChosen = 18,          // "Switch Boards": the board id, the dialog
};

// The "EDITOR : BOARDS" screen: the board view on the left 60 columns, a sidebar with
// the status line, the key menu, the brush palette and the colour selector. It owns the
// editing session all three children show and change, passes them the keys of the frame,
// and keeps one slot per dialog it opens.
class BoardEditor : public EditorBase {
public:
    BoardEditor(DisplayDevice& display, EditorContext& context);
    ~BoardEditor() override;

    bool onMessage(DisplayDevice& display, Message& message) override;
    // Every pointer into the old world goes: the dialogs close and the session forgets its
    // cursors and histories and shows board 1 again.
    void worldReplaced() override;

    // "Clear Board?"
    void openClearConfirm();

    // "Switch Boards" and the board information dialog (board_list_dialogs.cpp).
    void openSwitchBoards();
    void openBoardInfo();

    // "Library Select" on library 0 items, 1 creatures, 2 terrains, 3 the world's own
    // types, and placing the chosen type at the cursor (library_select.cpp).
    void openLibrarySelect(int library);
    void placeLibraryType(const ObjectType& type);

    // The object properties, glyph and colour, and object code dialogs (object_dialogs.cpp).
    void openObjectProperties();
    void openGlyphDialog(bool objectVariant);
    void applyGlyphDialog(bool objectVariant);
    void openCodeDialog();

    World& world() const;
    BoardSession& session() { return session_; }
    ColourSelector& colours() const { return *colours_; }
    BrushPalette& brushes() const { return *brushes_; }
    BoardView& view() const { return *view_; }
    ConfirmDialog* clearConfirm() const { return clearConfirm_.get(); }

    // Working copies of the glyph and colour dialog.
    std::uint8_t editGlyph = 0;
    std::uint8_t editColour = 0;

private:
    void editorKey(DisplayDevice& display) override;
    void closeDialog(const Dialog* dialog);
    void drawScreen();
    void drawModeLabels();
    void drawStatusLine();
    void sessionChanged(SessionChange change);

    BoardSession session_;
    ColourSelector* colours_ = nullptr;
    BrushPalette* brushes_ = nullptr;
    BoardView* view_ = nullptr;
    DialogSlot<ConfirmDialog> clearConfirm_{*this};
    DialogSlot<Dialog> librarySelect_{*this};
    DialogSlot<Dialog> objectDialog_{*this};
    DialogSlot<Dialog> glyphDialog_{*this};
    DialogSlot<Dialog> codeDialog_{*this};
    DialogSlot<Dialog> boardInfo_{*this};
    DialogSlot<Dialog> switchBoards_{*this};
};

}  // namespace glimmor
