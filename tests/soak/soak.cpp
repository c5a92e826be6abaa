// The whole program under a long run of seeded random input on the headless display:
// keys weighted toward the ones the editors use, typed text, the pointer, clicks and the
// wheel, from the title screen through every editor and dialog, in a working folder of
// good and hostile files. A confirmed quit starts the program again. It prints the frames
// run, the slowest frame, the memory at the start and the end, and how many frames each
// screen and dialog had; every file the program wrote must open again.
//
//   glimmor_soak --seed N --frames N [--report-every N] [--slow-ms N] [--require-every-screen]
//                [--benchmark-world]
//   glimmor_soak --memory
//
// --slow-ms prints every frame that took longer, with its screen and the last key pressed.
// --benchmark-world starts with the largest world of the benchmarks (32 boards of
// 240 x 100 with 1500 objects each) as the world the program opens.
//
// The input depends on the seed alone, not on what the program shows, so a seed replays
// the same keys after the program has changed.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../../bench/large_world.h"
#include "../support/file_reads_back.h"
#include "../support/key_script.h"
#include "../support/work_folder.h"
#include "app/application.h"
#include "editors/boards/board_editor.h"
#include "editors/boards/board_session.h"
#include "editors/shell/world_editor.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/framework/headless_screen.h"
#include "ui/screens/play_screen.h"
#include "ui/screens/title_screen.h"
#include "world/resource_files.h"
#include "world/world_file.h"

// AddressSanitizer keeps freed blocks in quarantine, so its memory figures are not the program's.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMMOR_SOAK_QUARANTINE 1
#endif
#endif

namespace glimmor {
namespace {

namespace fs = std::filesystem;
using namespace key_script;
using Clock = std::chrono::steady_clock;

// The process's resident memory now, and the most it has held, in bytes.
std::size_t statusField(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::strtoull(line.c_str() + std::strlen(field), nullptr, 10) * 1024;
    return 0;
}
std::size_t residentBytes() {
    return statusField("VmRSS:");
}
std::size_t peakResidentBytes() {
    return statusField("VmHWM:");
}
// The bytes the program holds in allocated blocks now: unlike the RSS, this leaves out
// what the allocator keeps after it was freed. AddressSanitizer's allocator does not tell.
#ifdef GLIMMOR_SOAK_QUARANTINE
constexpr bool kHeapKnown = false;
#else
constexpr bool kHeapKnown = true;
#endif
std::size_t heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}
std::string heapText(std::size_t bytes) {
    if (!kHeapKnown) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", megabytes(bytes));
    return text;
}

// The seeded stream of user actions, in the key script language. Each action is chosen
// by weight; some are short walks a user makes on purpose (to an editor, through a file
// dialog, out and back in), so that a run of any length visits every screen.
class RandomUser {
public:
    explicit RandomUser(std::uint32_t seed) : random_(seed) {}

    std::uint8_t next() {
        while (pending_.empty()) act();
        const std::uint8_t b = pending_.front();
        pending_.pop_front();
        return b;
    }

private:
    using Action = void (RandomUser::*)();
    struct Weighted {
        int weight;
        Action action;
    };

    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    char pick(std::string_view from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }
    void emit(std::string_view bytes) { pending_.insert(pending_.end(), bytes.begin(), bytes.end()); }
    void emit(std::uint8_t b) { pending_.push_back(b); }
    void emit(std::uint8_t op, int a, int b) {
        emit(op);
        emit(static_cast<std::uint8_t>(a));
        emit(static_cast<std::uint8_t>(b));
    }
    void controlKey(int scancode) { emit(control(scancode)); }

    void act() {
        static constexpr Weighted kActions[] = {
            {300, &RandomUser::typeCharacter},
            {180, &RandomUser::controlKeyAlone},
            {110, &RandomUser::modifiedKey},
            {70, &RandomUser::altLetter},
            {40, &RandomUser::ctrlLetter},
            {50, &RandomUser::enter},
            {60, &RandomUser::escape},
            {70, &RandomUser::mouse},
            {20, &RandomUser::typePhrase},
            {10, &RandomUser::wait},
            {30, &RandomUser::goToEditor},
            {10, &RandomUser::pickAFile},
            {8, &RandomUser::saveTheWorld},
            {2, &RandomUser::quitAndComeBack},
            {6, &RandomUser::switchScreenMode},
            {3, &RandomUser::rawKey},
            {12, &RandomUser::selectAndFill},
            {8, &RandomUser::copyAndPasteALot},
            {15, &RandomUser::drawWithALibraryBrush},
            {4, &RandomUser::insertSomething},
        };
        int total = 0;
        for (const Weighted& w : kActions) total += w.weight;
        int roll = below(total);
        for (const Weighted& w : kActions) {
            if (roll < w.weight) return (this->*w.action)();
            roll -= w.weight;
        }
    }

