// One keystroke frame in the tracker on a track of 256 measures with the cursor in the
// middle of it: the whole frame as the main loop runs it (the key, the edit, the
// tracker's redraw of its screen, composition and the cell diff). Typing a note and
// taking it back, and moving to the next measure and back, each within 10 % of the
// 20 ms frame. The track holds notes and drums but no volume or tempo cell, so the
// current volume and tempo are searched back to the first measure on every redraw.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/application.h"
#include "display/key_codes.h"
#include "editors/shell/world_editor.h"
#include "editors/tracker/tracker_editor.h"
#include "median_timer.h"
#include "support/temp_dir.h"
#include "ui/framework/headless_screen.h"
#include "world/track.h"
#include "world/world.h"

namespace glimmor {
namespace {

constexpr double kGoalMs = 2.0;
constexpr int kMeasures = 256;
constexpr int kMiddle = kMeasures / 2;
constexpr const char* kTrackName = "Long";

// Every voice of every measure: notes in voices 0-2, drums in voice 3, on every other step.
std::unique_ptr<Track> longTrack() {
    auto track = std::make_unique<Track>();
    track->name = kTrackName;
    for (int i = 1; i < kMeasures; ++i) track->measures.append(std::make_unique<Measure>());
    int n = 0;
    for (Measure& m : track->measures) {
        for (int voice = 0; voice < kTrackVoices; ++voice) {
            for (int step = 0; step < kMeasureSteps; step += 2, ++n) {
                m.cell(voice, step) = voice < 3 ? TrackCell{4, static_cast<std::int16_t>(24 + n % 48)}
                                                : TrackCell{1, static_cast<std::int16_t>(1 + n % 4)};
            }
        }
    }
    return track;
}

// The whole application with the long track in its world, in the world editor's
// tracker, the track chosen in "Switch Tracks" and the cursor moved to the middle
// measure. It runs in a fresh folder, so entering the world editor finds no world file
// to read in place of this world.
struct Fixture {
    Fixture() {
        app = display.root().attach(std::make_unique<Application>(display));
        app->world.tracks.add(longTrack());
        display.runFrames(1);
        app->post(Message(AppEditWorld));
        display.runFrames(2);
        display.pressAlt('w');
        display.typeText("t");
        display.pressAlt('b');
        settle();
        display.pressKey(key::Down);
        display.pressKey(key::Enter, '\r');
        settle();
        // One key a frame, until the cursor stands in the middle measure.
        for (int i = 0; i < kMeasures && cursor() && cursor()->measure < kMiddle; ++i) {
            display.pressKey(key::PgDn);
            display.runFrame();
        }
        display.pressKey(key::Down);
        display.pressKey(key::Right);
        settle();
    }

    void settle() { display.runFrames(static_cast<int>(display.pendingKeys()) + 3); }

    TrackerEditor* tracker() const {
        auto* shell = dynamic_cast<WorldEditor*>(app->currentScreen());
        if (!shell || shell->currentEditor() != shell->trackerEditor()) return nullptr;
        return dynamic_cast<TrackerEditor*>(shell->trackerEditor());
    }
    // The long track's cursor, while the tracker shows that track.
    const TrackCursor* cursor() const {
        const TrackerEditor* t = tracker();
        return t && t->currentTrackName() == kTrackName ? t->cursorOf(kTrackName) : nullptr;
    }
    // The cursor where it was put.
    bool ready() const {
        const TrackCursor* c = cursor();
        return c && c->measure == kMiddle && c->voice == 1 && c->step == 1;
    }
    const Measure& middle() const { return *app->world.tracks.find(kTrackName)->measures.at(kMiddle); }

    testing_world::TempDir dir;
    testing_world::WorkingDirectory cwd{dir.path()};
    HeadlessScreen display;
    Application* app = nullptr;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Each frame reads one key of the pair; after an even number of frames the cursor is
// back and the middle measure is as before, but for `typed` at the cursor's cell.
void keyPairFrames(benchmark::State& state, int firstScancode, int firstChar, int secondScancode,
                   int secondChar, std::optional<TrackCell> typed) {
    Fixture& f = fixture();
    if (!f.ready()) {
        state.SkipWithError("the tracker does not show the long track at its middle measure");
        return;
    }
    Measure expected = f.middle();
    if (typed) expected.cell(1, 1) = *typed;
    // Once outside the timing: the first key must move the cursor.
    const TrackCursor start = *f.cursor();
    f.display.pressKey(firstScancode, firstChar);
    f.display.runFrame();
    const bool moved = f.cursor() && *f.cursor() != start;
    f.display.pressKey(secondScancode, secondChar);
    f.display.runFrame();
    if (!moved || !f.ready()) {
        state.SkipWithError("the keys do not move the cursor and back");
        return;
    }
    bool first = true;
    bench::runTimed(state, kGoalMs, [&] {
        if (first)
            f.display.pressKey(firstScancode, firstChar);
        else
            f.display.pressKey(secondScancode, secondChar);
        first = !first;
        f.display.runFrame();
    });
    if (!first) {
        f.display.pressKey(secondScancode, secondChar);
        f.display.runFrame();
    }
    if (!f.ready() || !(f.middle() == expected)) state.SkipWithError("the keystrokes did not balance");
}

// 'e' writes C of octave 3 at the cursor and moves on; LEFT goes back to it.
void BM_NoteKeyFrame(benchmark::State& state) {
    keyPairFrames(state, key::E, 'e', key::Left, 0, TrackCell{4, 36});
}

// PGDN shows the next measure, PGUP the middle one again: the whole grid changes.
void BM_MeasureKeyFrame(benchmark::State& state) {
    keyPairFrames(state, key::PgDn, 0, key::PgUp, 0, std::nullopt);
}

BENCHMARK(BM_NoteKeyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureKeyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmor
