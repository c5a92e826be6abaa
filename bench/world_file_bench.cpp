#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "large_world.h"
#include "support/temp_dir.h"
#include "world/builtin_kinds.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using Clock = std::chrono::steady_clock;
using bench::fillLargeWorld;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Saving and loading the world against one plain buffered write and read of the same bytes,
// all on this one thread. Loading is measured twice: into a world that holds only the default
// content, and into a world that already holds the same large content, as reopening a world
// does. The second pays for freeing the content it replaces and is the one the budget is about.
void BM_WorldFileAgainstPlainIo(benchmark::State& state) {
    World world;
    fillLargeWorld(world);
    testing_world::TempDir folder;
    ResourceStream stream(folder.path().string() + "/", ".gworld");
    const std::vector<std::uint8_t> bytes = encodeWorld(world);
    const std::string plainPath = (folder.path() / "plain.bin").string();
    std::vector<std::uint8_t> readBack(bytes.size());

    World reopened;
    buildDefaultWorld(reopened);
    if (!writeWorld(stream, "large", world) || !readWorld(stream, "large", reopened)) {
        state.SkipWithError("first save or load failed");
        return;
    }

    // Each step is timed on every iteration; the ratios compare medians, which a stray
    // slow iteration (the machine doing something else) does not move.
    std::vector<double> save, loadFresh, loadReopen, plainWrite, plainRead;
    for (auto _ : state) {
        auto t = Clock::now();
        std::FILE* f = std::fopen(plainPath.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        plainWrite.push_back(secondsSince(t));

        t = Clock::now();
        if (!writeWorld(stream, "large", world)) state.SkipWithError("save failed");
        save.push_back(secondsSince(t));

        t = Clock::now();
        f = std::fopen(plainPath.c_str(), "rb");
        const std::size_t got = std::fread(readBack.data(), 1, readBack.size(), f);
        std::fclose(f);
        plainRead.push_back(secondsSince(t));
        benchmark::DoNotOptimize(got);

        {
            World fresh;
            buildDefaultWorld(fresh);
            t = Clock::now();
            if (!readWorld(stream, "large", fresh)) state.SkipWithError("load failed");
            loadFresh.push_back(secondsSince(t));
        }

        t = Clock::now();
        if (!readWorld(stream, "large", reopened)) state.SkipWithError("reload failed");
        loadReopen.push_back(secondsSince(t));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["save_ms"] = 1000 * median(save);
    state.counters["load_fresh_ms"] = 1000 * median(loadFresh);
    state.counters["load_reopen_ms"] = 1000 * median(loadReopen);
    state.counters["plain_write_ms"] = 1000 * median(plainWrite);
    state.counters["plain_read_ms"] = 1000 * median(plainRead);
    // Budget: save_ms and load_reopen_ms each at most 100, and save_ratio and load_ratio each at
    // most 10. load_ratio is the reopening load, which includes freeing the replaced content;
    // load_fresh_ratio leaves that out and is shown only to tell the two costs apart.
    state.counters["save_ratio"] = median(save) / median(plainWrite);
    state.counters["load_ratio"] = median(loadReopen) / median(plainRead);
    state.counters["load_fresh_ratio"] = median(loadFresh) / median(plainRead);
}

BENCHMARK(BM_WorldFileAgainstPlainIo)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace glimmor
