#pragma once

#include "editors/editor_base.h"

namespace glimmor {

struct EditorContext;

// The "EDITOR : BOARDS" screen. For now it lists the world's boards by name and
// answers the top-bar commands (Alt or the plain letter); painting the boards comes
// with the board view.
class BoardEditor : public SummaryEditor {
public:
    BoardEditor(DisplayDevice& display, EditorContext& context);

private:
    void drawSummary() override;
};

}  // namespace glimmor
