#include "editors/tracker/tracker_editor.h"

#include <string_view>
#include <vector>

#include "editors/editor_context.h"
#include "world/world.h"

namespace glimmor {

TrackerEditor::TrackerEditor(DisplayDevice& display, EditorContext& context)
    : SummaryEditor(display, "EDITOR : TRACKER", CommandKeys::Alt, 8), context_(context) {}

void TrackerEditor::drawSummary() {
    std::vector<std::string_view> names;
    for (const auto& item : context_.world.tracks.items()) names.push_back(item->name);
    drawNameSummary(surface, "Tracks", names);
}

}  // namespace glimmor
