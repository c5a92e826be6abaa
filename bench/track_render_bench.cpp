// The tracker's sound on a busy track of 256 measures (every step of every voice holds
// a note, a drum or a setting): rendering the whole track, which must run at least 100x
// faster than it plays, and the part of a frame that fills the sound stream with one
// block while F2 plays it, within 1 % of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "audio/track_synth.h"
#include "display/headless_display.h"
#include "editors/tracker/track_player.h"
#include "median_timer.h"
#include "world/track.h"

namespace glimmor {
namespace {

constexpr int kMeasures = 256;
constexpr double kRealTimeFactor = 100;
constexpr double kFillBudgetMs = 0.2;

// Notes and second-form notes in voices 0-2 with their waveforms, volumes and decays,
// drums in voice 3, a tempo and a swing mark every measure, an end mark now and then.
std::unique_ptr<Track> busyTrack() {
    auto track = std::make_unique<Track>();
    for (int i = 1; i < kMeasures; ++i) track->measures.append(std::make_unique<Measure>());
    int n = 0;
    for (Measure& m : track->measures) {
        m.cell(3, 0) = TrackCell{2, 37};
        m.cell(3, 1) = TrackCell{9, static_cast<std::int16_t>(n % 4)};
        for (int voice = 0; voice < 3; ++voice) {
            m.cell(voice, 0) = TrackCell{7, static_cast<std::int16_t>(voice)};
            m.cell(voice, 1) = TrackCell{3, static_cast<std::int16_t>(40 + 20 * voice)};
            m.cell(voice, 2) = TrackCell{8, static_cast<std::int16_t>(10 * voice)};
            for (int step = 3; step < kMeasureSteps; ++step, ++n) {
                const std::uint8_t type = step == 15 ? 5 : step % 4 == 1 ? 6 : 4;
                m.cell(voice, step) = TrackCell{type, static_cast<std::int16_t>(12 + n % 72)};
            }
        }
        for (int step = 2; step < kMeasureSteps; ++step)
            m.cell(3, step) = TrackCell{1, static_cast<std::int16_t>(1 + step % 4)};
    }
    return track;
}

const Track& track() {
    static const std::unique_ptr<Track> t = busyTrack();
    return *t;
}

double playingMs() {
    return static_cast<double>(trackSamples(track())) * 1000.0 / kSampleRate;
}

// The whole track into samples; the budget is its playing time divided by 100.
void BM_RenderLongTrack(benchmark::State& state) {
    std::size_t samples = 0;
    bench::runTimed(state, playingMs() / kRealTimeFactor, [&] { samples = renderTrack(track()).size(); });
    state.counters["playing_s"] = playingMs() / 1000.0;
    state.counters["times_real_time"] = playingMs() / state.counters["median_ms"];
    if (samples != static_cast<std::size_t>(trackSamples(track()))) state.SkipWithError("short rendering");
}

// One block asked for by the stream and filled from the synthesiser, as each frame of
// F2 does; the frames in between (the stream not asking) are not timed.
void BM_StreamFillFrame(benchmark::State& state) {
    HeadlessDisplay display;
    TrackPlayer player(display);
    std::size_t heard = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        if (!player.playing()) {
            display.clearSoundHeard();
            heard = 0;
            player.start(track(), 0, kMeasures);
        }
        // Until the stream is due its next block.
        while (display.soundHeard().size() == heard) {
            const auto start = std::chrono::steady_clock::now();
            player.frame();
            const auto end = std::chrono::steady_clock::now();
            if (display.soundHeard().size() != heard || !player.playing()) {
                samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                break;
            }
            display.pollInput();
        }
        heard = display.soundHeard().size();
        if (heard >= HeadlessDisplay::kHeardLimit) {
            display.clearSoundHeard();
            heard = 0;
        }
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples.empty() ? 0.0 : samples[samples.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["of_budget"] = median / kFillBudgetMs;
    state.counters["worst_ms"] = samples.empty() ? 0.0 : samples.back();
}

BENCHMARK(BM_RenderLongTrack)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StreamFillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmor
