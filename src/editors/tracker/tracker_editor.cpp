#include "editors/tracker/tracker_editor.h"

#include <string_view>
#include <vector>

#include "editors/editor_context.h"
#include "world/world.h"

namespace glimmor {

TrackerEditor::TrackerEditor(DisplayDevice& display, EditorContext& context)
    : SummaryEditor(display, context, "EDITOR : TRACKER", CommandKeys::Alt, 8) {}

void TrackerEditor::drawSummary() {
    std::vector<std::string_view> names;
    for (const auto& item : context_.world.tracks.items()) names.push_back(item->name);
    drawNames("Tracks", names);
}

}  // namespace glimmor
