#include "editors/boards/board_editor.h"

namespace glimmor {

void BoardEditor::openObjectProperties() {}

void BoardEditor::openGlyphDialog(bool) {}

void BoardEditor::applyGlyphDialog(bool) {}

void BoardEditor::openCodeDialog() {}

}  // namespace glimmor