    void typeCharacter() {
        const int kind = below(10);
        if (kind < 7)
            emit(static_cast<std::uint8_t>('a' + below(26)));
        else if (kind == 7)
            emit(static_cast<std::uint8_t>('A' + below(26)));
        else if (kind == 8)
            emit(static_cast<std::uint8_t>('0' + below(10)));
        else
            emit(static_cast<std::uint8_t>(pick(" .,#@/:'\"-+=<>()!?*_~[]{}$%&")));
    }

    // Arrows, paging, INSERT, DEL, the F keys, TAB and the rest of kControlKeys.
    void controlKeyAlone() {
        static constexpr int kLikely[] = {key::Up,   key::Down,  key::Left,     key::Right,  key::PgUp,
                                          key::PgDn, key::Home,  key::End,      key::Insert, key::Del,
                                          key::Tab,  key::Space, key::Backspace};
        if (chance(70))
            controlKey(kLikely[below(static_cast<int>(std::size(kLikely)))]);
        else if (chance(70))
            controlKey(key::F1 + below(12));
        else
            emit(static_cast<std::uint8_t>(kControlBase + below(static_cast<int>(kControlKeys.size()))));
    }

    // Shift, Alt or Ctrl held over one key or a few arrows (a selection, a fast move).
    void modifiedKey() {
        static constexpr std::uint8_t kHolds[] = {kHoldShift, kHoldAlt, kHoldCtrl};
        const std::uint8_t hold = kHolds[below(3)];
        emit(hold);
        const int kind = below(10);
        if (kind < 5) {
            for (int i = 0, n = 1 + below(6); i < n; ++i) controlKey(key::Left + below(4));
        } else if (kind < 7) {
            controlKey(key::F1 + below(12));
        } else if (kind < 9) {
            static constexpr int kOthers[] = {key::Tab, key::Enter, key::Insert,
                                              key::Del, key::PgUp,  key::PgDn};
            controlKey(kOthers[below(6)]);
        } else if (hold == kHoldShift) {
            emit(static_cast<std::uint8_t>('A' + below(26)));
        } else {
            controlKey(key::Home + below(2));
        }
        emit(hold);
    }

    void altLetter() { emit(alt(chance(50) ? pick("wblsqinzecdpt") : static_cast<char>('a' + below(26)))); }
    void ctrlLetter() { emit(ctrl(chance(60) ? pick("cvxzy") : static_cast<char>('a' + below(26)))); }
    void enter() { controlKey(chance(85) ? key::Enter : key::EnterPad); }
    void escape() { controlKey(key::Esc); }

    void mouse() {
        const int kind = below(20);
        const int column = chance(30) ? 60 + below(20) : below(80);
        const int row = below(25);
        if (kind < 2) {
            // Anywhere on the screen, the bands of the full screen too, and maybe a click
            // there: a frame with the button down and one with it up.
            emit(kPixel, below(256), below(256));
            if (chance(50)) {
                emit(kButton);
                emit(0);
                emit(kFrame);
                emit(kButton);
                emit(0);
                emit(kFrame);
            }
        } else if (kind < 6) {
            emit(kPoint, column, row);
        } else if (kind < 14) {
            emit(click(column, row));
        } else if (kind < 17) {
            for (int i = 0, n = 1 + below(4); i < n; ++i) emit(chance(50) ? kWheelUp : kWheelDown);
        } else {
            // A drag: press, move over a few cells with a frame each, release.
            const std::uint8_t button = static_cast<std::uint8_t>(below(3));
            emit(kPoint, column, row);
            emit(kButton);
            emit(button);
            for (int i = 0, n = 1 + below(5); i < n; ++i) {
                emit(kPoint, below(80), below(25));
                emit(kFrame);
            }
            emit(kButton);
            emit(button);
        }
    }

