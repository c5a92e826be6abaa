#pragma once

#include <string>
#include <string_view>

#include "ui/dialogs/dialog_slot.h"

namespace glimmor {

class CodeEditor;
class World;

// Opens in the slot the dialog in which one script is edited: a 42 x 16 code editor on
// `code`, compiled at once and given the dialog's keys, with the code editor's keys as
// hints. ESC stores the text into `code`, which the owner keeps alive (or unbinds)
// while the dialog is open, and reports Dismissed with the dialog to the owner. The
// editor's glyph picker stands on the root; the owner's own keys wait while it is
// open, as the dialog keeps the owner's focus until it closes.
CodeEditor* openCodeDialog(DialogSlot<Dialog>& slot, std::string_view title, World& world,
                           std::string& clipboard, std::string& code);

}  // namespace glimmor
