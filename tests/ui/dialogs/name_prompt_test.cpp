/*
 * Runs the dialog built by makeNamePrompt from the user's side, once with a button and once
 * without. Each round opens the prompt, checks title and hints on the screen, edits the field
 * through keys and looks at the string bound to it. Where there is a button, its accelerator must
 * then send the prompt's code together with the dialog.
 */
#include "ui/dialogs/name_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_harness.h"

namespace glimmor {
namespace {

using testing_ui::Harness;

struct PromptCase {
    const char* what;
    NamePrompt prompt;
    std::string typed;
    // What the bound name holds once the typed text is committed.
    std::string name;
    // Listed in the order in which they stand on the screen, as the search below moves forward
    // from hit to hit.
    std::vector<std::string> hints;
};

TEST(NamePrompt, FieldIsBoundWithItsLimitsAndTheButtonSendsItsCode) {
    // In the second case the blank is dropped before the limit counts: "ab cdefgh" gives "abcde",
    // not "abcd".
    const PromptCase cases[] = {
        {"with a button",
         {.title = "Save Thing", .button = "&save thing", .code = 15},
         "my thing",
         "my thing",
         {" ESC ", "Cancel", " UP/DOWN ", "Change field", " ENTER ", "Modify selected", " TILDE ",
          "Show/Hide Dialog"}},
        {"without a button, no spaces, five characters",
         {.title = "Info", .maxLength = 5, .width = 20, .noSpaces = true, .escLabel = "Exit"},
         "ab cdefgh",
         "abcde",
         {" ESC ", "Exit", " UP/DOWN ", "Change field"}},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // The field writes into this string, so it has to stay alive while the dialog takes input.
        std::string name;
        Dialog* dialog = h.open(makeNamePrompt(c.prompt, name));
        h.frames(2);
        const std::string screen = h.display.screenText();
        EXPECT_EQ(dialog->title(), c.prompt.title);
        EXPECT_NE(screen.find("Name"), std::string::npos);
        std::size_t at = 0;
        for (const std::string& hint : c.hints) {
            // Starting from the last hit checks the order too. Once a hint is missing, at is npos
            // and the later searches fail with it.
            at = screen.find(hint, at);
            EXPECT_NE(at, std::string::npos) << hint;
        }
        // The '&' is not drawn, and the title differs in case, so this text can come from the
        // button alone.
        EXPECT_EQ(screen.find("save thing") != std::string::npos, !c.prompt.button.empty());

        h.queueEnter();  // edit the field
        h.frames(2);
        h.display.typeText(c.typed);
        // A frame for each character and one to spare.
        h.frames(static_cast<int>(c.typed.size()) + 1);
        h.queueEnter();  // keep it
        h.frames(2);
        EXPECT_EQ(name, c.name) << "the field writes the bound name at once";

        // Without a button there is no code to wait for.
        if (c.prompt.button.empty()) continue;
        // The field was left with ENTER, so the letter now works as the button's accelerator and
        // is not typed into the name.
        h.display.typeText("s");
        h.frames(3);
        EXPECT_EQ(h.screen->codes, std::vector<int>{c.prompt.code});
        EXPECT_EQ(h.screen->lastDialog, dialog);
    }
}

}  // namespace
}  // namespace glimmor
