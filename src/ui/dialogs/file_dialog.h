#pragma once

#include <memory>
#include <string_view>

#include "ui/dialogs/dialog.h"
#include "ui/dialogs/file_list.h"

namespace glimmor {

// The choice of a file from one or more directories. Construct, addDirectory on
// fileList() once per directory, attach, build, then give it the keys. The owner
// receives code with the chosen name and the dialog, or Cancelled on ESC.
class FileDialog : public Dialog {
public:
    FileDialog(std::string_view title, int code);

    FileList& fileList() { return *list_; }
    // Adds the list, the hints and shows the dialog with the list active at once.
    void build();

private:
    std::unique_ptr<FileList> ownedList_;
    FileList* list_;
};

}  // namespace glimmor
