#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/application.h"
#include "display/key_codes.h"
#include "editors/workspace.h"
#include "large_world.h"
#include "support/temp_dir.h"
#include "ui/framework/headless_screen.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The whole program's frame in which the large world is autosaved: a key arrived, the
// world changed, and this is the interval's checking frame, so the world is encoded,
// compared and written to autosave/. Budget: 100 ms, the same as a save. The frames
// of the interval before it are not timed; their median is shown beside it.
void BM_FrameThatAutosavesTheLargeWorld(benchmark::State& state) {
    testing_world::TempDir folder;
    testing_world::WorkingDirectory cwd(folder.path());
    {
        World large;
        bench::fillLargeWorld(large);
        if (!saveWorldFile("Demo", large)) {
            state.SkipWithError("the large world could not be written");
            return;
        }
    }
    HeadlessScreen display;
    auto* app = display.root().attach(std::make_unique<Application>(display));
    app->post(Message(AppEditWorld));
    display.runFrames(5);

    const auto autosave = folder.path() / "autosave" / "Demo.gworld";
    // Up to the first autosave, so that each timed interval starts right after a check.
    int edit = 0;
    app->world.code = "#EDIT 0";
    display.pressKey(key::Right);
    for (int i = 0; i < Workspace::kAutosaveFrames && !std::filesystem::exists(autosave); ++i)
        display.runFrame();
    std::vector<double> autosaving, others;
    for (auto _ : state) {
        // Right after a check: the edit and its key start the next interval.
        app->world.code = "#EDIT " + std::to_string(++edit);
        display.pressKey(key::Right);
        for (int i = 1; i < Workspace::kAutosaveFrames; ++i) {
            const auto t = Clock::now();
            display.runFrame();
            others.push_back(millisecondsSince(t));
        }
        const auto t = Clock::now();
        display.runFrame();
        autosaving.push_back(millisecondsSince(t));
        if (testing_world::fileContent(autosave) != encodeWorld(app->world))
            state.SkipWithError("not autosaved");
    }
    state.counters["autosave_frame_ms"] = median(autosaving);
    state.counters["of_budget"] = median(autosaving) / 100.0;
    state.counters["other_frames_ms"] = median(others);
}

BENCHMARK(BM_FrameThatAutosavesTheLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(9);

// What the autosave clock costs a frame with no input, over the large world: nothing is
// encoded, so it is the same as with an empty one. Shown in nanoseconds, beside a frame's
// 20 ms.
void BM_AutosaveCheckWithoutInput(benchmark::State& state) {
    Workspace workspace;
    bench::fillLargeWorld(workspace.world());
    for (auto _ : state) benchmark::DoNotOptimize(workspace.autosaveFrame(false));
}

BENCHMARK(BM_AutosaveCheckWithoutInput)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace glimmor
