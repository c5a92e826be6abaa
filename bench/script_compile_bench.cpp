// Lexing and compiling a script of the editor's largest size (262,143 characters), as the
// code editor does after every keystroke, against one plain pass over the same bytes
// that looks each up in the class table and counts class changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "script/compiler.h"
#include "script/lexer.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor {
namespace {

constexpr std::size_t kScriptLength = 262'143;

// Commands, conditions, indented blocks, text lines, labels and menu items.
constexpr std::string_view kScriptPiece =
    "@Guard\n"
    "#CYCLE 3\n"
    ":loop\n"
    "#IF CONTACT THEN #SEND player:hurt\n"
    "#IF ANY RED Key\n"
    "\xFA#GO n\n"
    "\xFA#IF x < 5\n"
    "\xFA\xFA#SET count count + 1 * 2\n"
    "\xFA#TRY seek #SHOOT s\n"
    "Halt! Who goes there?\n"
    "!yes;Yes, let me pass\n"
    "!no;No, I will fight\n"
    "$The guard looks at you.\n"
    "#TAKE gems 5 #GIVE score 10\n"
    "/n/n/e?w\n"
    "#PUT n ONBLUE white Ammo\n"
    "#PLAY cdefg abc\n"
    "'a comment line\n"
    "#LIGHT 1 2 3\n"
    "#IF NOT BLOCKED cw n #WALK RNDNE\n"
    "#IF f(1 2) EQUALS -(3 % 2) #ZAP loop\n"
    "#IF AND CONTACT #BECOME ONBLACK YELLOW Bear\n"
    "#patrol 1 2\n"
    "#guard:start\n"
    "#END\n"
    "\n";

std::string realisticScript() {
    std::string text;
    while (text.size() + kScriptPiece.size() < kScriptLength) text += kScriptPiece;
    text += std::string(kScriptLength - text.size(), '.');  // one last text line
    return text;
}

struct Fixture {
    Fixture() {
        buildDefaultWorld(world);
        world.commands.add(std::make_unique<Command>("patrol", ""));
    }
    World world;
    const std::string text = realisticScript();
    const ScriptCharClasses& classes = scriptCharClasses();
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::size_t countClassChanges(const ScriptCharClasses& classes, std::string_view text) {
    std::size_t changes = 0;
    int previous = -1;
    for (const char ch : text) {
        const int c = classes[static_cast<unsigned char>(ch)];
        changes += c != previous;
        previous = c;
    }
    return changes;
}

using Clock = std::chrono::steady_clock;

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <class Work>
double medianSeconds(int runs, Work work) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return median(samples);
}

// The plain pass, measured right after each benchmark, under the same conditions.
double baselineSeconds() {
    return medianSeconds(
        201, [] { benchmark::DoNotOptimize(countClassChanges(fixture().classes, fixture().text)); });
}

template <class Work>
void runTimed(benchmark::State& state, Work work) {
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double m = median(samples);
    state.counters["median_ms"] = m * 1e3;
    state.counters["x_class_pass"] = m / baselineSeconds();
    state.counters["frame_share"] = m / 0.020;  // of one 20 ms frame
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture().text.size()));
}

void BM_ClassPass(benchmark::State& state) {
    Fixture& f = fixture();
    runTimed(state, [&] { benchmark::DoNotOptimize(countClassChanges(f.classes, f.text)); });
}

// The token list and the tree are kept from run to run, as the code editor keeps them:
// each run replaces their contents in memory they already have.
void BM_Tokenize(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<Token> tokens;
    runTimed(state, [&] {
        tokenizeScript(f.classes, f.text, tokens);
        benchmark::DoNotOptimize(tokens.data());
    });
}

void BM_TokenizeAndCompile(benchmark::State& state) {
    Fixture& f = fixture();
    CompileState compileState;
    std::vector<Token> tokens;
    ScriptTree tree;
    {
        tokenizeScript(f.classes, f.text, tokens);
        const ScriptNode& root = compileScript(tokens, compileState, f.world, tree);
        if (const ScriptNode* error = firstError(root); compileState.failed || error) {
            const std::string why =
                "the benchmark script does not compile: " + std::string(error ? error->text : "") + " at " +
                std::to_string(error ? error->position : 0);
            state.SkipWithError(why.c_str());
            return;
        }
        state.counters["tokens"] = static_cast<double>(tokens.size());
    }
    runTimed(state, [&] {
        tokenizeScript(f.classes, f.text, tokens);
        benchmark::DoNotOptimize(&compileScript(tokens, compileState, f.world, tree));
    });
}

// For comparison: a fresh token list and tree every run, as a caller keeping neither has.
void BM_TokenizeAndCompileFresh(benchmark::State& state) {
    Fixture& f = fixture();
    CompileState compileState;
    runTimed(state, [&] {
        const std::vector<Token> tokens = tokenizeScript(f.classes, f.text);
        const ScriptTree tree = compileScript(tokens, compileState, f.world);
        benchmark::DoNotOptimize(&tree.root());
    });
}

// The compiler alone over a token list made beforehand.
void BM_CompileOnly(benchmark::State& state) {
    Fixture& f = fixture();
    CompileState compileState;
    const std::vector<Token> tokens = tokenizeScript(f.classes, f.text);
    ScriptTree tree;
    std::size_t nodes = 0;
    {
        std::vector<const ScriptNode*> pending{&compileScript(tokens, compileState, f.world, tree)};
        while (!pending.empty()) {
            const ScriptNode* n = pending.back();
            pending.pop_back();
            ++nodes;
            for (const ScriptNode& c : n->children()) pending.push_back(&c);
        }
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    runTimed(state, [&] { benchmark::DoNotOptimize(&compileScript(tokens, compileState, f.world, tree)); });
}

BENCHMARK(BM_ClassPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeAndCompile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeAndCompileFresh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmor
