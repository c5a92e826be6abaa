// One keystroke in a code editor holding a script of the largest size: the whole frame
// as the main loop runs it (the key, the edit, lexing and compiling the whole text, the
// redraw, composition and the cell diff), against lexing and compiling the same script
// alone in the same run. The goal is a quarter of the 20 ms frame. Before that, the
// whole program opens scripts of extreme shapes as the world's start-up script and
// reports its memory with them open.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "display/key_codes.h"
#include "editors/config/config_editor.h"
#include "editors/shell/world_editor.h"
#include "large_content.h"
#include "median_timer.h"
#include "script/compiler.h"
#include "script/lexer.h"
#include "support/code_editor_screen.h"
#include "ui/code_editor/code_editor.h"
#include "ui/framework/headless_screen.h"
#include "ui/widgets/scroll_view.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor {
namespace {

// One character short of the limit, so that typing a character is still taken.
constexpr std::size_t kScriptLength = kCodeTextLimit - 1;
// A keystroke frame may take a quarter of the 20 ms frame, the lexing and compiling
// inside it 15 %.
constexpr double kGoalMs = 5.0;
constexpr double kLexAndCompileBudgetMs = 3.0;

std::string realisticScript() {
    return bench::realisticScript(kScriptLength);
}

// Shapes whose longest line times their line count is huge: the editor must not
// pay for the rectangle. 0: 29 KB of 5,000 lines, one of them 20,000 characters long;
// 1: the largest script, 131,000 empty lines and one line of the characters left.
std::string extremeShape(int shape) {
    if (shape == 0) {
        std::string text;
        for (int i = 0; i < 4'999; ++i) text += "x\n";
        return text + std::string(20'000, 'x');
    }
    constexpr std::size_t kEmptyLines = 131'000;
    return std::string(kEmptyLines, '\n') + std::string(kCodeTextLimit - kEmptyLines, 'x');
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The whole application on the headless display with the script as the world's
// start-up code, entering the world editor as "e" on the title screen does (its
// configuration editor loads the script at once) and then showing that editor.
// Run from a folder without games/Demo.gworld, so the world is not read again.
void BM_OpenStartupScript(benchmark::State& state) {
    const std::string script = extremeShape(static_cast<int>(state.range(0)));
    double rss = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        HeadlessScreen display;
        auto* app = display.root().attach(std::make_unique<Application>(display));
        app->world.code = script;
        display.runFrames(1);
        const auto start = std::chrono::steady_clock::now();
        app->post(Message(AppEditWorld));
        display.runFrames(2);
        display.pressAlt('w');
        display.runFrames(2);
        display.typeText("n");
        display.runFrames(3);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        rss = residentMegabytes();
        auto* shell = dynamic_cast<WorldEditor*>(app->currentScreen());
        if (!shell || shell->currentEditor() != shell->configEditor() ||
            static_cast<ConfigEditor*>(shell->configEditor())->codeEditor().text() != script) {
            state.SkipWithError("the configuration editor does not show the script");
            return;
        }
    }
    std::sort(samples.begin(), samples.end());
    state.counters["open_ms"] = samples[samples.size() / 2];
    state.counters["rss_mb"] = rss;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}

using EditorScreen = CodeEditorScreen;

struct Fixture {
    // The editor holding `script`, with the cursor at the end of a message line in its
    // middle, or at the very end.
    explicit Fixture(std::string script, bool atTheEnd = false) : text(std::move(script)) {
        buildDefaultWorld(world);
        screen = display.root().attach(std::make_unique<EditorScreen>(display, world, clipboard));
        screen->editor->loadText(text);
        display.runFrames(2);
        if (atTheEnd) {
            display.holdKey(key::LControl);
            display.pressKey(key::End);
            display.runFrames(2);
            display.releaseKey(key::LControl);
            return;
        }
        // To the end of a message line in the middle of the script.
        bench::cursorToMiddleGreeting(display, text);
    }
    bool compiles() {
        CompileState state;
        const std::vector<Token> tokens = tokenizeScript(scriptCharClasses(), screen->editor->text());
        const ScriptTree tree = compileScript(tokens, state, world);
        return firstError(tree.root()) == nullptr;
    }

    HeadlessScreen display;
    World world;
    std::string clipboard;
    const std::string text;
    EditorScreen* screen = nullptr;
};

Fixture& fixture() {
    static Fixture f(realisticScript());
    return f;
}

// The largest script's other extreme: 131,000 empty lines and one long line, typed
// into at its far end (one character short of the limit, so the key is taken).
Fixture& extremeFixture() {
    static Fixture f(extremeShape(1).substr(0, kScriptLength), true);
    return f;
}

// What the editor cannot avoid: lexing and compiling the whole text, into a token list
// and a tree kept from run to run as the editor keeps its own.
void BM_LexAndCompile(benchmark::State& state) {
    Fixture& f = fixture();
    CompileState compileState;
    std::vector<Token> tokens;
    ScriptTree tree;
    bench::runTimed(state, kLexAndCompileBudgetMs, [&] {
        tokenizeScript(scriptCharClasses(), f.text, tokens);
        benchmark::DoNotOptimize(&compileScript(tokens, compileState, f.world, tree));
    });
}

// A character typed, then taken back with BACKSPACE: each frame changes the text.
void keystrokeFrames(benchmark::State& state, Fixture& f) {
    if (!f.compiles()) {
        state.SkipWithError("the benchmark script does not compile");
        return;
    }
    const std::size_t before = f.screen->editor->text().size();
    bool typed = false;
    bench::runTimed(state, kGoalMs, [&] {
        if (typed)
            f.display.pressKey(key::Backspace, 8);
        else
            f.display.pressKey(key::X, 'x');
        typed = !typed;
        f.display.runFrame();
    });
    if (typed) {
        f.display.pressKey(key::Backspace, 8);
        f.display.runFrame();
    }
    if (f.screen->editor->text().size() != before) state.SkipWithError("the keystrokes did not balance");
    state.counters["lines"] = static_cast<double>(f.screen->editor->lines().size());
    state.counters["tokens"] = static_cast<double>(f.screen->editor->tokens().size());
}

void BM_KeystrokeFrame(benchmark::State& state) {
    keystrokeFrames(state, fixture());
}
void BM_KeystrokeFrameExtremeShape(benchmark::State& state) {
    keystrokeFrames(state, extremeFixture());
}

// For information: a cursor key, which only redraws the rows it touches.
void BM_CursorKeyFrame(benchmark::State& state) {
    Fixture& f = fixture();
    bool left = true;
    bench::runTimed(state, kGoalMs, [&] {
        f.display.pressKey(left ? key::Left : key::Right);
        left = !left;
        f.display.runFrame();
    });
}

// First, so that the peak memory is the program's with only that script open.
BENCHMARK(BM_OpenStartupScript)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LexAndCompile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeFrameExtremeShape)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursorKeyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmor

#include "ratio_report.h"

int main(int argc, char** argv) {
    // Reported beside lexing and compiling the same script; each budget shows as of_budget.
    return glimmor::bench::runWithRatios(argc, argv, {{"BM_KeystrokeFrame", "BM_LexAndCompile", 0}});
}
