#pragma once

#include "ui/framework/widget.h"

namespace glimmor {

class BoardSession;

// The session's chosen colours in the sidebar (rows 22 to 24): a row of sixteen swatches
// with the foreground marked above and the background below, and the switch that decides
// whether brushes keep their own colours ('D') or are painted in the chosen one ('d').
class ColourSelector : public Widget {
public:
    explicit ColourSelector(BoardSession& session);

    // c, C and d act unless the editor is entering text; the swatches and the switch take
    // the mouse in every mode.
    void onKey(DisplayDevice& display) override;
    // Every message draws the selector.
    bool onMessage(DisplayDevice& display, Message& message) override;

private:
    BoardSession& session_;
};

}  // namespace glimmor
