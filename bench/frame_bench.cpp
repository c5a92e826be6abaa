// One frame's composition and cell diff for an 80 x 25 screen of a few dozen
// widgets, against a plain copy of the same number of cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "display/headless_display.h"
#include "ui/framework/drawing.h"

namespace glimmor {
namespace {

constexpr int kCells = 80 * 25;

// Two layers of 40 panels (10 x 4 of 8 x 6 cells, nested labels inside), one shown
// at a time; switching layers changes every cell of the screen.
struct Screen {
    HeadlessDisplay display;
    std::vector<Widget*> layers;

    Screen() {
        for (int layer = 0; layer < 2; ++layer) {
            Widget* top = display.root().attach(std::make_unique<Widget>());
            top->setGeometry(80, 25, 0, 0);
            top->setViewport(80, 25, 0, 0);
            for (int i = 0; i < 40; ++i) {
                Widget* panel = top->attach(std::make_unique<Widget>());
                const int px = (i % 10) * 8, py = (i / 10) * 6;
                panel->setGeometry(8, 7, px, py);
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
    void flip() {
        std::swap(layers[0]->visible, layers[1]->visible);
    }
};

void BM_PlainCellCopy(benchmark::State& state) {
    std::vector<Cell> from(kCells, Cell{'x', 0x1f, 0}), to(kCells);
    for (auto _ : state) {
        std::copy(from.begin(), from.end(), to.begin());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        from[0].character ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_PlainCellCopy);

void BM_FrameStill(benchmark::State& state) {
    Screen screen;
    int changed = 0;
    for (auto _ : state) changed += screen.display.composeAndDraw(false);
    if (changed != 0) state.SkipWithError("a still screen redrew cells");
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_FrameStill);

void BM_FrameFullChange(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.flip();
        const int changed = screen.display.composeAndDraw(false);
        if (changed != kCells) state.SkipWithError("not every cell changed");
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_FrameFullChange);

// For information: the same full change including drawing every glyph.
void BM_FrameFullChangeDrawn(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.flip();
        benchmark::DoNotOptimize(screen.display.composeAndDraw(true));
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_FrameFullChangeDrawn);

}  // namespace
}  // namespace glimmor

#include "ratio_report.h"

int main(int argc, char** argv) {
    return glimmor::bench::runWithRatios(argc, argv,
                                         {{"BM_FrameStill", "BM_PlainCellCopy", 2.0},
                                          {"BM_FrameFullChange", "BM_PlainCellCopy", 10.0}});
}
