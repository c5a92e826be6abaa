/*
 * Draws the start screen and turns typed letters into dialogs, a focus change or commands for the
 * application. One table, kMenu, feeds both the painted hints and the key lookup. Each dialog
 * lives in its own slot, and its reply returns to onMessage as a code, where the slot must accept
 * it before anything else happens. The world name is a reference to the caller's string, so a
 * choice made here is seen there at once and must not outlive it.
 */
#include "ui/screens/title_screen.h"

#include <array>
#include <string_view>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "ui/framework/drawing.h"
#include "ui/screens/app_commands.h"
#include "ui/screens/speed_slider.h"
#include "ui/widgets/label.h"

namespace glimmor {

namespace {

enum class MenuAction { None, LoadWorld, Play, RestoreGame, Quit, About, Profile, EditWorld, Speed };

// The menu's hints and the letters that act on them; Join is a hint only.
struct MenuRow {
    int row;
    std::string_view key;
    std::string_view label;
    // Picks between the two key backgrounds; the rows alternate it so that neighbouring hints
    // stand apart.
    bool altKeyBackground;
    bool highlighted;
    // Zero marks a row that no key acts on. The letter is separate from the painted key text, so
    // change both together.
    char letter = 0;
    MenuAction action = MenuAction::None;
};

// The array size must match the number of rows: with fewer rows than 9, the rest would be
// zero-filled and painted as blank hints at row 0.
constexpr std::array<MenuRow, 9> kMenu = {{
    {7, " W ", "World", true, true, 'w', MenuAction::LoadWorld},
    {11, " P ", "Play", false, false, 'p', MenuAction::Play},
    {12, " R ", "Restore Game", true, true, 'r', MenuAction::RestoreGame},
    {14, " J ", "Join", false, true},
    {15, " Q ", "Quit", true, true, 'q', MenuAction::Quit},
    {17, " A ", "About GLIMMOR", false, false, 'a', MenuAction::About},
    {18, " Y ", "Your Profile", true, true, 'y', MenuAction::Profile},
    {20, " E ", "Game Editor", false, true, 'e', MenuAction::EditWorld},
    {21, " S ", "Game Speed", true, true, 's', MenuAction::Speed},
}};

// Compares exactly, so only lower-case letters count: 'r' gives RestoreGame, while 'R' and 'j'
// give None.
MenuAction menuAction(int typed) {
    for (const MenuRow& m : kMenu)
        if (m.letter != 0 && typed == m.letter) return m.action;
    return MenuAction::None;
}

constexpr int kPanelX = 60;
constexpr int kMenuX = 62;
// From column 62, a width of 18 ends at column 79, the last one of an 80-column display.
constexpr int kMenuWidth = 18;

}  // namespace

TitleScreen::TitleScreen(DisplayDevice& display, Widget& application, std::string& worldName)
    : application_(application), worldName_(worldName) {
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    focusSelf();
    // attach takes over the slider; speedSlider_ is only a plain pointer to it, used for setFocus
    // and by speedSlider().
    speedSlider_ = attach(std::make_unique<SpeedSlider>());
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::paint() {
    const ColourScheme& c = colourScheme;
    surface.clear();
    // The panel takes whatever is right of column 60 and must be filled before the texts, which it
    // would otherwise wipe out.
    fillRect(surface, kPanelX, 0, surface.width() - kPanelX, surface.height(), ' ', c.panel);
    shadeBar(surface, kMenuX, 1, c.titleShade, '-');
    putText(surface, 63, 2, "G L I M M O R", c.panel);
    shadeBar(surface, kMenuX, 3, c.titleShade, '-');
    putText(surface, kMenuX, 5, "Pick a command:", c.panelHeading);
    for (const MenuRow& m : kMenu) {
        // Background and foreground are separate bits of one attribute, so they are joined with
        // OR.
        const auto keyAttr =
            static_cast<Attr>((m.altKeyBackground ? c.hintKeyBgAlt : c.hintKeyBg) | c.hintKeyFg);
        putKeyHint(surface, m.row, kMenuX, kMenuWidth, m.key, m.label, keyAttr, hintLabelAttr(m.highlighted));
    }
    // Read afresh at each paint, so a newly chosen name shows at the next Redraw.
    putText(surface, kMenuX, 9, worldName_, c.panel);
}

// Used for both file dialogs. The text is popped before the message goes to slot.close, which
// needs what is left in it to recognise its dialog. If the slot does not accept the reply, the
// name is dropped and worldName_ stays as it was.
void TitleScreen::takeWorldName(Message& message, DialogSlot<FileDialog>& slot) {
    const std::string name = message.popText();
    if (!slot.close(message)) return;
    // An empty name means nothing was chosen (there was nothing to choose).
    if (!name.empty()) worldName_ = name;
}

bool TitleScreen::onMessage(DisplayDevice&, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Redraw):
            paint();
            break;
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            // Popped once into a local, because five slots have to be asked about the same
            // pointer. The || chain stops at the first slot that closes its dialog.
            const Dialog* dialog = message.popPointer<Dialog>();
            quitDialog_.close(dialog) || restoreDialog_.close(dialog) || loadDialog_.close(dialog) ||
                aboutDialog_.close(dialog) || profileDialog_.close(dialog);
            break;
        }
        case kQuitYes:
            // The number changes with the receiver: kQuitYes is 10 here, and the application gets
            // AppQuit, 11, which on this widget would mean kSliderDone.
            if (quitDialog_.close(message)) application_.post(Message(AppQuit));
            break;
        case kSliderDone:
            focusSelf();
            break;
        case kWorldChosen:
            takeWorldName(message, loadDialog_);
            break;
        case kSaveChosen:
            takeWorldName(message, restoreDialog_);
            break;
        default:
            break;
    }
    return true;
}

