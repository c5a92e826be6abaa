// A redraw of the board view on the largest board (240 x 100, 1500 objects, its Empty
// tiles selected): every tile's look, the selection highlight, the cursor and the backdrop
// around the view, and the same redraw with the frame's composition and cell diff. The
// goal is each within 10 % of the 20 ms frame (2 ms); each is also shown against one
// plain copy of the board's tiles measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "display/key_codes.h"
#include "editors/boards/board_editor.h"
#include "editors/boards/board_view.h"
#include "editors/editor_context.h"
#include "editors/shell/world_editor.h"
#include "editors/workspace.h"
#include "large_content.h"
#include "median_timer.h"
#include "ui/framework/headless_screen.h"
#include "world/board.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor {
namespace {

constexpr double kGoalMs = 2.0;

// The world editor on a world whose second board is the largest shape, walls every few
// tiles and 1500 objects spread over it, shown in the board editor with its Empty tiles
// selected.
struct LargeBoardScreen {
    HeadlessScreen display;
    Workspace workspace;
    World& world = workspace.world();
    std::string codeClipboard;
    Widget* host = display.root().attach(std::make_unique<Widget>());
    EditorContext context{workspace, world, codeClipboard, *host};
    WorldEditor* shell = nullptr;
    BoardView* view = nullptr;
    BoardSession* session = nullptr;
    Board* board = nullptr;

    LargeBoardScreen() {
        buildDefaultWorld(world);
        board = world.addBoard(std::make_unique<Board>(), World::kAtEnd);
        const ObjectType solid("Solid", kindByte(BuiltinKind::Solid), 219, 0x1F);
        bench::fillLargeBoard(*board, solid, *world.findType("Tiger"));
        shell = host->attach(std::make_unique<WorldEditor>(display, context));
        host->setFocus(shell);
        auto* editor = dynamic_cast<BoardEditor*>(shell->boardEditor());
        view = &editor->view();
        session = &editor->session();
        view->switchBoard(board->id);
        display.runFrames(3);
        // X on an Empty tile selects every Empty tile of the board; the cursor then
        // stands in the middle.
        session->cursor() = BoardCursor{1, 0};
        display.pressKey(scancodeForChar('X'), 'X');
        display.runFrames(3);
        session->cursor() = BoardCursor{120, 50};
        display.runFrames(3);
    }
};

void BM_PlainTileCopy(benchmark::State& state) {
    LargeBoardScreen screen;
    std::vector<Tile> copy(screen.board->tiles().size());
    bench::runTimed(state, kGoalMs, [&] {
        std::copy(screen.board->tiles().begin(), screen.board->tiles().end(), copy.begin());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    });
}

// The view's own drawing, as one Redraw message reaches it.
void BM_ViewRedraw(benchmark::State& state) {
    LargeBoardScreen screen;
    Message redraw(MessageType::Redraw);
    bench::runTimed(state, kGoalMs, [&] {
        screen.view->onMessage(screen.display, redraw);
        benchmark::DoNotOptimize(screen.view->surface.cells().data());
    });
    if (screen.view->surface.width() != 240 || !screen.session->mask().any())
        state.SkipWithError("the large board is not shown with a selection");
    state.counters["marked"] = screen.session->mask().count();
}

// The redraw and then the frame's composition of the whole screen and its cell diff.
void BM_ViewRedrawAndCompose(benchmark::State& state) {
    LargeBoardScreen screen;
    Message redraw(MessageType::Redraw);
    bench::runTimed(state, kGoalMs, [&] {
        screen.view->onMessage(screen.display, redraw);
        benchmark::DoNotOptimize(screen.display.composeAndDraw(false));
    });
}

BENCHMARK(BM_PlainTileCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRedrawAndCompose)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmor

#include "ratio_report.h"

int main(int argc, char** argv) {
    // For information beside the 2 ms goal (of_budget): each against one plain copy of the tiles.
    return glimmor::bench::runWithRatios(
        argc, argv,
        {{"BM_ViewRedraw", "BM_PlainTileCopy", 0}, {"BM_ViewRedrawAndCompose", "BM_PlainTileCopy", 0}});
}
