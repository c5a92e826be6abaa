// Random keys, pointer moves, clicks and wheel steps into the whole application on the
// headless display, from the title screen on. Whatever the user does, the program must
// not crash, and while it runs it shows one screen. Files the program writes land in a
// working folder of the fuzzer's own, refilled before every input and removed at exit.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../world/rich_world.h"
#include "app/application.h"
#include "display/headless_display.h"
#include "ui_key_script.h"
#include "world/builtin_kinds.h"
#include "world/resource_files.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

namespace fs = std::filesystem;

// Keeps one input's frames bounded: long inputs are cut, not slow.
constexpr int kMaxFrames = 4000;
constexpr int kSettleFrames = 30;

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The fuzzer's working folder with a few worlds, resources and a saved game to pick in
// the file dialogs. "Demo" is the world the application starts with.
class Workspace {
public:
    Workspace()
        : saved_(fs::current_path()),
          path_(fs::temp_directory_path() / ("glimmor-ui-fuzz-" + std::to_string(::getpid()))) {
        World rich;
        testing_world::fillRichWorld(rich);
        World plain;
        buildDefaultWorld(plain);
        files_ = {
            {"games/Demo.gworld", encodeWorld(rich)},
            {"games/Plain.gworld", encodeWorld(plain)},
            {"resources/Tiny.gboard", encodeBoard(*rich.boards.at(1))},
            {"resources/Mine.gtsource", encodeType(*rich.findType("Mine"))},
            {"resources/walk.gcode", encodeCode("/n\n/s\n#end\n")},
            {"resources/Font.gcharset", std::vector<std::uint8_t>(rich.charset.begin(), rich.charset.end())},
            {"resources/Theme.gtrack", encodeTrack(*rich.tracks.at(0))},
            {"saves/Slot.gsave", {0}},
        };
        fs::create_directories(path_);
        fs::current_path(path_);
    }
    ~Workspace() {
        std::error_code ignored;
        fs::current_path(saved_, ignored);
        fs::remove_all(path_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Back to the same files before each input, whatever the last one saved or exported.
    void refill() {
        for (const char* folder : {"games", "resources", "saves"}) fs::remove_all(path_ / folder);
        for (const auto& [name, bytes] : files_) writeFile(path_ / name, bytes);
    }

private:
    fs::path saved_;
    fs::path path_;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files_;
};

// Reads the input's bytes as the user's actions (see ui_key_script.h).
class Player {
public:
    Player(HeadlessDisplay& display, const std::uint8_t* data, std::size_t size)
        : display_(display), data_(data), size_(size) {}

    void run() {
        while (at_ < size_ && frames_ < kMaxFrames && display_.running()) step(next());
        for (int i = 0; i < kSettleFrames && display_.running(); ++i) frame();
    }

private:
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

    void frame() {
        display_.runFrame();
        ++frames_;
    }
    void key(int scancode, int character) {
        display_.pressKey(scancode, character);
        frame();
    }
    void toggle(int scancode, bool& held) {
        held = !held;
        if (held)
            display_.holdKey(scancode);
        else
            display_.releaseKey(scancode);
    }

    void step(std::uint8_t b) {
        using namespace ui_fuzz;
        if (b >= 32 && b <= 126) return key(scancodeForChar(static_cast<char>(b)), b);
        if (b == '\n' || b == '\r') return key(glimmor::key::Enter, '\r');
        if (b == '\t' || b == '\b' || b == 27) return key(scancodeForChar(static_cast<char>(b)), b);
        if (b >= kControlBase && b < kAltBase) {
            const int scancode = kControlKeys[b - kControlBase];
            const int character = scancode == glimmor::key::Esc     ? 27
                                  : scancode == glimmor::key::Enter ? '\r'
                                                                    : 0;
            return key(scancode, character);
        }
        if (b >= kAltBase && b < kCtrlBase) return key(glimmor::key::A + (b - kAltBase) % 26, 0);
        if (b >= kCtrlBase && b < kHoldShift)
            return key(glimmor::key::A + (b - kCtrlBase) % 26, 1 + (b - kCtrlBase) % 26);
        switch (b) {
            case kHoldShift:
                return toggle(glimmor::key::LShift, shift_);
            case kHoldAlt:
                return toggle(glimmor::key::Alt, alt_);
            case kHoldCtrl:
                return toggle(glimmor::key::LControl, ctrl_);
            case kPoint: {
                const int column = next() % 80;
                display_.pointAtCell(column, next() % 25);
                return;
            }
            case kButton: {
                buttons_ ^= 1 << (next() % 3);
                display_.setButtons(buttons_);
                return;
            }
            case kClick: {
                const int column = next() % 80;
                display_.pointAtCell(column, next() % 25);
                display_.setButtons(buttons_ | 1);
                frame();
                display_.setButtons(buttons_);
                return frame();
            }
            case kWheelUp:
                display_.turnWheel(1);
                return frame();
            case kWheelDown:
                display_.turnWheel(-1);
                return frame();
            case kWait:
                for (int i = 0; i < 25; ++i) frame();
                return;
            case kAltEnter: {
                display_.holdKey(glimmor::key::Alt);
                display_.holdKey(glimmor::key::Enter);
                key(glimmor::key::Enter, '\r');
                // The mode switch forgets held keys, as the real keyboard driver does.
                shift_ = alt_ = ctrl_ = false;
                display_.releaseKey(glimmor::key::Alt);
                display_.releaseKey(glimmor::key::Enter);
                return;
            }
            case kRawKey: {
                const int scancode = next() % 128;
                return key(scancode, next());
            }
            default:
                return;
        }
    }

    HeadlessDisplay& display_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    int frames_ = 0;
    int buttons_ = 0;
    bool shift_ = false;
    bool alt_ = false;
    bool ctrl_ = false;
};

}  // namespace
}  // namespace glimmor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmor;
    static Workspace workspace;
    workspace.refill();
    // Default names and brushes come from rand: each input starts the same sequence.
    std::srand(1);
    HeadlessDisplay display;
    Application* app = display.root().attach(std::make_unique<Application>(display));
    display.runFrame();
    Player(display, data, size).run();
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