    void typePhrase() {
        static constexpr const char* kPhrases[] = {
            "#IF CONTACT THEN #GO n\n",
            "@Growler\n",
            "#SET x 1 + 2 * (3 - y)\n",
            "/n/s/e/w\n",
            "#END\n",
            "'a remark\n",
            ":label\n",
            "#SEND walk\n",
            "Soak",
            "walk",
            "Theme",
            "Tiny",
            "Mine",
            "Bear",
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
            "#WHILE x < 10\n#SET x x + 1\n#LOOP\n",
        };
        emit(kPhrases[below(static_cast<int>(std::size(kPhrases)))]);
    }

    void wait() { emit(kWait); }

    // Out of any dialog and into one of the editors through the World Menu: Alt+W where
    // the editor takes it, w in the charset editor, e first on the title screen.
    void goToEditor() {
        controlKey(key::Esc);
        controlKey(key::Esc);
        if (chance(50)) emit('e');
        emit(alt('w'));
        emit('w');
        emit(pick("boncst"));
    }

    // A file dialog (load world, or whatever the key opens in this screen), a few rows
    // down, and ENTER: the hostile files are read here.
    void pickAFile() {
        const int kind = below(4);
        if (kind == 0)
            emit(alt('l'));
        else if (kind == 1)
            emit('w');
        else if (kind == 2)
            emit(alt(pick("eitx")));
        else
            controlKey(key::F1 + below(12));
        for (int i = 0, n = below(20); i < n; ++i) controlKey(chance(85) ? key::Down : key::PgDn);
        controlKey(key::Enter);
        if (chance(50)) controlKey(key::Enter);
    }

    void saveTheWorld() {
        emit(alt('s'));
        if (chance(40)) {
            controlKey(key::End);
            for (int i = 0, n = below(5); i < n; ++i) emit('\b');
            emit(chance(50) ? "Soak" : "Demo");
        }
        controlKey(key::Enter);
        controlKey(key::Enter);
    }

    // Out of any dialog, Alt+Q (q in the charset editor) and an answer; back on the title
    // screen, sometimes quitting the program, and into the editor again.
    void quitAndComeBack() {
        controlKey(key::Esc);
        controlKey(key::Esc);
        emit(alt('q'));
        emit('q');
        if (chance(70)) {
            emit('n');
        } else {
            emit('y');
            controlKey(key::Down);
            controlKey(key::Enter);
        }
        if (chance(50)) emit("qy");
        emit('e');
    }

    // A Shift selection, then what the editors do with one: fill, flood or alike select,
    // copy, paste, stamp.
    void selectAndFill() {
        emit(kHoldShift);
        for (int i = 0, n = 1 + below(12); i < n; ++i) controlKey(chance(50) ? key::Right : key::Down);
        emit(kHoldShift);
        for (int i = 0, n = 1 + below(4); i < n; ++i) {
            const char what = pick("fFxXfc");
            if (what == 'c')
                emit(ctrl('c'));
            else
                emit(static_cast<std::uint8_t>(what));
        }
        if (chance(50)) {
            emit(ctrl('v'));
            controlKey(chance(50) ? key::PgUp : key::PgDn);
            controlKey(key::Right);
            controlKey(key::Enter);
        }
    }

    // A kind from one of the libraries as the brush (F1 items, F2 creatures, F3 terrains,
    // F5 the world's own types), then a line drawn with it: boards fill with objects.
    void drawWithALibraryBrush() {
        controlKey(key::Esc);
        static constexpr int kLibraries[] = {key::F1, key::F2, key::F3, key::F5};
        controlKey(kLibraries[below(4)]);
        for (int i = 0, n = below(8); i < n; ++i) controlKey(key::Down);
        controlKey(key::Enter);
        controlKey(key::Tab);
        for (int i = 0, n = 5 + below(40); i < n; ++i) {
            // Alt makes the longer steps.
            const bool fast = chance(20);
            if (fast) emit(kHoldAlt);
            controlKey(key::Left + below(4));
            if (fast) emit(kHoldAlt);
        }
        controlKey(key::Tab);
    }

    // The list of the screen (Alt+B in the editors that have one): INSERT, the name the
    // prompt offers, down to its button (past the board's shape), and out again.
    void insertSomething() {
        emit(alt('b'));
        for (int i = 0, n = below(6); i < n; ++i) controlKey(key::Down);
        controlKey(key::Insert);
        for (int i = 0, n = 1 + below(2); i < n; ++i) controlKey(key::Down);
        controlKey(key::Enter);
        controlKey(key::Esc);
    }