void TitleScreen::openAbout() {
    auto dialog = std::make_unique<Dialog>("GLIMMOR v2.0 Alpha");
    dialog->addItem(std::make_unique<Label>("To learn more about GLIMMOR visit:"));
    dialog->newLine();
    // The project has no web address to give.
    dialog->addItem(std::make_unique<Label>("   (no web address)"));
    dialog->addHint(" ESC ", "Exit About");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    aboutDialog_.open(std::move(dialog));
}

// Builds a display made of labels only: the x's are fixed placeholders, and no stored profile is
// read or written.
void TitleScreen::openProfile() {
    auto dialog = std::make_unique<Dialog>("Your Profile");
    const std::pair<const char*, std::string> rows[] = {
        {"Name:", std::string(8, 'x')},      {"Bio:", std::string(19, 'x')}, {"Max Players:", "< x >"},
        {"Password:", std::string(13, 'x')}, {"Public Server:", "< x >"},
    };
    bool first = true;
    for (const auto& [label, placeholder] : rows) {
        // Breaks the line between rows but not before the first, so five rows take four breaks.
        if (!first) dialog->newLine();
        first = false;
        dialog->addItem(std::make_unique<Label>(label));
        dialog->addItem(std::make_unique<Label>(placeholder));
    }
    dialog->newColumn();
    dialog->addItem(std::make_unique<Label>("Edit Char here"));
    dialog->addHint(" ESC ", "Cancel");
    dialog->addHint(" UP/DOWN ", "Select an item");
    dialog->addHint(" ENTER ", "Modify selected");
    dialog->addHint(" TIDLE ", "Show/Hide Dialog");
    profileDialog_.open(std::move(dialog));
}

// The code and the slot belong together: onMessage uses the code to decide which slot takes the
// reply. kWorldChosen goes with loadDialog_ and kSaveChosen with restoreDialog_; crossing them
// would offer the reply to the wrong slot.
void TitleScreen::openFileDialog(DialogSlot<FileDialog>& slot, const char* title, int code,
                                 const char* pattern) {
    auto dialog = std::make_unique<FileDialog>(title, code);
    dialog->fileList().addDirectory("GLIMMOR", pattern);
    slot.open(std::move(dialog));
}

void TitleScreen::onKey(DisplayDevice& display) {
    switch (menuAction(display.typedChar())) {
        case MenuAction::About:
            openAbout();
            break;
        case MenuAction::EditWorld:
            application_.post(Message(AppEditWorld));
            break;
        case MenuAction::Play:
            application_.post(Message(AppPlay));
            break;
        case MenuAction::Quit:
            quitDialog_.open(std::make_unique<ConfirmDialog>("Quit?", kQuitYes, 0));
            break;
        case MenuAction::RestoreGame:
            openFileDialog(restoreDialog_, "Restore Game", kSaveChosen, "saves/*.gsave");
            break;
        case MenuAction::Speed:
            // From here the slider gets the keys, and the menu letters rest until kSliderDone
            // brings focusSelf.
            setFocus(speedSlider_);
            break;
        case MenuAction::LoadWorld:
            openFileDialog(loadDialog_, "Load World", kWorldChosen, "games/*.gworld");
            break;
        case MenuAction::Profile:
            openProfile();
            break;
        case MenuAction::None:
            break;
    }
}

}  // namespace glimmor
