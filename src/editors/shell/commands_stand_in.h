#pragma once

#include "editors/editor_legend.h"

namespace glimmor {

struct EditorContext;

// Holds the commands editor's place until it arrives.
class PendingCommandsEditor : public SummaryEditor {
public:
    PendingCommandsEditor(DisplayDevice& display, EditorContext&)
        : SummaryEditor(display, "EDITOR : COMMANDS", CommandKeys::Alt, 8) {}

private:
    void drawSummary() override {}
};

}  // namespace glimmor
