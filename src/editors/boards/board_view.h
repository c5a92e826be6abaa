#pragma once

#include <functional>

#include "editors/boards/board_session.h"
#include "ui/framework/blink.h"
#include "ui/framework/widget.h"

namespace glimmor {

class Board;

// What the view asks of the screen around it: the dialogs its keys open, and the status
// line after a change or a blink.
struct BoardViewRequests {
    std::function<void(int library)> openLibrarySelect;
    std::function<void()> openObjectProperties;
    std::function<void(bool objectVariant)> openGlyphDialog;
    std::function<void()> showStatus;
};

// The left 60 x 25 cells of the board editor: the session's board with its cursor, drawn
// one cell per tile, with the selection highlight and the paste preview. It turns the keys
// and the mouse of the frame into the session's operations and asks for the dialogs;
// small boards stand centred, large ones scroll in a 60 x 25 viewport.
class BoardView : public Widget {
public:
    BoardView(BoardSession& session, BoardViewRequests requests);

    void onKey(DisplayDevice& display) override;
    // Every message draws the view.
    bool onMessage(DisplayDevice& display, Message& message) override;

    // The session's board, or null, with the surface sized to it.
    Board* currentBoard();
    // The session switches and the view shows the board around its cursor.
    void switchBoard(int id);
    // After a load: the session forgets the old world's boards and board 1 is shown.
    void forgetWorld();

    bool showName() const { return showName_; }

private:
    struct Pointer {
        int x = 0;
        int y = 0;
        bool onBoard = false;
    };

    Pointer pointer(DisplayDevice& display, const Board& board) const;
    void scrollToCursor();
    // A board was switched to: its name shows and the view stands around its cursor.
    void arrive();
    bool moveKeys(DisplayDevice& display, const Board& board);
    bool idleKeys(DisplayDevice& display, const Pointer& at);
    bool textKeys(DisplayDevice& display);
    bool pasteKeys(DisplayDevice& display);
    void draw(DisplayDevice& display);
    void drawPastePreview(const BoardCursor& at);

    BoardSession& session_;
    BoardViewRequests requests_;
    Blink blink_;
    bool showName_ = true;
};

}  // namespace glimmor
