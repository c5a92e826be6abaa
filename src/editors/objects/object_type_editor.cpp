#include "editors/objects/object_type_editor.h"

#include <string_view>
#include <vector>

#include "editors/editor_context.h"
#include "world/world.h"

namespace glimmor {

ObjectTypeEditor::ObjectTypeEditor(DisplayDevice& display, EditorContext& context)
    : SummaryEditor(display, context, "EDITOR : OBJECTS", CommandKeys::AltOrLetter) {}

void ObjectTypeEditor::drawSummary() {
    std::vector<std::string_view> names;
    for (const auto& item : context_.world.customTypes.items()) names.push_back(item->name);
    drawNames("Object types", names);
}

}  // namespace glimmor
