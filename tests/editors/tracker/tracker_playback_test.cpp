// F1 and F2 in the tracker, heard through the headless display's sound stream.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/track_synth.h"
#include "display/colour_scheme.h"
#include "editors/tracker/tracker_fixture.h"

namespace glimmor::testing_editors {
namespace {

constexpr int kFramesCap = 600;
constexpr double kStepSamples = 44100 * 60.0 / (37 * 16);

class TrackerPlayback : public TrackerTest {
protected:
    // "Song": three measures, a tone and a drum in each, the cursor on the second.
    void SetUp() override {
        TrackerTest::SetUp();
        Track& song = showNew("Song", 3);
        for (int m = 0; m < 3; ++m) {
            Measure& measure = *song.measures.at(m);
            measure.cell(0, 2) = TrackCell{4, static_cast<std::int16_t>(45 + 7 * m)};
            measure.cell(3, 8) = TrackCell{1, static_cast<std::int16_t>(1 + m)};
        }
        press(key::PgDn);
        ASSERT_EQ(cursor().measure, 1);
        redraw();
        display.clearSoundHeard();
    }

    Track& song() { return *world().tracks.find("Song"); }

    // The samples of those measures, as the synthesiser makes them.
    std::vector<std::int16_t> measuresOf(int first, int count) {
        TrackSynth synth(song(), first, count);
        std::vector<std::int16_t> out(static_cast<std::size_t>(kStepSamples * 16 * count) + 16);
        out.resize(synth.render(out));
        return out;
    }

    // The grid cells drawn on the marked background, as (voice, step).
    std::set<std::pair<int, int>> markedCells() {
        std::set<std::pair<int, int>> marked;
        for (int v = 0; v < kTrackVoices; ++v)
            for (int s = 0; s < kMeasureSteps; ++s)
                if ((driver.cell(10 + 3 * s, 6 + 2 * v).attribute & 0xF0) == colourScheme.trackerRowBgMarked)
                    marked.insert({v, s});
        return marked;
    }
    std::set<std::pair<int, int>> column(int step) {
        std::set<std::pair<int, int>> cells;
        for (int v = 0; v < kTrackVoices; ++v) cells.insert({v, step});
        return cells;
    }
    std::string counter() { return driver.text(47, 1, 11); }

    // Frames until the playing ends by itself; answers how many.
    int untilStopped() {
        int n = 0;
        while (tracker().playing() && n < kFramesCap) {
            frames(1);
            ++n;
        }
        return n;
    }

    // What was heard starts with `expected`; after it only silence.
    void expectHeard(const std::vector<std::int16_t>& expected) {
        const std::vector<std::int16_t>& heard = display.soundHeard();
        ASSERT_GE(heard.size(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), heard.begin()));
        EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(expected.size()), heard.end(),
                                [](std::int16_t s) { return s == 0; }));
        // The stream is let go once the block with the last samples has been played, two
        // silent blocks later.
        const std::size_t blocks = (expected.size() + kSoundBlock - 1) / kSoundBlock;
        EXPECT_EQ(heard.size(), (blocks + 2) * kSoundBlock);
    }
};

TEST_F(TrackerPlayback, F1PlaysTheCursorsMeasureOnceAndMarksTheStepBeingHeard) {
    const std::set<std::pair<int, int>> cursorCell{{0, 0}};
    ASSERT_EQ(markedCells(), cursorCell);
    press(key::F1);
    ASSERT_TRUE(tracker().playing());
    EXPECT_TRUE(display.soundPlaying());
    // Half a second in: the step the stream is playing is marked across the four voices.
    frames(25);
    const std::size_t given = display.soundHeard().size();
    ASSERT_GT(given, 2u * kSoundBlock);
    const int step = static_cast<int>((given - 2 * kSoundBlock) / kStepSamples);
    EXPECT_GT(step, 0);
    EXPECT_EQ(markedCells(), column(step));
    EXPECT_EQ(counter(), "0002 / 0003");

    const int frames = untilStopped();
    // One measure lasts 16 steps of 60 / (37 x 16) s: about 81 frames of 20 ms.
    EXPECT_NEAR(frames + 25 + 1, 16 * kStepSamples / 882, 4);
    EXPECT_FALSE(display.soundPlaying());
    expectHeard(measuresOf(1, 1));
    // The cursor is back.
    EXPECT_EQ(markedCells(), cursorCell);
    EXPECT_EQ(counter(), "0002 / 0003");
    EXPECT_EQ(cursor().measure, 1);
}

