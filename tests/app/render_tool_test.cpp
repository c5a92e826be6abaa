// `glimmor render` run as a user runs it, its WAV file read back by libsndfile and by
// Python's wave module.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/tool_run.h"
#include "audio/track_synth.h"
#include "support/temp_dir.h"
#include "world/builtin_kinds.h"
#include "world/world.h"
#include "world/world_file.h"

namespace glimmor {
namespace {

using testing_app::folderListing;
using testing_app::lineCount;
using testing_app::readText;
using testing_app::runProgram;
using testing_world::TempDir;
using testing_world::writeRaw;

// Holds one WAV file as libsndfile reads it. `ok` stays false if the file cannot be opened or
// yields fewer samples than its header promises. `info` starts zeroed because libsndfile expects a
// format of 0 when it opens a file for reading.
struct WavRead {
    bool ok = false;
    SF_INFO info{};
    std::vector<std::int16_t> samples;
};

WavRead readWav(const std::filesystem::path& path) {
    WavRead wav;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &wav.info);
    if (!file) return wav;
    // The size comes from the header. `sf_read_short` counts single samples, not frames, so frames
    // are multiplied by channels.
    wav.samples.resize(static_cast<std::size_t>(wav.info.frames * wav.info.channels));
    wav.ok = sf_read_short(file, wav.samples.data(), static_cast<sf_count_t>(wav.samples.size())) ==
             static_cast<sf_count_t>(wav.samples.size());
    sf_close(file);
    return wav;
}

// Gives each test its own folder with a saved world, and keeps the samples that `renderTrack`
// makes from the same track in this process. The tests compare the program's output with those
// samples.
class RenderTool : public ::testing::Test {
protected:
    // A world with the track "Tune": three measures at tempo 74, a saw melody, drums.
    void SetUp() override {
        World world;
        buildDefaultWorld(world);
        auto track = std::make_unique<Track>();
        track->name = "Tune";
        // A new track already has one measure, so the loop starts at 1 and two appends make three.
        for (int i = 1; i < 3; ++i) track->measures.append(std::make_unique<Measure>());
        Measure& first = *track->measures.at(0);
        first.cell(3, 0) = TrackCell{2, 74};
        // This takes step 0 of column 0, which is why the melody below begins at step 1.
        first.cell(0, 0) = TrackCell{7, 0};
        for (int m = 0; m < 3; ++m) {
            Measure& measure = *track->measures.at(m);
            // Notes fall on steps 1, 4, 7, 10 and 13. Adding `s + m` makes the values differ by
            // step and measure, from 41 up to 40 + 13 + 2 = 55, so measures played in the wrong
            // order would change the samples.
            for (int s = 1; s < 16; s += 3)
                measure.cell(0, s) = TrackCell{4, static_cast<std::int16_t>(40 + s + m)};
            for (int s = 0; s < 16; s += 4)
                measure.cell(1, s) = TrackCell{1, static_cast<std::int16_t>(1 + s / 4)};
        }
        // Must come before the move below, which leaves `track` null.
        expected = renderTrack(*track);
        world.tracks.add(std::move(track));
        // The program looks up a bare world name such as "Demo" as games/Demo.gworld under its
        // working folder.
        std::filesystem::create_directories(work.path() / "games");
        writeRaw(work.path() / "games" / "Demo.gworld", encodeWorld(world));
    }

    // The program runs inside `work`, so a relative `out` lands there and shows up in the folder
    // listings.
    testing_app::ProgramRun render(const std::string& track, const std::string& out) {
        return runProgram(work.path(), {"render", "Demo", track, out});
    }

    TempDir work;
    std::vector<std::int16_t> expected;
};

TEST_F(RenderTool, WritesTheWholeTrackAsAWavFile) {
    const auto before = folderListing(work.path());
    // Letter case does not matter in the track's name.
    const auto run = render("tUNE", "tune.wav");
    // An assertion, because the checks below need the file that a successful run leaves.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    testing_app::expectOnlyAdded(work.path(), before, "tune.wav");

    const WavRead wav = readWav(work.path() / "tune.wav");
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.info.samplerate, 44100);
    EXPECT_EQ(wav.info.channels, 1);
    EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // Three measures of sixteen steps at 74 measures a minute.
    EXPECT_NEAR(static_cast<double>(wav.info.frames), 3 * 60.0 / 74 * 44100, 1.0);
    EXPECT_EQ(wav.samples, expected);