    // Copy a large selection and paste it many times: texts and boards grow toward their limits.
    void copyAndPasteALot() {
        emit(kHoldShift);
        for (int i = 0, n = 1 + below(4); i < n; ++i) controlKey(chance(50) ? key::PgUp : key::PgDn);
        emit(kHoldShift);
        emit(ctrl('c'));
        for (int i = 0, n = 2 + below(30); i < n; ++i) emit(ctrl('v'));
    }

    void switchScreenMode() { emit(kAltEnter); }
    void rawKey() { emit(kRawKey, below(128), below(256)); }

    std::mt19937 random_;
    std::deque<std::uint8_t> pending_;
};

// What the user is looking at; Other is a frame without a screen, which must not happen.
enum Screen { Title, Play, Boards, Objects, Commands, Config, Charset, Tracker, Other, kScreens };
constexpr const char* kScreenNames[kScreens] = {"title",  "play",    "boards",  "objects", "commands",
                                                "config", "charset", "tracker", "other"};

Screen screenOf(const Application& app) {
    Widget* screen = app.currentScreen();
    if (dynamic_cast<TitleScreen*>(screen)) return Title;
    if (dynamic_cast<PlayScreen*>(screen)) return Play;
    const auto* shell = dynamic_cast<WorldEditor*>(screen);
    if (!shell) return Other;
    const Widget* editor = shell->currentEditor();
    if (editor == shell->boardEditor()) return Boards;
    if (editor == shell->objectTypeEditor()) return Objects;
    if (editor == shell->commandsEditor()) return Commands;
    if (editor == shell->configEditor()) return Config;
    if (editor == shell->charsetEditor()) return Charset;
    if (editor == shell->trackerEditor()) return Tracker;
    return Other;
}

// The dialog that has the keys: one on the root above the screen (the glyph picker of
// the code editor), else the last one found following the focus down from the screen.
const Dialog* dialogWithTheKeys(const Application& app) {
    if (const Widget* root = app.parent()) {
        const auto& children = root->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (const auto* dialog = dynamic_cast<const Dialog*>(child->get())) return dialog;
    }
    const Dialog* found = nullptr;
    const Widget* at = app.currentScreen();
    for (int depth = 0; at && depth < 32; ++depth) {
        if (const auto* dialog = dynamic_cast<const Dialog*>(at)) found = dialog;
        const Widget* next = at->focus();
        if (next == at) break;
        at = next;
    }
    return found;
}

// A frame that takes longer than this counts as the program no longer answering.
constexpr double kAnswerMs = 5000;

// What the board editor's undo histories hold, over every board of the world.
std::size_t historyBytes(const Application& app) {
    const auto* shell = dynamic_cast<WorldEditor*>(app.currentScreen());
    if (!shell) return 0;
    return dynamic_cast<BoardEditor&>(*shell->boardEditor()).session().historyBytes();
}

// One run of the program: a display with the Application on it, as main starts them.
struct Program {
    Program() {
        // rand is never seeded by the program, so each start has the same sequence.
        std::srand(1);
        display = std::make_unique<HeadlessScreen>();
        app = display->root().attach(std::make_unique<Application>(*display));
    }
    std::unique_ptr<HeadlessScreen> display;
    Application* app = nullptr;
};

// Plays the random user's actions, timing and classifying every frame and starting the
// program again whenever it has ended.
class SoakPlayer : public Player {
public:
    SoakPlayer(std::unique_ptr<Program> program, RandomUser& user, long reportEvery, double slowMs)
        : Player(*program->display, [&user] { return user.next(); }),
          program_(std::move(program)),
          reportEvery_(reportEvery),
          slowMs_(slowMs) {}

