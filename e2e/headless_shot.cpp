// Renders the program's screen with the headless display after a scripted input,
// for comparison with a screenshot of the real window:
//   headless_shot <out.ppm> [step]...
// Steps run in order: frames=N, type=TEXT, alt=LETTER, ctrl=LETTER, key=SCANCODE[:CHAR],
// shot=PATH (write the current screen), fullscreen (toggle the mode), hold=SCANCODE and
// release=SCANCODE (a key held down across the keys between them, as Alt for Alt+arrows).
// Every key step is followed by frames until the key has been read.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/application.h"
#include "display/headless_display.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    if (argc < 2) {
        std::cerr << "usage: headless_shot <out.ppm> [step]...\n";
        return 1;
    }
    HeadlessDisplay display;
    display.root().attach(std::make_unique<Application>(display));
    for (int i = 2; i < argc; ++i) {
        const std::string step = argv[i];
        const auto eq = step.find('=');
        const std::string verb = step.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : step.substr(eq + 1);
        if (verb == "frames")
            display.runFrames(std::atoi(value.c_str()));
        else if (verb == "type")
            display.typeText(value);
        else if (verb == "alt" && !value.empty())
            display.pressAlt(value[0]);
        else if (verb == "ctrl" && !value.empty())
            display.pressCtrl(value[0]);
        else if (verb == "key") {
            const auto colon = value.find(':');
            display.pressKey(std::atoi(value.c_str()),
                             colon == std::string::npos ? 0 : std::atoi(value.c_str() + colon + 1));
        } else if (verb == "shot")
            display.writePpm(value);
        else if (verb == "fullscreen")
            display.toggleGraphicsMode();
        else if (verb == "hold")
            display.holdKey(std::atoi(value.c_str()));
        else if (verb == "release")
            display.releaseKey(std::atoi(value.c_str()));
        else {
            std::cerr << "unknown step " << step << "\n";
            return 1;
        }
        while (display.pendingKeys() > 0) display.runFrame();
    }
    display.runFrame();
    return display.writePpm(argv[1]) ? 0 : 2;
}