TEST_F(TrackerPlayback, F2PlaysFromTheCursorsMeasureToTheEnd) {
    press(key::F2);
    ASSERT_TRUE(tracker().playing());
    std::set<std::string> counters;
    for (int n = 0; tracker().playing() && n < kFramesCap; ++n) {
        counters.insert(counter());
        frames(1);
    }
    EXPECT_FALSE(tracker().playing());
    EXPECT_EQ(counters, (std::set<std::string>{"0002 / 0003", "0003 / 0003"}));
    expectHeard(measuresOf(1, 2));
    EXPECT_EQ(counter(), "0002 / 0003");
}

// The key that stops the playing does nothing else: no note typed, no cursor moved, no
// dialog or menu opened, no playing started again.
TEST_F(TrackerPlayback, AnyKeyStopsThePlayingAndDoesNothingElse) {
    struct Key {
        const char* name;
        int scancode;
        int character;
    };
    const Measure before = *song().measures.at(1);
    for (const Key k : {Key{"ESC", key::Esc, 27}, Key{"F1", key::F1, 0}, Key{"F2", key::F2, 0},
                        Key{"e", key::E, 'e'}, Key{"RIGHT", key::Right, 0}, Key{"PGDN", key::PgDn, 0},
                        Key{"v", key::V, 'v'}, Key{"Alt+W", key::W, 0}, Key{"Alt+B", key::B, 0}}) {
        SCOPED_TRACE(k.name);
        press(key::F1);
        frames(10);
        ASSERT_TRUE(tracker().playing());
        const std::size_t heard = display.soundHeard().size();
        press(k.scancode, k.character);
        EXPECT_FALSE(tracker().playing());
        EXPECT_FALSE(display.soundPlaying());
        frames(10);
        EXPECT_EQ(display.soundHeard().size(), heard);
        EXPECT_EQ(*song().measures.at(1), before);
        EXPECT_EQ(cursor(), (TrackCursor{1, 0, 0, 3}));
        EXPECT_EQ(shell()->currentEditor(), shell()->trackerEditor());
        EXPECT_EQ(tracker().focus(), nullptr);
        EXPECT_EQ(shell()->focus(), shell()->trackerEditor());
        EXPECT_EQ(markedCells(), (std::set<std::pair<int, int>>{{0, 0}}));
    }
}

TEST_F(TrackerPlayback, WithoutASoundDeviceANoticeShowsForTwoSeconds) {
    display.setSoundDevice(false);
    const std::string panelRow = driver.text(60, 23, 20);
    const std::vector<std::string> screen = driver.rows(0, 24);
    for (const int scancode : {key::F1, key::F2}) {
        press(scancode);
        EXPECT_FALSE(tracker().playing());
        EXPECT_EQ(driver.text(61, 23, 15), "No sound device");
        // Nothing else changed.
        std::vector<std::string> now = driver.rows(0, 24);
        now[23] = screen[23];
        EXPECT_EQ(now, screen);
        frames(90);
        EXPECT_EQ(driver.text(61, 23, 15), "No sound device");
        frames(12);
        EXPECT_EQ(driver.text(60, 23, 20), panelRow);
        EXPECT_TRUE(display.soundHeard().empty());
        EXPECT_EQ(cursor(), (TrackCursor{1, 0, 0, 3}));
    }
}

TEST_F(TrackerPlayback, NothingPlaysWithoutATrack) {
    // "(None)" chosen in "Switch Tracks".
    alt('b');
    for (int i = 0; i < 3; ++i) press(key::PgUp);
    enter();
    ASSERT_EQ(tracker().currentTrackName(), "(None)");
    press(key::F1);
    press(key::F2);
    EXPECT_FALSE(tracker().playing());
    EXPECT_FALSE(display.soundPlaying());
    EXPECT_FALSE(driver.shows("No sound device"));
}

TEST_F(TrackerPlayback, LoadingAnotherWorldStopsThePlaying) {
    press(key::F2);
    ASSERT_TRUE(tracker().playing());
    tracker().worldReplaced();
    EXPECT_FALSE(tracker().playing());
    EXPECT_FALSE(display.soundPlaying());
}

}  // namespace
}  // namespace glimmor::testing_editors
