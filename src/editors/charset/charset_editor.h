#pragma once

#include "editors/editor_base.h"

namespace glimmor {

struct EditorContext;

// The "EDITOR : CHARSET" screen. For now it shows the 256 glyphs of the world font
// and answers the top-bar commands, which here are the plain letters w, n, l, s and
// q (no Alt); pixel editing comes with the glyph view.
class CharsetEditor : public SummaryEditor {
public:
    CharsetEditor(DisplayDevice& display, EditorContext& context);

private:
    void drawSummary() override;
};

}  // namespace glimmor
