/*
 * Turns a written key sequence into steps that can be replayed in two ways: as lines for xdotool
 * or as key presses on a headless screen. parseKeys splits the notation at blanks into quoted text
 * and key words, strips the modifier prefixes from a word and lets readKey resolve what is left. A
 * step holds either text or a scancode with its character, so xdotoolLine and performStep both
 * test the text first. An empty xdotoolKey marks a lone character, which is typed instead of
 * pressed.
 */
#include "support/key_notation.h"

#include <array>
#include <cctype>

#include "display/key_codes.h"
#include "ui/framework/headless_screen.h"

namespace glimmor::key_notation {
namespace {

// A character of 0 means that the key types nothing.
struct NamedKey {
    std::string_view name;
    int scancode;
    int character;
    std::string_view xdotool;
};

constexpr NamedKey kNamedKeys[] = {
    {"Esc", key::Esc, 27, "Escape"},
    {"Enter", key::Enter, '\r', "Return"},
    {"Tab", key::Tab, '\t', "Tab"},
    {"Space", key::Space, ' ', "space"},
    {"Backspace", key::Backspace, '\b', "BackSpace"},
    {"Insert", key::Insert, 0, "Insert"},
    {"Del", key::Del, 0, "Delete"},
    {"Home", key::Home, 0, "Home"},
    {"End", key::End, 0, "End"},
    {"PgUp", key::PgUp, 0, "Prior"},
    {"PgDn", key::PgDn, 0, "Next"},
    {"Up", key::Up, 0, "Up"},
    {"Down", key::Down, 0, "Down"},
    {"Left", key::Left, 0, "Left"},
    {"Right", key::Right, 0, "Right"},
    {"F1", key::F1, 0, "F1"},
    {"F2", key::F2, 0, "F2"},
    {"F3", key::F3, 0, "F3"},
    {"F4", key::F4, 0, "F4"},
    {"F5", key::F5, 0, "F5"},
    {"F6", key::F6, 0, "F6"},
    {"F7", key::F7, 0, "F7"},
    {"F8", key::F8, 0, "F8"},
    {"F9", key::F9, 0, "F9"},
    {"F10", key::F10, 0, "F10"},
    {"F11", key::F11, 0, "F11"},
    {"F12", key::F12, 0, "F12"},
    {"Tilde", key::Tilde, '`', "grave"},
};

struct ModifierName {
    std::string_view prefix;
    int modifier;
};

// Each prefix includes its plus sign, so a bare "Shift" is looked up as a key name and fails.
constexpr std::array<ModifierName, 3> kModifiers{{{"Shift+", kShift}, {"Alt+", kAlt}, {"Ctrl+", kCtrl}}};

// The key of a word after its modifiers; false when the word names none.
bool readKey(std::string_view word, int modifiers, KeyStep& step) {
    // Names match exactly, case included: "esc" is not found here and is then refused below for
    // being longer than one character.
    for (const NamedKey& named : kNamedKeys) {
        if (word != named.name) continue;
        step.scancode = named.scancode;
        // An Alt combination types nothing, as on the real keyboard.
        step.character = modifiers & kAlt ? 0 : named.character;
        step.xdotoolKey = named.xdotool;
        return true;
    }
    if (word.size() != 1 || !std::isgraph(static_cast<unsigned char>(word[0]))) return false;
    const char c = word[0];
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    step.scancode = scancodeForChar(c);
    if (step.scancode == 0) return false;
    if (std::isalpha(static_cast<unsigned char>(c))) {
        // The lower-case letter names the key itself, since Shift is held separately: "Ctrl+C" and
        // "Ctrl+c" give the same step.
        step.xdotoolKey = std::string(1, lower);
        // The order of these tests decides combinations: Alt wins over Ctrl, and Ctrl over Shift.
        // Ctrl with c gives the control code 99 & 31 = 3, whether or not Shift is held too.
        if (modifiers & kAlt)
            step.character = 0;
        else if (modifiers & kCtrl)
            step.character = lower & 31;
        else if (modifiers & kShift)
            step.character = std::toupper(static_cast<unsigned char>(c));
        else
            step.character = static_cast<unsigned char>(c);
    } else {
        if (modifiers != 0) return false;  // a character alone is typed, never combined
        step.character = static_cast<unsigned char>(c);
    }
    return true;
}

}  // namespace

// A failure discards the steps already read and returns an empty list, just as a blank notation
// does. Only the error text tells them apart, and it is left untouched on success, so pass in an
// empty string.
std::vector<KeyStep> parseKeys(std::string_view notation, std::string* error) {
    std::vector<KeyStep> steps;
    std::size_t at = 0;
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return std::vector<KeyStep>{};
    };
    while (at < notation.size()) {
        if (notation[at] == ' ' || notation[at] == '\n' || notation[at] == '\t') {
            ++at;
            continue;
        }
        if (notation[at] == '"') {
            // There is no escape, so quoted text cannot contain a quote; blanks inside it are
            // kept. An empty pair of quotes adds no step.
            const std::size_t end = notation.find('"', at + 1);
            if (end == std::string_view::npos)
                return fail("no closing quote after " + std::string(notation.substr(at)));
            KeyStep step;
            step.text = std::string(notation.substr(at + 1, end - at - 1));
            if (!step.text.empty()) steps.push_back(std::move(step));
            at = end + 1;
            continue;
        }
        std::size_t end = at;
        while (end < notation.size() && notation[end] != ' ' && notation[end] != '\n' &&
               notation[end] != '\t')
            ++end;
        const std::string_view word = notation.substr(at, end - at);
        at = end;
        std::string_view rest = word;
        int modifiers = 0;
        // Passes repeat until no prefix matches, so modifiers may come in any order.
        // "Ctrl+Shift+Left" loses "Ctrl+" in the first pass and "Shift+" in the second, and the
        // third ends the loop with "Left".
        for (bool more = true; more;) {
            more = false;
            for (const ModifierName& m : kModifiers) {
                // The strict comparison leaves at least one character for the key, so "Ctrl+"
                // alone stays whole and is reported as unknown.
                if (rest.size() > m.prefix.size() && rest.substr(0, m.prefix.size()) == m.prefix) {
                    modifiers |= m.modifier;
                    rest.remove_prefix(m.prefix.size());
                    more = true;
                }
            }
        }
        KeyStep step;
        step.modifiers = modifiers;
        if (!readKey(rest, modifiers, step)) return fail("no key is named " + std::string(word));
        // A character typed alone goes to xdotool as typed text.
        if (modifiers == 0 && rest.size() == 1) step.xdotoolKey.clear();
        steps.push_back(std::move(step));
    }
    return steps;
}