    // Rendered again, the same bytes.
    ASSERT_EQ(render("Tune", "again.wav").status, 0);
    // Comparing whole files covers the header as well as the samples, so anything that varied from
    // run to run, such as a time stamp, would fail here.
    EXPECT_EQ(readText(work.path() / "again.wav"), readText(work.path() / "tune.wav"));
}

TEST_F(RenderTool, PythonsWaveModuleReadsTheFile) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(render("Tune", "tune.wav").status, 0);
    // The header's figures on one line, then every sample on a line of its own.
    const std::string script =
        "import sys, wave, array\n"
        "w = wave.open(sys.argv[1], 'rb')\n"
        "samples = array.array('h', w.readframes(w.getnframes()))\n"
        "if sys.byteorder == 'big': samples.byteswap()\n"
        "print(w.getframerate(), w.getsampwidth(), w.getnchannels(), w.getnframes())\n"
        "print('\\n'.join(str(s) for s in samples))\n";
    writeRaw(work.path() / "read.py", std::vector<std::uint8_t>(script.begin(), script.end()));
    // Both output streams go to python.out, so if the script fails, the assertion below can show
    // Python's own error text.
    const std::string command =
        "cd '" + work.path().string() + "' && python3 read.py tune.wav > python.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readText(work.path() / "python.out");
    // Mirrors the order of the script's first `print`: rate, bytes per sample, channels, frames.
    // With one channel, the frame count equals the number of samples.
    std::string seen = "44100 2 1 " + std::to_string(expected.size()) + "\n";
    for (const std::int16_t s : expected) seen += std::to_string(s) + "\n";
    // Compared inside `EXPECT_TRUE` so that a mismatch prints just the first 200 characters
    // instead of two texts of over a hundred thousand lines.
    EXPECT_TRUE(readText(work.path() / "python.out") == seen)
        << readText(work.path() / "python.out").substr(0, 200);
}

// Status 2 with one line of reason, and the folder as it was: no OUT.saving, and an OUT
// that was there before untouched.
struct RefusedCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string world;
    std::string track;
    std::string out;
    // Searched for anywhere in the error output, so a fragment of the message is enough.
    const char* reason;
};

class RefusedRender : public RenderTool, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRender, LeavesNoFileBehind) {
    // A track of 700 measures at tempo 10 lasts 70 minutes.
    World world;
    buildDefaultWorld(world);
    auto slow = std::make_unique<Track>();
    slow->name = "Slow";
    // With the measure a new track starts with, 699 appends make 700.
    for (int i = 1; i < 700; ++i) slow->measures.append(std::make_unique<Measure>());
    slow->measures.at(0)->cell(0, 0) = TrackCell{2, 10};
    world.tracks.add(std::move(slow));
    writeRaw(work.path() / "games" / "Long.gworld", encodeWorld(world));
    writeRaw(work.path() / "games" / "Broken.gworld", {1, 2, 3});
    std::filesystem::create_directories(work.path() / "taken.wav");
    // Most cases name this file as their output. Listings record sizes, so a WAV file written over
    // these three bytes would show as a changed entry.
    writeRaw(work.path() / "old.wav", {1, 2, 3});
    // Listed after all the setup, so any difference later comes from the run itself.
    const auto before = folderListing(work.path());

    const RefusedCase& c = GetParam();
    const auto run = runProgram(work.path(), {"render", c.world, c.track, c.out});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    // `rfind` from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(run.err.rfind("glimmor: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(folderListing(work.path()), before);
}

// "Tunes" differs from the existing "Tune" by one letter, so a lookup that accepted a partial
// match would fail that case. The last case names the world being read as its own output.
INSTANTIATE_TEST_SUITE_P(
    RenderTool, RefusedRender,
    ::testing::Values(RefusedCase{"no_such_world", "Nowhere", "Tune", "old.wav",
                                  "cannot read the world file games/Nowhere.gworld: it does not exist"},
                      RefusedCase{"damaged_world", "Broken", "Tune", "old.wav", "not a complete world"},
                      RefusedCase{"no_such_track", "Demo", "Tunes", "old.wav", "no track named \"Tunes\""},
                      RefusedCase{"longer_than_an_hour", "Long", "Slow", "old.wav", "longer than an hour"},
                      RefusedCase{"folder_missing", "Demo", "Tune", "missing/out.wav", "cannot write"},
                      RefusedCase{"out_is_a_folder", "Demo", "Tune", "taken.wav",
                                  "cannot write taken.wav: it is a folder"},
                      RefusedCase{"out_is_the_world_file", "Demo", "Tune", "games/Demo.gworld",
                                  "games/Demo.gworld is the world file itself"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glimmor
