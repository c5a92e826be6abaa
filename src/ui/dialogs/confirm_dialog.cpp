/*
 * Builds a two-button question on the base dialog, each button carrying the code it was given.
 */
#include "ui/dialogs/confirm_dialog.h"

#include "ui/widgets/button.h"

namespace glimmor {

ConfirmDialog::ConfirmDialog(std::string_view title, int yesCode, int noCode)
    : Dialog(title), yesCode_(yesCode), noCode_(noCode) {}

void ConfirmDialog::build() {
    addItem(std::make_unique<Button>("&yes", yesCode_));
    addItem(std::make_unique<Button>("&no", noCode_));
    addHint(" ESC ", "Cancel");
    addHint(" UP/DOWN ", "Select a button");
    addHint(" ENTER ", "Choose selected");
    addHint(" TILDE ", "Show/Hide Dialog");
    // Comes last, because it paints the hints added so far.
    show();
}

}  // namespace glimmor
