#pragma once

#include <string_view>

#include "ui/dialogs/dialog.h"

namespace glimmor {

// A yes/no question. Attach it, build it, then give it the keys; the owner receives
// yesCode or noCode (or Cancelled on ESC) with the dialog.
class ConfirmDialog : public Dialog {
public:
    ConfirmDialog(std::string_view title, int yesCode, int noCode);

    void build();

    int yesCode() const { return yesCode_; }
    int noCode() const { return noCode_; }

private:
    int yesCode_;
    int noCode_;
};

}  // namespace glimmor