std::string xdotoolLine(const KeyStep& step) {
    if (!step.text.empty()) return "type " + step.text;
    if (step.xdotoolKey.empty()) return "type " + std::string(1, static_cast<char>(step.character));
    if (step.modifiers == 0) return "key " + step.xdotoolKey;
    // Modifiers are joined in a fixed order, whatever the notation used: "Shift+Ctrl+Left" becomes
    // "hold ctrl+shift Left".
    std::string held;
    for (const auto& [flag, name] :
         {std::pair{kCtrl, "ctrl"}, std::pair{kAlt, "alt"}, std::pair{kShift, "shift"}})
        if (step.modifiers & flag) held += (held.empty() ? "" : "+") + std::string(name);
    return "hold " + held + " " + step.xdotoolKey;
}

void performStep(HeadlessScreen& screen, const KeyStep& step) {
    if (!step.text.empty()) {
        screen.typeText(step.text);
        while (screen.pendingKeys() > 0) screen.runFrame();
        return;
    }
    const std::array<std::pair<int, int>, 3> held{
        {{kShift, key::LShift}, {kAlt, key::Alt}, {kCtrl, key::LControl}}};
    for (const auto& [flag, scancode] : held)
        if (step.modifiers & flag) screen.holdKey(scancode);
    // Frames run until the queue is empty before the modifiers are released, so the key is handled
    // while they are still down.
    screen.pressKey(step.scancode, step.character);
    while (screen.pendingKeys() > 0) screen.runFrame();
    for (const auto& [flag, scancode] : held)
        if (step.modifiers & flag) screen.releaseKey(scancode);
}

}  // namespace glimmor::key_notation