    void frame() override {
        const auto start = Clock::now();
        Player::frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const Screen before = screen_;
        screen_ = screenOf(*program_->app);
        if (ms > slowestMs_) {
            slowestMs_ = ms;
            slowestFrame_ = frames();
            slowestScreens_ = std::string(kScreenNames[before]) + " to " + kScreenNames[screen_];
        }
        if (ms > kAnswerMs) ++unanswered_;
        if (slowMs_ > 0 && ms > slowMs_)
            report("frame %d: %.2f ms, %s to %s, last key scancode %d character %d\n", frames(), ms,
                   kScreenNames[before], kScreenNames[screen_], lastKey() >> 8, lastKey() & 255);
        if (!display().running()) {
            ++restarts_;
            program_.reset();  // the old program is gone before the new one starts, as in a real restart
            program_ = std::make_unique<Program>();
            useDisplay(*program_->display);
            // A fresh program holds the same each time: what grows here outlives the programs.
            restartHeap_.last = heapBytes();
            if (restarts_ == 1) restartHeap_.first = restartHeap_.last;
            restartHeap_.most = std::max(restartHeap_.most, restartHeap_.last);
        }
        screen_ = screenOf(*program_->app);
        ++screenFrames_[screen_];
        if (frames() % kSampleEvery == 0) sampleContent(program_->app->world);
        // The notice, when up, has the keys before any dialog.
        if (shownNotice(program_->display->root()))
            ++dialogFrames_["Notice"];
        else if (const Dialog* dialog = dialogWithTheKeys(*program_->app))
            ++dialogFrames_[dialog->title()];
        if (reportEvery_ > 0 && frames() % reportEvery_ == 0)
            report(
                "frame %d: RSS %.1f MB, heap in use %s MB (the world's file %.0f KB, undo histories %.0f "
                "KB), %s\n",
                frames(), megabytes(residentBytes()), heapText(heapBytes()).c_str(),
                static_cast<double>(encodeWorld(program_->app->world).size()) / 1024,
                static_cast<double>(historyBytes(*program_->app)) / 1024, kScreenNames[screen_]);
    }

    // How far the world's content grew: the most boards, objects on one board, custom
    // types and characters in one script, sampled every kSampleEvery frames.
    struct Content {
        int boards = 0;
        int objects = 0;
        int types = 0;
        std::size_t script = 0;
    };
    const Content& largest() const { return largest_; }

    // The heap in use just after the program started again: after the first restart, the
    // last, and the most.
    struct RestartHeap {
        std::size_t first = 0;
        std::size_t last = 0;
        std::size_t most = 0;
    };
    const RestartHeap& restartHeap() const { return restartHeap_; }

    double slowestMs() const { return slowestMs_; }
    int slowestFrame() const { return slowestFrame_; }
    const std::string& slowestScreens() const { return slowestScreens_; }
    int restarts() const { return restarts_; }
    const long* screenFrames() const { return screenFrames_; }
    const std::map<std::string, long>& dialogFrames() const { return dialogFrames_; }

    // Frames that took so long that the program stopped answering.
    int unanswered() const { return unanswered_; }

private:
    static constexpr int kSampleEvery = 500;

    // A line shown as it happens, also when the output goes to a file.
    template <class... Args>
    static void report(const char* format, Args... args) {
        std::printf(format, args...);
        std::fflush(stdout);
    }

    void sampleContent(const World& world) {
        largest_.boards = std::max(largest_.boards, world.boards.count());
        largest_.types = std::max(largest_.types, world.customTypes.count());
        largest_.script = std::max(largest_.script, world.code.size());
        for (const Board& board : world.boards)
            largest_.objects = std::max(largest_.objects, board.objectCount());
        for (const Command& command : world.commands)
            largest_.script = std::max(largest_.script, command.code.size());
    }

    std::unique_ptr<Program> program_;
    Content largest_;
    RestartHeap restartHeap_;
    long reportEvery_;
    double slowMs_;
    double slowestMs_ = 0;
    int slowestFrame_ = 0;
    std::string slowestScreens_;
    Screen screen_ = Title;
    int restarts_ = 0;
    int unanswered_ = 0;
    long screenFrames_[kScreens] = {};
    std::map<std::string, long> dialogFrames_;
};

// Every file in the working folder that the program wrote (new, or other bytes than were
// put there) must read back with the reader of its kind; no half-written file may be left
// behind, nothing may appear beside the four folders, every autosave must read as a
// whole world, and nothing may be written through the planted links into the folder
// outside. Answers the number of failures.
int checkWrittenFiles(const testing_files::WorkFolder& folder, int& written) {
    std::map<std::string, const std::vector<std::uint8_t>*> seeded;
    for (const auto& file : folder.files()) seeded[(folder.path() / file.path).string()] = &file.bytes;
    int failures = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "games" && name != "resources" && name != "saves" && name != "autosave") {
            ++failures;
            std::printf("written outside the file folders: %s\n", entry.path().string().c_str());
        }
    }
    if (!folder.outsideUntouched()) {
        ++failures;
        std::printf("written outside the working folder: %s\n", folder.outside().string().c_str());
    }
    for (const char* sub : {"games", "resources", "saves", "autosave"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder.path() / sub, error)) {
            // The planted shapes are no files the program wrote (a save never replaces them).
            if (folder.planted(entry.path()) || entry.is_symlink() || !entry.is_regular_file()) continue;
            const std::vector<std::uint8_t> bytes = testing_world::fileContent(entry.path());
            const auto known = seeded.find(entry.path().string());
            if (known != seeded.end() && *known->second == bytes) continue;
            ++written;
            const std::string extension = entry.path().extension().string();
            const bool halfWritten = isTemporaryFileName(entry.path().filename().string());
            // A half-written file fails; a kind without a reader here (a saved game) passes.
            const bool reads = !halfWritten && testing_world::readsBack(extension, bytes).value_or(true);
            if (!reads) {
                ++failures;
                std::printf("%s: %s\n",
                            halfWritten ? "left half-written" : "written file does not open again",
                            entry.path().string().c_str());
            }
        }
    }
    return failures;
}

