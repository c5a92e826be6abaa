/*
 * Times the export and import commands on the largest world by calling the command line in-process
 * with its output discarded. One shared set of files is built on first use, and both benchmarks
 * skip with an error unless that world came back byte for byte from its text. Export then rereads
 * the saved world and rewrites the text, which import reads to rewrite a separate copy, so the
 * saved world stays as the constructor wrote it.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "large_world.h"
#include "median_timer.h"
#include "support/temp_dir.h"
#include "world/resource_stream.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

// Budget: `glimmor export` and `glimmor import` of the largest world, each within 1 s.
constexpr double kBudgetMs = 1000;

// The large world saved once, with its text, for the whole run.
class LargeWorldFiles {
public:
    LargeWorldFiles() {
        World world;
        bench::fillLargeWorld(world);
        bytes_ = encodeWorld(world);
        // The chain stops at the first failure and leaves ready_ false. Its order matters: import
        // needs the text that export has just written.
        ready_ = replaceWholeFile(worldPath(), bytes_) && run({"export", worldPath(), textPath()}) &&
                 run({"import", textPath(), backPath()}) && readWholeFile(backPath()) == bytes_;
    }

    bool ready() const { return ready_; }
    std::string worldPath() const { return (folder_.path() / "large.gworld").string(); }
    std::string textPath() const { return (folder_.path() / "large.gtext").string(); }
    std::string backPath() const { return (folder_.path() / "back.gworld").string(); }
    double worldBytes() const { return static_cast<double>(bytes_.size()); }
    double textBytes() const { return static_cast<double>(std::filesystem::file_size(textPath())); }

    static bool run(const std::vector<std::string>& args) {
        Discard discard;
        std::ostream nowhere(&discard);
        return runCommandLine(args, nowhere, nowhere) == 0;
    }

private:
    class Discard : public std::streambuf {
    protected:
        // With no buffer set, every character arrives here; returning it unchanged reports
        // success, so the stream never goes bad.
        int overflow(int c) override { return c; }
    };

    testing_world::TempDir folder_;
    std::vector<std::uint8_t> bytes_;
    bool ready_ = false;
};

const LargeWorldFiles& files() {
    static const LargeWorldFiles saved;
    return saved;
}

// The whole command as a user runs it: the file read, turned into the other form, written
// to its temporary file and renamed.
void BM_ExportLargeWorld(benchmark::State& state) {
    if (!files().ready()) return state.SkipWithError("the large world did not round-trip through its text");
    bench::runTimed(state, kBudgetMs, [] {
        // A failed command could return early and pass for a fast sample, so the run ends instead.
        if (!LargeWorldFiles::run({"export", files().worldPath(), files().textPath()})) std::abort();
    });
    state.counters["world_MB"] = files().worldBytes() / 1e6;
    state.counters["text_MB"] = files().textBytes() / 1e6;
}

void BM_ImportLargeWorld(benchmark::State& state) {
    if (!files().ready()) return state.SkipWithError("the large world did not round-trip through its text");
    bench::runTimed(state, kBudgetMs, [] {
        if (!LargeWorldFiles::run({"import", files().textPath(), files().backPath()})) std::abort();
    });
}

// Seven fixed iterations make the median the fourth of the sorted times.
BENCHMARK(BM_ExportLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ImportLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
}  // namespace glimmor
