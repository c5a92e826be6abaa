#include "ui/dialogs/glyph_dialog.h"

#include <memory>

#include "ui/widgets/char_colour_picker.h"

namespace glimmor {

Dialog* openGlyphDialog(DialogSlot<Dialog>& slot, std::string_view title, int appliedCode,
                        std::uint8_t& glyph, std::uint8_t& colour) {
    auto dialog = std::make_unique<Dialog>(title);
    auto* picker = dialog->addItem(std::make_unique<CharColourPicker>(appliedCode, glyph, colour));
    dialog->addHint(" ESC ", "Cancel");
    dialog->addHint(" TAB ", "Switch char/color");
    dialog->addHint(" ARROWS ", "Modify Value");
    dialog->addHint(" ENTER ", "Apply Changes");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    Dialog* shown = slot.open(std::move(dialog));
    shown->setFocus(picker);
    return shown;
}

}  // namespace glimmor