struct Options {
    std::uint32_t seed = 1;
    long frames = 20000;
    long reportEvery = 0;
    double slowMs = 0;
    bool requireEveryScreen = false;
    bool benchmarkWorld = false;
    bool memory = false;
};

std::vector<std::uint8_t> benchmarkWorldBytes() {
    World large;
    bench::fillLargeWorld(large);
    return encodeWorld(large);
}

int soak(const Options& options) {
    std::vector<testing_files::NamedFile> files = testing_files::goodAndHostileFiles(options.seed);
    // The hostile copies stay those of the small world, so the folder is quick to fill.
    if (options.benchmarkWorld) files.front().bytes = benchmarkWorldBytes();
    testing_files::WorkFolder folder(std::move(files));
    const std::size_t startBytes = residentBytes();
    RandomUser user(options.seed);
    SoakPlayer player(std::make_unique<Program>(), user, options.reportEvery, options.slowMs);
    const std::size_t programBytes = residentBytes();
    const auto start = Clock::now();
    while (player.frames() < options.frames) player.step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf(
        "soak seed %u: %d frames in %.1f s (%.3f ms a frame), slowest frame %.2f ms (frame %d, %s), %d "
        "restarts\n",
        options.seed, player.frames(), seconds, 1000.0 * seconds / player.frames(), player.slowestMs(),
        player.slowestFrame(), player.slowestScreens().c_str(), player.restarts());
    std::printf(
        "memory (RSS): %.1f MB at the start (%.1f MB before the program), %.1f MB at the end, peak %.1f MB\n",
        megabytes(programBytes), megabytes(startBytes), megabytes(residentBytes()),
        megabytes(peakResidentBytes()));
#ifdef GLIMMOR_SOAK_QUARANTINE
    std::printf(
        "  (AddressSanitizer's quarantine of freed blocks is in these: a release build gives the "
        "program's)\n");
#endif
    if (kHeapKnown && player.restarts() > 0) {
        const SoakPlayer::RestartHeap& heap = player.restartHeap();
        std::printf(
            "heap in use just after a restart: %.2f MB after the first, %.2f MB after the last, at most %.2f "
            "MB\n",
            megabytes(heap.first), megabytes(heap.last), megabytes(heap.most));
    }
    const SoakPlayer::Content& largest = player.largest();
    std::printf(
        "largest content: %d boards, %d objects on a board, %d own types, a script of %zu characters\n",
        largest.boards, largest.objects, largest.types, largest.script);
    std::printf("frames per screen:");
    bool everyScreen = true;
    for (int s = 0; s < kScreens; ++s) {
        std::printf(" %s %ld", kScreenNames[s], player.screenFrames()[s]);
        if (s != Other && player.screenFrames()[s] == 0) everyScreen = false;
    }
    std::printf("\nframes with a dialog holding the keys (%zu dialogs):\n", player.dialogFrames().size());
    for (const auto& [title, count] : player.dialogFrames()) {
        // Titles can hold names the random user typed.
        std::string shown = title;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
        std::printf("  %-28s %ld\n", shown.c_str(), count);
    }
    int written = 0;
    const int unreadable = checkWrittenFiles(folder, written);
    std::printf("files written by the program: %d, faults in the working folder: %d\n", written, unreadable);
    std::fflush(stdout);
    if (unreadable > 0) return 1;
    if (player.unanswered() > 0) {
        std::printf("FAILED: %d frames took over %.0f ms\n", player.unanswered(), kAnswerMs);
        return 1;
    }
    if (player.screenFrames()[Other] > 0) {
        std::printf("FAILED: frames without a screen\n");
        return 1;
    }
    if (options.requireEveryScreen && !everyScreen) {
        std::printf("FAILED: a screen was never reached\n");
        return 1;
    }
    return 0;
}

