#pragma once

#include "editors/editor_base.h"

namespace glimmor {

struct EditorContext;

// The "EDITOR : TRACKER" screen. For now it lists the world's tracks and answers the
// top-bar commands; editing their measures comes with the tracker view.
class TrackerEditor : public SummaryEditor {
public:
    TrackerEditor(DisplayDevice& display, EditorContext& context);

private:
    void drawSummary() override;
};

}  // namespace glimmor
