#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "large_world.h"
#include "ratio_report.h"
#include "support/temp_dir.h"
#include "world/resource_stream.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

// The large world saved once for the whole run, removed at exit.
class SavedLargeWorld {
public:
    SavedLargeWorld() {
        World world;
        bench::fillLargeWorld(world);
        saved_ = replaceWholeFile(path(), encodeWorld(world));
    }
    std::filesystem::path path() const { return folder_.path() / "large.gworld"; }
    bool saved() const { return saved_; }

private:
    testing_world::TempDir folder_;
    bool saved_ = false;
};

const SavedLargeWorld& largeWorld() {
    static const SavedLargeWorld saved;
    return saved;
}

class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// Loading the world as the tools do: the file read whole, then decoded into a world
// with the built-in types, then the world freed.
void BM_LoadLargeWorld(benchmark::State& state) {
    if (!largeWorld().saved()) return state.SkipWithError("the large world could not be saved");
    Discard discard;
    std::ostream nowhere(&discard);
    const std::string path = largeWorld().path().string();
    for (auto _ : state) {
        World world;
        if (!loadToolWorld(path, world, nowhere)) state.SkipWithError("load failed");
    }
}

// `glimmor check` of the same world: the load and a compilation of every one of its
// 48,000 object scripts, start-up script and commands.
void BM_CheckLargeWorld(benchmark::State& state) {
    if (!largeWorld().saved()) return state.SkipWithError("the large world could not be saved");
    Discard discard;
    std::ostream nowhere(&discard);
    const std::vector<std::string> args{"check", largeWorld().path().string()};
    for (auto _ : state)
        if (runCommandLine(args, nowhere, nowhere) != 0) state.SkipWithError("check found errors or failed");
}

BENCHMARK(BM_LoadLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CheckLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace glimmor

int main(int argc, char** argv) {
    // Goal: checking a world costs at most twice what loading it alone costs.
    return glimmor::bench::runWithRatios(argc, argv, {{"BM_CheckLargeWorld", "BM_LoadLargeWorld", 2.0}});
}
