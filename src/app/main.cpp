#include <allegro.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "display/allegro_display.h"
#include "ui/framework/frame_runner.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    // The command-line tools run before, and without, anything of the library or a display.
    if (argc > 1)
        return runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    auto display = std::make_unique<AllegroDisplay>("Glimmor : Brightwork");
    // Without a display there is no editor: the reason is already shown, the status says so.
    if (!display->initialise()) return 1;
    if (!display->setTextMode(false, 80, 25)) return 1;
    auto frames = std::make_unique<FrameRunner>(*display);
    auto* app = frames->root().attach(std::make_unique<Application>(*display));
    // The real-window test that kills the program during autosaves asks for them more often.
    if (const char* interval = std::getenv("GLIMMOR_AUTOSAVE_FRAMES"))
        app->workspace().setAutosaveInterval(std::atoi(interval));
    runMainLoop(*frames, millisecondClock, [](int ms) { rest(static_cast<unsigned>(ms)); });
    // Deletes the whole widget tree, then shuts the library down.
    frames.reset();
    display.reset();
    return 0;
}
END_OF_MAIN()
