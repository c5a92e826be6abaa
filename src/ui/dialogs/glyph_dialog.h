#pragma once

#include <cstdint>
#include <string_view>

#include "ui/dialogs/dialog_slot.h"

namespace glimmor {

// Opens in the slot the dialog that edits a glyph and its colour: a char and colour
// picker on the two values, which has the dialog's keys, and its hints. ENTER reports
// appliedCode to the owner, ESC cancels; the values are edited in place, so the owner
// keeps them where it can apply or drop them.
Dialog* openGlyphDialog(DialogSlot<Dialog>& slot, std::string_view title, int appliedCode,
                        std::uint8_t& glyph, std::uint8_t& colour);

}  // namespace glimmor
