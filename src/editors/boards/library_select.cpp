#include "editors/boards/board_editor.h"

namespace glimmor {

void BoardEditor::openLibrarySelect(int) {}

void BoardEditor::placeLibraryType(const ObjectType&) {}

}  // namespace glimmor
