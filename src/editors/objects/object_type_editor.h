#pragma once

#include "editors/editor_base.h"

namespace glimmor {

struct EditorContext;

// The "EDITOR : OBJECTS" screen. For now it lists the world's own object types and
// answers the top-bar commands (Alt or the plain letter); editing their members comes
// with the type canvas.
class ObjectTypeEditor : public SummaryEditor {
public:
    ObjectTypeEditor(DisplayDevice& display, EditorContext& context);

private:
    void drawSummary() override;
};

}  // namespace glimmor
