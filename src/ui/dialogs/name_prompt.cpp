#include "ui/dialogs/name_prompt.h"

#include "ui/widgets/button.h"
#include "ui/widgets/label.h"
#include "ui/widgets/text_field.h"

namespace glimmor {

std::unique_ptr<Dialog> makeNamePrompt(const NamePrompt& prompt, std::string& name) {
    auto dialog = std::make_unique<Dialog>(prompt.title);
    dialog->addItem(std::make_unique<Label>("Name"));
    dialog->addItem(std::make_unique<TextField>(prompt.maxLength, prompt.width, name, prompt.noSpaces));
    if (!prompt.button.empty()) dialog->addItem(std::make_unique<Button>(prompt.button, prompt.code));
    dialog->addFormHints(prompt.escLabel);
    return dialog;
}

}  // namespace glimmor
