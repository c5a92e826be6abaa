#include "editors/boards/board_editor.h"

#include <string_view>
#include <vector>

#include "editors/editor_context.h"
#include "world/world.h"

namespace glimmor {

BoardEditor::BoardEditor(DisplayDevice& display, EditorContext& context)
    : SummaryEditor(display, context, "EDITOR : BOARDS", CommandKeys::AltOrLetter) {}

void BoardEditor::drawSummary() {
    std::vector<std::string_view> names;
    for (const auto& item : context_.world.boards.items()) names.push_back(item->name);
    drawNames("Boards", names);
}

}  // namespace glimmor
