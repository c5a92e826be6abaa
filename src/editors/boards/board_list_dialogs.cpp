#include "editors/boards/board_editor.h"

namespace glimmor {

void BoardEditor::openSwitchBoards() {}

void BoardEditor::openBoardInfo() {}

}  // namespace glimmor
