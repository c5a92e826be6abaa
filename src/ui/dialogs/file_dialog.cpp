#include "ui/dialogs/file_dialog.h"

namespace glimmor {

FileDialog::FileDialog(std::string_view title, int code)
    : Dialog(title), ownedList_(std::make_unique<FileList>(code)), list_(ownedList_.get()) {}

void FileDialog::build() {
    if (ownedList_) addItem(std::move(ownedList_));
    addHint(" ESC ", "Cancel");
    addHint(" UP/DOWN ", "Select a file");
    addHint(" PGUP/PGDN ", "Select a file");
    addHint(" ENTER ", "Choose selected");
    addHint(" MOUSEWHEEL ", "Scroll Window");
    addHint(" TILDE ", "Show/Hide Dialog");
    show();
    setFocus(list_);
}

}  // namespace glimmor
