#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/dialogs/dialog.h"

namespace glimmor {

// How a name prompt looks: its title, the field's limits, the button beside the field
// (none when button is empty) and the label of its ESC hint.
struct NamePrompt {
    std::string_view title;
    int maxLength = 60;
    int width = 11;
    bool noSpaces = false;
    std::string_view button{};
    int code = 0;
    std::string_view escLabel = "Cancel";
};

// A small dialog with a "Name" label, a text field bound to `name` (edits take effect
// at once) and an optional button sending prompt.code, all on one row, and the hints
// of a form. Not yet attached or shown.
std::unique_ptr<Dialog> makeNamePrompt(const NamePrompt& prompt, std::string& name);

}  // namespace glimmor
