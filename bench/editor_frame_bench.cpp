// The whole frame as the main loop runs it (the frame's key read and dispatched, the
// editor's work, composition and the cell diff with the changed glyphs drawn) with each
// editor of the program open on its largest content: the board editor drawing on a
// 240 x 100 board of 1500 objects, the configuration and commands editors typing into a
// script of the largest size, the charset editor setting pixels, and the object-type
// editor moving over a type that fills its canvas. The budget of every frame is 10 % of
// the 20 ms frame (2 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor.h"
#include "editors/boards/board_view.h"
#include "editors/commands/commands_editor.h"
#include "editors/config/config_editor.h"
#include "editors/objects/object_type_editor.h"
#include "editors/objects/object_type_view.h"
#include "editors/shell/world_editor.h"
#include "large_content.h"
#include "median_timer.h"
#include "support/temp_dir.h"
#include "ui/code_editor/code_editor.h"
#include "ui/framework/headless_screen.h"
#include "world/board.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor {
namespace {

constexpr double kBudgetMs = 2.0;

// The whole program on the headless display, in a fresh working folder. The world is
// filled before e on the title screen enters the world editor; there is no world file to
// read in its place, so it stays.
struct Program {
    testing_world::TempDir dir;
    testing_world::WorkingDirectory cwd{dir.path()};
    HeadlessScreen display;
    Application* app = display.root().attach(std::make_unique<Application>(display));
    WorldEditor* shell = nullptr;

    World& world() { return app->world; }

