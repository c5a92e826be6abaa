// Random keys, pointer moves, clicks and wheel steps into the whole application on the
// headless display, from the title screen on. Whatever the user does, the program must
// not crash, and while it runs it shows one screen. Files the program writes land in a
// working folder of the fuzzer's own (good and hostile files, see work_folder.h),
// refilled before every input and removed at exit.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../support/key_script.h"
#include "../support/work_folder.h"
#include "app/application.h"
#include "ui/framework/headless_screen.h"

namespace {

// Keeps one input's frames bounded: long inputs are cut, not slow.
constexpr int kMaxFrames = 4000;
constexpr int kSettleFrames = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    // The hostile files are the same for every input.
    static testing_files::WorkFolder folder(testing_files::goodAndHostileFiles(1));
    folder.refill();
    // Default names and brushes come from rand: each input starts the same sequence.
    std::srand(1);
    HeadlessScreen display;
    Application* app = display.root().attach(std::make_unique<Application>(display));
    display.runFrame();
    std::size_t at = 0;
    key_script::Player player(display, [&] { return at < size ? data[at++] : std::uint8_t{0}; });
    while (at < size && player.frames() < kMaxFrames && display.running()) player.step();
    for (int i = 0; i < kSettleFrames && display.running(); ++i) player.frame();
    if (display.running() && app->currentScreen() == nullptr) std::abort();
    // For reading what an input did: GLIMMOR_UI_FUZZ_SHOW=1 prints its last screen.
    if (std::getenv("GLIMMOR_UI_FUZZ_SHOW")) {
        std::string shown = display.screenText();
        for (char& c : shown)
            if (c == '\0') c = ' ';
        std::printf("%s\n\n", shown.c_str());
    }
    return 0;
}
