// Writes key scripts that reach every screen from the title screen, as the starting
// corpus of the UI fuzzer.
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/key_script.h"

// Writes one .keys file per script into the folder given as argument. The scripts are strings of
// key codes joined from the key_script builders and plain typed characters.
int main(int argc, char** argv) {
    using namespace glimmor::key_script;
    namespace key = glimmor::key;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    const std::string esc = "\x1b";
    // Built with a count because a plain "\0" literal would convert to an empty string. It is the
    // argument byte that follows kButton.
    const std::string zero(1, '\0');
    const std::string up = control(key::Up), down = control(key::Down), left = control(key::Left),
                      right = control(key::Right), ins = control(key::Insert), del = control(key::Del),
                      pgdn = control(key::PgDn), home = control(key::Home), end = control(key::End);
    // The World Menu from an editor that takes Alt+W, then one of its buttons.
    auto editor = [&](char accelerator) { return alt('w') + std::string(1, accelerator); };

    // Each script starts at the title screen, so those for the editors type "e" first. kHoldShift
    // and kButton switch between pressed and released and therefore come in pairs: in
    // "commands_code" Shift is held for two UPs only, and in "pointer_and_wheel" the button stays
    // down during one kWait. The two "\x0a" bytes after kPoint are its column and row, 10 and 10,
    // not ENTER keys.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"title_dialogs", "a" + esc + "y" + down + "\n" + esc + "q" + "n" + "w" + down + "\n" + "r\n" + "s" +
                              right + right + "\n" + "s" + left + esc + "jWx" + "q" + esc},
        {"play_screen", "pq" + esc + "qnqy" + "p" + "qy" + "e"},
        {"every_editor", "e" + editor('o') + editor('c') + editor('n') + editor('s') + "wt" + editor('b') +
                             alt('n') + alt('h')},
        {"load_save_quit", "e" + alt('l') + down + "\n" + alt('s') + "\n" + end + "X\n" + down + "\n" +
                               alt('q') + "y" + esc + alt('q') + "n"},
        {"save_as_and_quit",
         "e" + alt('q') + "y\n" + del + del + del + "Copy\n" + down + "\n" + "w" + down + "\n" + "e"},
        {"commands_code", "e" + editor('c') + alt('b') + ins + "\n" + esc + alt('b') + down + "\n" +
                              alt('i') + esc + "#IF CONTACT THEN #GO n\n" + op(kHoldShift) + up + up +
                              op(kHoldShift) + ctrl('c') + ctrl('v') + ctrl('x') + pgdn + home + "\b\b" +
                              op(kWait)},
        {"config_code", "e" + editor('n') + "'start\n#SET x 1 + 2\n#IF x < 3\n\xFA#END\n" + up + up + end +
                            "\b" + left + del + esc + alt('w') + esc},
        {"pointer_and_wheel", click(62, 7) + esc + click(5, 5) + op(kWheelDown) + op(kWheelUp) + "e" +
                                  click(70, 4) + op(kPoint) + "\x0a\x0a" + op(kButton) + zero + op(kWait) +
                                  op(kButton) + zero + editor('c') + click(10, 3) + op(kWheelDown) +
                                  op(kWheelDown)},
        {"full_screen", op(kAltEnter) + "w" + esc + op(kAltEnter) + "q" + esc},
    };
    int failures = 0;
    for (const auto& [name, script] : seeds) {
        // In text mode some platforms would put "\r" before "\n", which changes the keys a script
        // stands for.
        std::ofstream out(folder + "/" + name + ".keys", std::ios::binary);
        // Writing a std::string keeps the NUL bytes; a C string would be cut at the first one.
        out << script;
        // A failed file does not stop the others, but it makes the exit code 1.
        if (!out) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