    void settle() {
        while (display.pendingKeys() > 0) display.runFrame();
        display.runFrames(3);
    }
    bool edit() {
        display.typeText("e");
        settle();
        shell = dynamic_cast<WorldEditor*>(app->currentScreen());
        return shell != nullptr;
    }
    // Alt+W and the World Menu's letter.
    void menu(char letter) {
        display.pressAlt('w');
        settle();
        display.typeText(std::string(1, letter));
        settle();
    }
    void withHeld(int held, int scancode, int character = 0) {
        display.holdKey(held);
        display.pressKey(scancode, character);
        display.runFrame();
        display.releaseKey(held);
    }
    // The frame measured: one key read and everything it causes.
    void frame(int scancode, int character = 0) {
        display.pressKey(scancode, character);
        display.runFrame();
    }
};

// Each tile's kind, glyph and colour.
std::vector<std::uint32_t> looks(const Board& board) {
    std::vector<std::uint32_t> out;
    for (const Tile& t : board.tiles()) out.push_back(t.kind << 16 | t.glyph << 8 | t.colour);
    return out;
}

// Draw 2 (Shift+TAB), the cursor sweeping 60 tiles right and back in the middle of the
// board: every step paints the next brush, grows the undo step of the run and scrolls the view.
void BM_BoardDrawingFrame(benchmark::State& state) {
    Program p;
    Board* board = p.world().addBoard(std::make_unique<Board>(), World::kAtEnd);
    bench::fillLargeBoard(*board, *p.world().findType("Solid"), *p.world().findType("Tiger"));
    if (!p.edit()) return state.SkipWithError("no world editor");
    auto* editor = dynamic_cast<BoardEditor*>(p.shell->boardEditor());
    editor->view().switchBoard(board->id);
    p.settle();
    // Alt+arrows move ten columns or five rows: to (90, 50).
    for (int i = 0; i < 9; ++i) p.withHeld(key::Alt, key::Right);
    for (int i = 0; i < 10; ++i) p.withHeld(key::Alt, key::Down);
    p.withHeld(key::LShift, key::Tab, '\t');
    p.settle();
    if (editor->session().mode() != DrawMode::Draw2 || editor->session().cursor().x != 90 ||
        editor->session().cursor().y != 50)
        return state.SkipWithError("not drawing in the middle of the large board");
    const std::vector<std::uint32_t> before = looks(*board);
    int step = 0;
    bench::runTimed(state, kBudgetMs, [&] { p.frame((step++ / 60) % 2 == 0 ? key::Right : key::Left); });
    if (looks(*board) == before) state.SkipWithError("drawing changed no tile");
    state.counters["objects"] = board->objectCount();
}

// A character typed, then taken back with BACKSPACE, at the end of a message line in the
// middle of the script: every frame changes the text and lexes and compiles it whole.
void typingFrames(benchmark::State& state, Program& p, CodeEditor* editor, const std::string& script) {
    if (!editor || editor->text() != script)
        return state.SkipWithError("the editor does not hold the script");
    bench::cursorToMiddleGreeting(p.display, script);
    const std::size_t at = script.find(bench::kGreetingLine, script.size() / 2) + bench::kGreetingLine.size();
    p.frame(key::X, 'x');
    if (editor->text().size() != script.size() + 1 || editor->text()[at] != 'x')
        return state.SkipWithError("the key did not reach the middle of the script");
    p.frame(key::Backspace, 8);
    bool typed = false;
    bench::runTimed(state, kBudgetMs, [&] {
        if (typed)
            p.frame(key::Backspace, 8);
        else
            p.frame(key::X, 'x');
        typed = !typed;
    });
    if (typed) p.frame(key::Backspace, 8);
    if (editor->text() != script) state.SkipWithError("the keystrokes did not balance");
    state.counters["lines"] = static_cast<double>(editor->lines().size());
}

// One character short of the limit, so that a typed character is still taken.
std::string largestScript() {
    return bench::realisticScript(kCodeTextLimit - 1);
}

void BM_ConfigTypingFrame(benchmark::State& state) {
    Program p;
    const std::string script = largestScript();
    p.world().code = script;
    if (!p.edit()) return state.SkipWithError("no world editor");
    p.menu('n');
    auto* config = dynamic_cast<ConfigEditor*>(p.shell->currentEditor());
    typingFrames(state, p, config ? &config->codeEditor() : nullptr, script);
}

void BM_CommandsTypingFrame(benchmark::State& state) {
    Program p;
    const std::string script = largestScript();
    p.world().commands.add(std::make_unique<Command>("shopkeeper", script));
    if (!p.edit()) return state.SkipWithError("no world editor");
    p.menu('c');
    // Switch Commands (Alt+B), DOWN from "(None)" to its one command, ENTER.
    p.display.pressAlt('b');
    p.settle();
    p.display.pressKey(key::Down);
    p.display.pressKey(key::Enter, '\r');
    p.settle();
    auto* commands = dynamic_cast<CommandsEditor*>(p.shell->currentEditor());
    typingFrames(state, p, commands ? commands->codeEditor() : nullptr, script);
}

// SPACE toggles the pixel under the cursor: each frame the world font changes and every
// cell of the screen is drawn again.
void BM_CharsetPixelFrame(benchmark::State& state) {
    Program p;
    if (!p.edit()) return state.SkipWithError("no world editor");
    p.menu('s');
    if (p.shell->currentEditor() != p.shell->charsetEditor()) return state.SkipWithError("no charset editor");
    const Charset& font = p.display.charsetSlot(1);
    const Charset before = font;
    p.frame(key::Space, ' ');
    if (font == before) return state.SkipWithError("SPACE changed no pixel");
    p.frame(key::Space, ' ');
    bench::runTimed(state, kBudgetMs, [&] { p.frame(key::Space, ' '); });
}

// A type whose 220 members fill the 20 x 11 canvas, each with a short script, among 100
// other types; the cursor sweeps along a row and back.
void BM_ObjectTypeFrame(benchmark::State& state) {
    Program p;
    for (int t = 0; t < 101; ++t) {
        const std::string name = "Type" + std::to_string(t);
        auto type = std::make_unique<ObjectType>(name, 0, 0, 0);
        const int members = t == 0 ? ObjectTypeView::kWidth * ObjectTypeView::kHeight : 4;
        for (int i = 0; i < members; ++i) {
            auto member = std::make_unique<GameObject>(name, kindByte(BuiltinKind::Custom),
                                                       static_cast<std::uint8_t>(1 + i % 250), 0x1F);
            member->dx = static_cast<std::int8_t>(i % ObjectTypeView::kWidth);
            member->dy = static_cast<std::int8_t>(i / ObjectTypeView::kWidth);
            member->code = "@" + name + "\n:touch\n#WALK SEEK\n/n/n?e\n#end\n";
            type->members.append(std::move(member));
        }
        p.world().addCustomType(std::move(type));
    }
    if (!p.edit()) return state.SkipWithError("no world editor");
    p.menu('o');
    auto* editor = dynamic_cast<ObjectTypeEditor*>(p.shell->currentEditor());
    if (!editor) return state.SkipWithError("no object-type editor");
    editor->view().showType("Type0");
    editor->view().setCursor({0, 5});
    p.settle();
    if (!editor->view().currentType() || editor->view().currentType()->members.count() != 220)
        return state.SkipWithError("the full type is not shown");
    int step = 0;
    bench::runTimed(state, kBudgetMs, [&] {
        p.frame((step++ / (ObjectTypeView::kWidth - 1)) % 2 == 0 ? key::Right : key::Left);
    });
    if (editor->view().cursor().y != 5) state.SkipWithError("the cursor left its row");
}

BENCHMARK(BM_BoardDrawingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigTypingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandsTypingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharsetPixelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectTypeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmor

#include "ratio_report.h"

int main(int argc, char** argv) {
    // Five runs of each and their medians; the 2 ms budget shows as of_budget.
    return glimmor::bench::runWithRatios(argc, argv, {});
}
