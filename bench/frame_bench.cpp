// One frame's composition and cell diff for an 80 x 25 screen of a few dozen
// widgets in which every cell changes. The budget is 1 % of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "median_timer.h"
#include "ui/framework/drawing.h"
#include "ui/framework/headless_screen.h"

namespace glimmor {
namespace {

constexpr int kCells = 80 * 25;
constexpr double kBudgetMs = 0.2;

// Two full-screen layers of 40 panels (10 x 4 of 8 x 7 cells, a label inside each),
// one shown at a time; switching layers changes every cell of the screen. The hidden
// layer's subtree is skipped, the shown one is composed whole, as in the program.
struct Screen {
    HeadlessScreen display;
    std::vector<Widget*> layers;

    Screen() {
        for (int layer = 0; layer < 2; ++layer) {
            Widget* top = display.root().attach(std::make_unique<Widget>());
            top->setGeometry(80, 25, 0, 0);
            top->setViewport(80, 25, 0, 0);
            for (int i = 0; i < 40; ++i) {
                Widget* panel = top->attach(std::make_unique<Widget>());
                panel->setGeometry(8, 7, (i % 10) * 8, (i / 10) * 6);
                panel->setViewport(8, 7, 0, 0);
                fillRect(panel->surface, 0, 0, 8, 7, static_cast<std::uint8_t>('a' + layer), 0x1f);
                Widget* label = panel->attach(std::make_unique<Widget>());
                label->setGeometry(6, 1, 1, 1);
                label->setViewport(6, 1, 0, 0);
                label->transparent = layer == 1;
                putText(label->surface, 0, 0, layer ? "Label " : "Button", 0x70);
            }
            top->visible = layer == 0;
            layers.push_back(top);
        }
        display.composeAndDraw();
    }
    void flip() { std::swap(layers[0]->visible, layers[1]->visible); }
};

// The budget: compose the tree and diff every cell against the last drawn screen.
void BM_FrameFullChange(benchmark::State& state) {
    Screen screen;
    bool everyCell = true;
    bench::runTimed(state, kBudgetMs, [&] {
        screen.flip();
        everyCell = everyCell && screen.display.composeAndDraw(false) == kCells;
    });
    state.SetItemsProcessed(state.iterations() * kCells);
    if (!everyCell) state.SkipWithError("not every cell changed");
}

// For information: a frame in which nothing changed costs the same composition.
void BM_FrameStill(benchmark::State& state) {
    Screen screen;
    int changed = 0;
    bench::runTimed(state, kBudgetMs, [&] { changed += screen.display.composeAndDraw(false); });
    state.SetItemsProcessed(state.iterations() * kCells);
    if (changed != 0) state.SkipWithError("a still screen redrew cells");
}

// For information: the full change including drawing every glyph into the cell bitmap.
void BM_FrameFullChangeDrawn(benchmark::State& state) {
    Screen screen;
    bench::runTimed(state, kBudgetMs, [&] {
        screen.flip();
        benchmark::DoNotOptimize(screen.display.composeAndDraw(true));
    });
    state.SetItemsProcessed(state.iterations() * kCells);
}

BENCHMARK(BM_FrameFullChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFullChangeDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmor

#include "ratio_report.h"

int main(int argc, char** argv) {
    // Five runs of each and their medians; the budget shows as of_budget.
    return glimmor::bench::runWithRatios(argc, argv, {});
}