// The whole program's memory with the benchmark world open: after entering the world
// editor, after every editor has been shown once, and after the largest board has a full
// undo history.
int measureMemory() {
    testing_files::WorkFolder folder({});
    testing_files::writeFile(folder.path() / "games/Demo.gworld", benchmarkWorldBytes());
    // What building the file took goes back to the system, so the figures are the program's.
    malloc_trim(0);
    const std::size_t before = residentBytes();
    Program program;
    HeadlessScreen& display = *program.display;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) display.runFrame();
    };
    frames(2);
    display.typeText("e");
    frames(5);
    auto* shell = dynamic_cast<WorldEditor*>(program.app->currentScreen());
    if (!shell || program.app->world.boards.count() != 32) {
        std::printf("FAILED: the benchmark world did not open\n");
        return 1;
    }
    const std::size_t opened = residentBytes();
    bool shown[kScreens] = {};
    for (char button : {'o', 'c', 'n', 's', 't', 'b'}) {
        if (shell->currentEditor() == shell->charsetEditor())
            display.typeText("w");
        else
            display.pressAlt('w');
        frames(3);
        display.typeText(std::string(1, button));
        frames(5);
        shown[screenOf(*program.app)] = true;
    }
    if (screenOf(*program.app) != Boards ||
        !std::all_of(shown + Boards, shown + Other, [](bool s) { return s; })) {
        std::printf("FAILED: the walk did not show every editor and end in the board editor\n");
        return 1;
    }
    const std::size_t visited = residentBytes();

    // Every board has the largest size; the board editor shows the first. Each SPACE places
    // a brush and records a step, and each step to the right goes to a fresh tile.
    auto& boards = dynamic_cast<BoardEditor&>(*shell->boardEditor());
    const Board* board = boards.session().board();
    for (int i = 0; i < UndoHistory::kMostSnapshots + 2; ++i) {
        display.pressKey(key::Space, ' ');
        display.pressKey(key::Right);
    }
    frames(2 * UndoHistory::kMostSnapshots + 8);
    const UndoHistory* history = boards.session().history(boards.session().boardId());
    if (!board || !history || history->count() != UndoHistory::kMostSnapshots) {
        std::printf("FAILED: no full undo history (%d steps)\n", history ? history->count() : 0);
        return 1;
    }
    const std::size_t withHistory = residentBytes();
    std::printf("memory (RSS) with the benchmark world (32 boards of 240 x 100, 1500 objects each):\n");
    std::printf("  before the program      %7.1f MB\n", megabytes(before));
    std::printf("  world editor open       %7.1f MB\n", megabytes(opened));
    std::printf("  every editor visited    %7.1f MB\n", megabytes(visited));
    std::printf(
        "  %d-step undo history on a %d x %d board (%d objects)  %7.1f MB (the history holds %.1f MB)\n",
        history->count(), board->width(), board->height(), board->objectCount(), megabytes(withHistory),
        megabytes(history->bytes()));
    std::printf("  peak                    %7.1f MB\n", megabytes(peakResidentBytes()));
    return 0;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--frames" && hasValue)
            options.frames = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--report-every" && hasValue)
            options.reportEvery = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--slow-ms" && hasValue)
            options.slowMs = std::strtod(argv[++i], nullptr);
        else if (arg == "--require-every-screen")
            options.requireEveryScreen = true;
        else if (arg == "--benchmark-world")
            options.benchmarkWorld = true;
        else if (arg == "--memory")
            options.memory = true;
        else
            return false;
    }
    return options.frames > 0;
}

}  // namespace
}  // namespace glimmor

int main(int argc, char** argv) {
    glimmor::Options options;
    if (!glimmor::parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--seed N] [--frames N] [--report-every N] [--require-every-screen] "
                     "[--benchmark-world]\n"
                     "       %s --memory\n",
                     argv[0], argv[0]);
        return 2;
    }
    return options.memory ? glimmor::measureMemory() : glimmor::soak(options);
}
