#include <allegro.h>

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
    if (!display->initialise()) return 0;
    if (!display->setTextMode(false, 80, 25)) return 0;
    auto frames = std::make_unique<FrameRunner>(*display);
    frames->root().attach(std::make_unique<Application>(*display));
    runMainLoop(*frames, millisecondClock, [](int ms) { rest(static_cast<unsigned>(ms)); });
    // Deletes the whole widget tree, then shuts the library down.
    frames.reset();
    display.reset();
    return 0;
}
END_OF_MAIN()
