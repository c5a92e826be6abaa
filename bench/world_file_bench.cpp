#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "large_world.h"
#include "median_timer.h"
#include "support/temp_dir.h"
#include "world/builtin_kinds.h"
#include "world/byte_io.h"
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

// A board record of width x height Empty tiles, with no name and no objects yet.
void writeBareBoard(ByteWriter& out, int id, int width, int height) {
    out.string("");
    out.i32(id);
    for (const std::int32_t field : {0, 0, 0, 255, -1, -1, -1, -1}) out.i32(field);
    out.i32(width);
    out.i32(height);
    for (int i = 0; i < width * height; ++i) {
        out.u8(2);
        out.u8(32);
        out.u8(0);
    }
}

void writeEmptyTail(ByteWriter& out) {
    out.i32(0);
    out.i32(0);
    out.string("");
    out.u8(0);
    out.i32(0);
}

// One object of 100,000 params of four letters (1.33 MB), opened from its file as Load World
// does. Budget: 100 ms.
void BM_ObjectOfManyParamsLoad(benchmark::State& state) {
    constexpr int kParams = 100000;
    ByteWriter out;
    out.i32(1);
    writeBareBoard(out, 1, 1, 1);
    out.i32(1);
    out.string("Many");
    for (const int field : {30, 153, 6}) out.u8(static_cast<std::uint8_t>(field));  // kind, glyph, colour
    out.i32(77);
    for (const int field : {3, 0, 0, 0, 0, 0, 0, 0, 0}) out.u8(static_cast<std::uint8_t>(field));
    out.i32(0);  // no code
    out.i32(kParams);
    for (int i = 0; i < kParams; ++i) {
        std::string name(4, 'a');
        for (int k = 0, v = i; k < 4; ++k, v /= 26)
            name[static_cast<std::size_t>(k)] = static_cast<char>('a' + v % 26);
        out.string(name);
        out.i32(i);
    }
    writeEmptyTail(out);
    testing_world::TempDir folder;
    ResourceStream stream(folder.path().string() + "/", ".gworld");
    if (!stream.replaceFile("params", out.written())) {
        state.SkipWithError("the world could not be written");
        return;
    }
    World world;
    bool loaded = true;
    bench::runTimed(state, 100, [&] { loaded = readWorld(stream, "params", world) && loaded; });
    if (!loaded || world.boards.at(0)->objects().at(0)->params.count() != kParams)
        state.SkipWithError("the params did not load");
    state.counters["bytes"] = static_cast<double>(out.size());
}

BENCHMARK(BM_ObjectOfManyParamsLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// 65,535 boards of one tile (3.7 MB): the heap the loaded world holds. Budget: 200 MB.
void BM_TinyBoardsMemory(benchmark::State& state) {
    constexpr int kBoards = 65535;
    ByteWriter out;
    out.i32(kBoards);
    for (int id = 1; id <= kBoards; ++id) {
        writeBareBoard(out, id, 1, 1);
        out.i32(0);
    }
    writeEmptyTail(out);
    const std::vector<std::uint8_t> bytes = out.take();
    double heapMb = 0;
    bool loaded = true;
    bench::runTimed(state, 1000, [&] {
        const std::size_t before = mallinfo2().uordblks;
        {
            World world;
            loaded = decodeWorld(bytes, world) && world.boards.count() == kBoards && loaded;
            heapMb = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        }
    });
    if (!loaded) state.SkipWithError("the boards did not load");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["heap_mb"] = heapMb;
    state.counters["heap_of_budget"] = heapMb / 200;
}

BENCHMARK(BM_TinyBoardsMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace glimmor
