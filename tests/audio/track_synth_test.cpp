/*
 * Checks the track synthesizer by measuring the samples it renders and not by looking into it. A
 * small builder writes cells into a track and renders it whole; helpers then find onsets, levels,
 * pitches or spectra, which are compared with values worked out from the step length, the note's
 * frequency and the volume scale. Later tests drive the synthesizer block by block, or from a
 * later measure, and expect the samples of the whole rendering. Limits are mostly relative, so
 * they hold over small changes of sound but not over a change of timing, pitch or loudness.
 */
#include "audio/track_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/sample_analysis.h"
#include "world/track.h"

namespace glimmor {
namespace {

using namespace testing_audio;

// Peak of one voice at volume 99. Four such voices add up to 4 * 8191.75 = 32767, the largest
// 16-bit sample, so the mix needs no limiter.
constexpr double kQuarterScale = 32767 / 4.0;

// Cell types as the tracker writes them.
enum : std::uint8_t { Empty, Drum, Tempo, Volume, Note, End, Legato, Wave, Decay, Swing };
// Values that a Wave cell carries. The clipping test picks them with v % 3, so they have to stay 0
// to 2 without a gap.
enum : std::int16_t { Saw = 0, Square = 1, Triangle = 2 };

// Fills a track cell by cell in one chained expression. The chain may start from a temporary,
// because render() answers the samples by value before the temporary goes.
struct TrackBuilder {
    // Starts at 1 because a new Track already holds its first measure; only the further ones are
    // appended.
    explicit TrackBuilder(int measures = 1) {
        for (int i = 1; i < measures; ++i) track.measures.append(std::make_unique<Measure>());
    }
    // The measure has to be one the constructor provided. A second cell written to the same
    // measure, voice and step replaces the first, which is why the tests spread settings over
    // several voices or steps.
    TrackBuilder& cell(int measure, int voice, int step, std::uint8_t type, int value = 0) {
        track.measures.at(measure)->cell(voice, step) = TrackCell{type, static_cast<std::int16_t>(value)};
        return *this;
    }
    std::vector<std::int16_t> render() const { return renderTrack(track); }

    Track track;
};

// A measure has 16 steps and the tempo counts measures a minute: at 37, a step takes 60 / (37 *
// 16) = 0.1014 s and a measure 1.62 s.
double stepSeconds(int tempo) {
    return 60.0 / (tempo * 16);
}

// Equal temperament with twelve notes to the octave and A at note 57. Note 45 lies 12 lower, which
// halves 440 to 220 Hz.
double noteHz(int note) {
    return 440.0 * std::pow(2.0, (note - 57) / 12.0);
}

TEST(TrackSynth, NotesSoundAtTheirPitchInEveryOctaveAndWaveform) {
    // The two anchors of the scale, then notes across octaves 1 to 6.
    EXPECT_NEAR(noteHz(57), 440.0, 1e-9);
    EXPECT_NEAR(noteHz(48), 261.63, 0.005);
    // Note / 12 is the octave, so 12 is the lowest note of octave 1 and 83 the highest of octave
    // 6.
    for (const int note : {12, 23, 29, 40, 48, 57, 64, 71, 76, 83}) {
        for (const std::int16_t wave : {Saw, Square, Triangle}) {
            const auto samples = TrackBuilder().cell(0, 1, 0, Wave, wave).cell(0, 1, 1, Note, note).render();
            // The note starts on step 1, about 0.101 s in, so measuring from 0.12 s leaves out the
            // silence and the attack.
            const double measured = crossingFrequency(samples, at(0.12), samples.size() - at(0.01));
            EXPECT_NEAR(measured / noteHz(note), 1.0, 0.005) << "note " << note << " waveform " << wave;
        }
    }
}

// Tones that start after silence on the given steps of two measures, each ended by
// "xx" on the next step, at a tempo and swing set on the first step.
struct OnsetCase {
    // At 37 no Tempo cell is written, so these cases also prove the tempo that a track starts
    // with.
    int tempo;
    // Counted in twentieths of a step: 5 delays an odd step by 5 / 20, a quarter of a step.
    int swing;
};

TEST(TrackSynth, StepsStartOnTimeAtTheTempoWithOddStepsLateBySwing) {
    for (const OnsetCase c : {OnsetCase{37, 0}, OnsetCase{74, 0}, OnsetCase{37, 5}, OnsetCase{74, 9}}) {
        TrackBuilder b(2);
        if (c.tempo != 37) b.cell(0, 3, 0, Tempo, c.tempo);
        if (c.swing != 0) b.cell(0, 2, 0, Swing, c.swing);
        // Odd and even steps are mixed, so that the swing must show on 1 and 11 but not on 6. The
        // gaps between them leave silence, without which an onset could not be found.
        const std::vector<int> steps{1, 6, 11};
        for (int m = 0; m < 2; ++m) {
            for (const int s : steps) b.cell(m, 0, s, Note, 57).cell(m, 0, s + 1, End);
        }
        const auto samples = b.render();
        const double step = stepSeconds(c.tempo);
        // Swing moves onsets inside the track but must not lengthen it, so both measures last 32
        // plain steps in every case.
        EXPECT_NEAR(samples.size() / kRate, 32 * step, 0.001) << c.tempo;

        const std::vector<std::size_t> found = onsets(samples);
        ASSERT_EQ(found.size(), 6u) << "tempo " << c.tempo << " swing " << c.swing;
        for (std::size_t i = 0; i < found.size(); ++i) {
            // Three onsets a measure: i % 3 picks the step and i / 3 the measure. At tempo 74 and
            // swing 9, onset 3 is step 1 of measure 1, due at (16 + 1 + 0.45) * 0.0507 = 0.884 s.
            const int s = steps[i % 3];
            const double late = s % 2 == 1 ? c.swing / 20.0 : 0.0;
            const double expected = (16 * static_cast<int>(i / 3) + s + late) * step;
            EXPECT_NEAR(found[i] / kRate, expected, 0.001)
                << "tempo " << c.tempo << " swing " << c.swing << " step " << s << " of measure " << i / 3;
        }
    }
}

TEST(TrackSynth, SwingFiveMovesOddStepsByAQuarterStep) {
    const auto plain = TrackBuilder().cell(0, 0, 3, Note, 50).render();
    const auto swung = TrackBuilder().cell(0, 1, 0, Swing, 5).cell(0, 0, 3, Note, 50).render();
    ASSERT_EQ(onsets(plain).size(), 1u);
    ASSERT_EQ(onsets(swung).size(), 1u);
    // The cast makes the subtraction one of doubles. As unsigned positions, an onset that came too
    // early would wrap to a huge number.
    const double moved = (static_cast<double>(onsets(swung)[0]) - onsets(plain)[0]) / kRate;
    EXPECT_NEAR(moved, stepSeconds(37) / 4, 0.001);
    EXPECT_EQ(plain.size(), swung.size());
}

TEST(TrackSynth, VolumeScalesTheLevelFromAQuarterOfFullScale) {
    // A negative volume writes no Volume cell, which leaves the voice at its starting level.
    const auto level = [](int volume) {
        TrackBuilder b;
        if (volume >= 0) b.cell(0, 2, 0, Volume, volume);
        const auto s = b.cell(0, 2, 1, Note, 45).render();
        const std::size_t onset = onsets(s).at(0);
        // Begins 10 ms after the onset, to leave out the attack, and ends before the next step. At
        // 220 Hz the 80 ms hold over 17 periods, so a cut-off period at the edge hardly changes
        // the RMS.
        return rms(s, onset + at(0.01), onset + at(0.09));
    };
    EXPECT_EQ(peak(TrackBuilder().cell(0, 2, 0, Volume, 0).cell(0, 2, 1, Note, 45).render(), 0, 100000), 0);
    const double v25 = level(25);
    EXPECT_NEAR(level(50) / v25, 2.0, 0.06);
    // Voices 1-3 start at volume 25.
    EXPECT_NEAR(level(-1) / v25, 1.0, 0.01);
    // A square wave's RMS is its amplitude.
    EXPECT_NEAR(level(99) / kQuarterScale, 1.0, 0.02);
}

TEST(TrackSynth, TheFourthVoiceStartsAtVolumeFifty) {
    // Neither volume nor waveform is set, so the ratio of two voices shows only their starting
    // levels: 50 / 25 = 2.
    const auto voice = [](int v) {
        const auto s = TrackBuilder().cell(0, v, 1, Note, 45).render();
        const std::size_t onset = onsets(s).at(0);
        return rms(s, onset + at(0.01), onset + at(0.09));
    };
    EXPECT_NEAR(voice(3) / voice(0), 2.0, 0.06);
}

TEST(TrackSynth, DecayLowersTheLevelByItsShareEachStep) {
    struct Case {
        int decay;
        double afterOneStep;
    };
    // Decay is the percentage lost in each step: at 20, a step later 1 - 0.20 = 0.8 of the level
    // is left.
    for (const Case c : {Case{0, 1.0}, Case{20, 0.8}, Case{50, 0.5}, Case{90, 0.1}}) {
        const auto s = TrackBuilder().cell(0, 0, 0, Decay, c.decay).cell(0, 0, 1, Note, 57).render();
        const std::size_t onset = onsets(s).at(0);
        const std::size_t window = at(0.005);
        const std::size_t step = at(stepSeconds(37));
        // Both windows sit 3 ms after a step boundary and are the same length, exactly one step
        // apart, so the attack stays out and the ratio is the decay of a single step.
        const double first = rms(s, onset + at(0.003), onset + at(0.003) + window);
        const double second = rms(s, onset + step + at(0.003), onset + step + at(0.003) + window);
        // The tolerance is a share of the expected ratio. A fixed one of 0.05 would let decay 90
        // pass with anything from 0.05 to 0.15.
        EXPECT_NEAR(second / first, c.afterOneStep, 0.05 * c.afterOneStep) << "decay " << c.decay;
    }
}

TEST(TrackSynth, EndMarkFadesTheToneOutWithinFiveMilliseconds) {
    for (const std::int16_t wave : {Saw, Square, Triangle}) {
        const auto s =
            TrackBuilder().cell(0, 0, 0, Wave, wave).cell(0, 0, 1, Note, 60).cell(0, 0, 4, End).render();
        // The mark takes effect at the start of step 4, about 0.405 s in. The windows before and
        // after it are measured from here.
        const std::size_t end = at(4 * stepSeconds(37));
        const double amplitude = 25 / 99.0 * kQuarterScale;
        // Five milliseconds hold more than two periods of note 60 (523 Hz), so the window catches
        // the top of the wave whatever its phase. It also proves that the fade does not begin
        // early.
        EXPECT_GT(peak(s, end - at(0.005), end), 0.9 * amplitude) << wave;
        // A ramp, not a cut: still loud in its first millisecond, nearly gone in its last.
        EXPECT_GT(peak(s, end, end + at(0.001)), 0.6 * amplitude) << wave;
        EXPECT_LT(peak(s, end + at(0.003), end + at(0.005)), 0.3 * amplitude) << wave;
        EXPECT_EQ(peak(s, end + at(0.005), s.size()), 0) << wave;
    }
    // On a drum as well.
    const auto drum = TrackBuilder().cell(0, 0, 0, Drum, 1).cell(0, 0, 1, End).render();
    EXPECT_EQ(peak(drum, at(stepSeconds(37) + 0.005), drum.size()), 0);
}

TEST(TrackSynth, SecondFormNoteKeepsThePhaseAndLevelOfTheSoundingTone) {
    // A slow triangle decaying, then G2 on step 4 as a second-form note or a new note.
    const auto render = [](std::uint8_t type) {
        // Voice, waveform and decay are the same in both renderings and only the type of the cell
        // on step 6 differs, so any difference after that step comes from the kind of note.
        return TrackBuilder()
            .cell(0, 0, 0, Wave, Triangle)
            .cell(0, 0, 1, Decay, 30)
            .cell(0, 0, 2, Note, 24)
            .cell(0, 0, 6, type, 31)
            .render();
    };
    const auto legato = render(Legato);
    const auto fresh = render(Note);
    const std::size_t onset = at(6 * stepSeconds(37));
    const std::size_t period = at(1 / noteHz(24));
    // Peaks are taken over a whole period of the lower note, about 15 ms, so that the window holds
    // the top of the wave. A shorter one would measure the phase instead of the level.
    const double before = peak(legato, onset - period, onset);
    ASSERT_GT(before, 0);
    // The level goes on from where it was; a new note starts a new envelope.
    EXPECT_NEAR(peak(legato, onset, onset + period) / before, 1.0, 0.1);
    // Four steps at 30 percent decay leave about 0.7^4 = 0.24 of the first level, so a new
    // envelope is some four times as loud as the fading tone.
    EXPECT_GT(peak(fresh, onset + at(0.002), onset + period) / before, 2.5);
    // No jump on the onset: a restarted phase would leap to another point of the wave.
    const double slope = 4 * before * noteHz(31) / kRate;
    // A triangle of amplitude A travels 4 * A in each period, so between two samples it moves at
    // most 4 * A * f / rate. The 2 added to the limit allows for rounding to whole samples.
    for (std::size_t i = onset - 2; i < onset + 3; ++i)
        EXPECT_LE(std::abs(legato[i] - legato[i - 1]), slope + 2) << i - onset;
    // The new pitch.
    EXPECT_NEAR(crossingFrequency(legato, onset + 10, onset + at(0.3)) / noteHz(31), 1.0, 0.005);
    // With no tone sounding, a second-form note starts one.
    const auto alone = TrackBuilder().cell(0, 0, 2, Legato, 57).render();
    ASSERT_EQ(onsets(alone).size(), 1u);
    EXPECT_NEAR(onsets(alone)[0] / kRate, 2 * stepSeconds(37), 0.001);
}

// A note or a drum that cuts the sound before it on the same voice lets that sound's last
// level fade out beside it, without a jump.
TEST(TrackSynth, ASoundCutByAnotherDoesNotJump) {
    // One sound and the one that cuts it. The first starts on step 2, and secondStep has to come
    // while it still sounds.
    struct Case {
        const char* name;
        std::uint8_t firstType;
        int firstValue;
        int secondStep;
        std::uint8_t secondType;
        int secondValue;
    };
    const double amplitude = kQuarterScale;
    // The bass drum dies away by itself, so it is cut after one step; the tone holds its level and
    // can be cut later.
    for (const Case c : {Case{"tone then bass drum", Note, 40, 5, Drum, 1},
                         Case{"bass drum then tone", Drum, 1, 3, Note, 40}}) {
        const auto s = TrackBuilder()
                           .cell(0, 0, 0, Volume, 99)
                           .cell(0, 0, 1, Wave, Triangle)
                           .cell(0, 0, 2, c.firstType, c.firstValue)
                           .cell(0, 0, c.secondStep, c.secondType, c.secondValue)
                           .render();
        const std::size_t onset = at(c.secondStep * stepSeconds(37));
        // If the first sound were near zero at the cut, a hard cut would make no jump either and
        // the loop below would prove nothing.
        ASSERT_GT(std::abs(s[onset - 1]), 0.1 * amplitude) << c.name << ": the first sound is loud when cut";
        // Covers the samples just before and just after the cut, each compared with its
        // predecessor. A plain triangle at this pitch moves far less than the limit of 5 percent
        // of the amplitude.
        for (std::size_t i = onset - 2; i < onset + 4; ++i)
            EXPECT_LT(std::abs(s[i] - s[i - 1]), 0.05 * amplitude) << c.name << " at " << int(i - onset);
    }
}

TEST(TrackSynth, WaveformsDifferInTheirHarmonics) {
    struct Case {
        std::int16_t wave;
        double second;  // of the fundamental
        double third;
    };
    // The Fourier series of the ideal waves: a saw has every harmonic n at 1/n, a square only the
    // odd ones at 1/n, a triangle only the odd ones at 1/n^2, hence 1/9 for the third.
    for (const Case c : {Case{Saw, 1 / 2.0, 1 / 3.0}, Case{Square, 0, 1 / 3.0}, Case{Triangle, 0, 1 / 9.0}}) {
        const auto s = TrackBuilder().cell(0, 0, 0, Wave, c.wave).cell(0, 0, 1, Note, 45).render();
        // The note sounds from step 1 at 0.10 s to the end of the measure at 1.62 s, so this
        // window lies within its steady part.
        const std::size_t begin = at(0.15);
        const std::size_t end = at(1.5);
        const double f = noteHz(45);
        const double h1 = amplitudeAt(s, begin, end, f);
        EXPECT_NEAR(amplitudeAt(s, begin, end, 2 * f) / h1, c.second, 0.03) << c.wave;
        EXPECT_NEAR(amplitudeAt(s, begin, end, 3 * f) / h1, c.third, 0.03) << c.wave;
    }
}

// Power that lies between the harmonics of a high note (below the Nyquist frequency)
// is what aliasing folded back.
TEST(TrackSynth, HighSawAndSquareNotesHardlyAlias) {
    for (const std::int16_t wave : {Saw, Square}) {
        const auto s = TrackBuilder().cell(0, 0, 0, Wave, wave).cell(0, 0, 1, Note, 83).render();
        // A long window makes the bins narrow, so that harmonics 1976 Hz apart stand clear of
        // whatever lies between them.
        const std::size_t n = 32768;
        const std::vector<double> power = powerSpectrum(s, at(0.15), n);
        const double bin = kRate / n;
        const double f = noteHz(83);
        double total = 0;
        double between = 0;
        // Bin 0 is the constant offset, not sound, and stays out of both sums.
        for (std::size_t i = 1; i < power.size(); ++i) {
            const double hz = static_cast<double>(i) * bin;
            // Harmonic 0 does not exist, so the nearest one is at least the first. At 900 Hz, 900
            // / 1976 rounds to 0 and is raised to 1; the distance of 1076 Hz then counts as
            // between.
            const double nearest = std::max(1.0, std::round(hz / f)) * f;
            total += power[i];
            // Four bins on either side are granted to the harmonic itself, since a finite window
            // spreads a pure tone over its neighbours.
            if (std::abs(hz - nearest) > 4 * bin) between += power[i];
        }
        EXPECT_LT(between / total, 0.005) << wave;
    }
}

TEST(TrackSynth, FourDrumsSoundEndByThemselvesAndDiffer) {
    // What tells one drum from another: where its spectrum is centred, how long it lasts and how
    // often its noise flares up.
    struct Case {
        int drum;
        double lowHz;  // spectral centroid range
        double highHz;
        double lastsUpTo;  // seconds
        int bursts;        // of high-frequency sound
    };
    const double amplitude = 25 / 99.0 * kQuarterScale;
    for (const Case c : {Case{1, 30, 250, 0.2, 0}, Case{2, 2000, 10000, 0.2, 1},
                         Case{3, 12000, 22050, 0.08, 1}, Case{4, 2000, 12000, 0.2, 4}}) {
        const auto s = TrackBuilder().cell(0, 1, 0, Drum, c.drum).render();
        EXPECT_GT(peak(s, 0, at(0.01)), 0.3 * amplitude) << c.drum;
        EXPECT_GT(peak(s, at(0.03), at(0.04)), 0) << c.drum;
        // No End mark is written, so the drum has to reach exact silence by itself, not just
        // become quiet.
        EXPECT_EQ(peak(s, at(c.lastsUpTo), s.size()), 0) << c.drum;
        const double centroid = spectralCentroid(s, 0, 8192);
        EXPECT_GT(centroid, c.lowHz) << c.drum;
        EXPECT_LT(centroid, c.highHz) << c.drum;
        // The loudness of the sample-to-sample change in 1 ms slices over the first 35 ms:
        // noise rises once in the snare and the hi-hat, and in the clap for each of its three bursts and its
        // tail; the bass drum's slow sine hardly changes between samples.
        int rises = 0;
        double previous = 0;
        double top = 0;  // since the last rise
        // Armed for the next rise. It starts true so that the attack in the first slice counts.
        bool falling = true;
        for (std::size_t slice = 0; slice < 35; ++slice) {
            double sum = 0;
            // The first slice starts at sample 1, since sample 0 has no predecessor to subtract.
            for (std::size_t i = std::max<std::size_t>(1, slice * at(0.001)); i < (slice + 1) * at(0.001);
                 ++i)
                sum += std::pow(s[i] - s[i - 1], 2.0);
            const double level = std::sqrt(sum / static_cast<double>(at(0.001)));
            // A rise needs a jump of half over the last slice and a level that is not just
            // residue. With the floor at 414, levels of 1000, 700, 450, 900 count two: 1000 comes
            // after silence, 450 falls below half of 1000 and arms again, and 900 exceeds 1.5 *
            // 450.
            if (falling && level > 1.5 * previous && level > 0.2 * amplitude) {
                ++rises;
                falling = false;
                top = level;
            } else if (level < 0.5 * top) {
                // Without this fall below half the top, the flutter of noise within one burst
                // would count as several.
                falling = true;
            }
            top = std::max(top, level);
            previous = level;
        }
        EXPECT_EQ(rises, c.bursts) << c.drum;
    }
}

TEST(TrackSynth, FourVoicesAtTheLoudestAddUpWithoutClipping) {
    TrackBuilder all;
    // Every voice plays the same note from the same step, so their peaks coincide and the mix
    // reaches the highest sum possible for tones.
    for (int v = 0; v < kTrackVoices; ++v) all.cell(0, v, 0, Volume, 99).cell(0, v, 1, Note, 33);
    const auto mixed = all.render();
    EXPECT_GT(peak(mixed, 0, mixed.size()), 32000);
    std::vector<std::vector<std::int16_t>> alone;
    for (int v = 0; v < kTrackVoices; ++v)
        alone.push_back(TrackBuilder().cell(0, v, 0, Volume, 99).cell(0, v, 1, Note, 33).render());
    // Clipping would break the sum.
    int off = 0;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        int sum = 0;
        for (const auto& a : alone) sum += a[i];
        // Four separately rounded renderings may differ by a little from one rounded mix, hence
        // the 2. off counts every bad sample, but only the first five are reported.
        if (std::abs(sum - mixed[i]) > 2 && off++ < 5)
            ADD_FAILURE() << "sample " << i << ": " << mixed[i] << " for " << sum;
    }
    EXPECT_EQ(off, 0);

    // Drums and tones of every waveform together stay within full scale as well.
    TrackBuilder busy(2);
    for (int v = 0; v < kTrackVoices; ++v) {
        busy.cell(0, v, 0, Volume, 99).cell(0, v, 1, Wave, v % 3);
        // The voice number shifts the drum, so all four drums strike together on each even step:
        // on step 2, voices 0 to 3 play 2, 3, 4 and 1.
        for (int s = 2; s < 16; s += 2) busy.cell(0, v, s, Drum, 1 + (s / 2 + v) % 4);
        busy.cell(1, v, 0, Note, 20 + 12 * v);
    }
    const auto loud = busy.render();
    EXPECT_GT(peak(loud, 0, loud.size()), 16000);
    EXPECT_LE(peak(loud, 0, loud.size()), 32767);
}

TEST(TrackSynth, TheSameTrackGivesTheSameSamples) {
    TrackBuilder b(2);
    // Each setting sits on its own voice, and the rows below add drums and both kinds of note, so
    // that noise, phases and envelopes all have to repeat exactly.
    b.cell(0, 0, 0, Swing, 3).cell(0, 1, 0, Tempo, 80).cell(0, 2, 0, Wave, Saw).cell(0, 3, 0, Decay, 40);
    for (int s = 1; s < 16; ++s) {
        b.cell(0, 3, s, Drum, 1 + s % 4).cell(1, 3, s, Drum, 4 - s % 4);
        b.cell(0, 2, s, s % 3 ? Note : Legato, 30 + s);
    }
    const auto first = b.render();
    EXPECT_EQ(first, b.render());
    // In blocks of any size as at once.
    TrackSynth synth(b.track, 0, 2);
    std::vector<std::int16_t> blocks;
    std::vector<std::int16_t> block(1000);
    // The last block may come back partly filled, so only the n samples that render() reports are
    // kept. State carried wrongly over a block edge would show as a difference from the rendering
    // in one piece.
    while (!synth.finished()) {
        const std::size_t n = synth.render(block);
        blocks.insert(blocks.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    }
    EXPECT_EQ(blocks, first);
}

TEST(TrackSynth, PlayingFromAMeasureKeepsTheSettingsOfTheMeasuresBefore) {
    // Tempo, volume, waveform and decay set in the first measure, a note in the second.
    TrackBuilder b(2);
    b.cell(0, 0, 3, Tempo, 60).cell(0, 1, 5, Volume, 70).cell(0, 1, 6, Wave, Saw).cell(0, 1, 7, Decay, 10);
    b.cell(1, 1, 2, Note, 50);
    const auto whole = b.render();
    // Starts at measure 1 and plays one measure. The cells of measure 0 must take effect without
    // being heard.
    TrackSynth synth(b.track, 1, 1);
    std::vector<std::int16_t> second(whole.size());
    // The buffer has room for the whole track, so the count that comes back is where the
    // synthesizer stopped by itself.
    second.resize(synth.render(second));
    ASSERT_EQ(second.size(), at(16 * stepSeconds(60)));
    // Two stretches of silence would be equal too, so the note has to be heard before the
    // comparison means anything.
    EXPECT_GT(peak(second, 0, second.size()), 0);
    // The second measure is the last, so it is lined up with the end of the whole rendering; the
    // tempo change on step 3 makes its start awkward to compute.
    EXPECT_TRUE(
        std::equal(second.begin(), second.end(), whole.end() - static_cast<std::ptrdiff_t>(second.size())));
}

TEST(TrackSynth, PositionFollowsTheStepsPlayed) {
    TrackBuilder b(3);
    b.cell(0, 0, 0, Tempo, 99);
    TrackSynth synth(b.track, 1, 2);
    // Positions count from the start of the track, not from the measure where playing began.
    EXPECT_EQ(synth.position(), (PlayPosition{1, 0}));
    // Half a step more than five keeps the position in the middle of step 5, where rounding to
    // whole samples cannot tip it over to the next step.
    std::vector<std::int16_t> block(at(5.5 * stepSeconds(99)));
    synth.render(block);
    EXPECT_EQ(synth.position(), (PlayPosition{1, 5}));
    block.resize(at(16 * stepSeconds(99)));
    synth.render(block);
    EXPECT_EQ(synth.position(), (PlayPosition{2, 5}));
    // 5.5 + 16 steps are played and 10.5 of the 32 remain, so this block of 16 steps comes back
    // short. The position then rests on the last step instead of passing the end.
    EXPECT_LT(synth.render(block), block.size());
    EXPECT_TRUE(synth.finished());
    EXPECT_EQ(synth.position(), (PlayPosition{2, 15}));
}

// Values no editor key makes, as a damaged file may hold them.
TEST(TrackSynth, OutOfRangeValuesPlayAsTheNearestSettingOrNotAtAll) {
    // Tempo is held to 10 at the low end and 999 at the high end. A tempo of 0 taken as it stands
    // would make the step infinitely long.
    EXPECT_EQ(TrackBuilder().cell(0, 0, 0, Tempo, 0).render().size(), at(16 * stepSeconds(10)));
    EXPECT_EQ(TrackBuilder().cell(0, 0, 0, Tempo, 30000).render().size(), at(16 * stepSeconds(999)));
    EXPECT_EQ(TrackBuilder().cell(0, 0, 0, Swing, -4).render().size(), at(16 * stepSeconds(37)));
    const auto level = [](const TrackBuilder& b) {
        const auto s = b.render();
        return peak(s, 0, s.size());
    };
    EXPECT_EQ(level(TrackBuilder().cell(0, 0, 0, Volume, 500).cell(0, 0, 1, Note, 40)),
              level(TrackBuilder().cell(0, 0, 0, Volume, 99).cell(0, 0, 1, Note, 40)));
    // A pitch or a drum that does not exist stays silent and is not moved to the nearest one,
    // unlike tempo and volume.
    for (const int note : {-1, 108, 32767})
        EXPECT_EQ(level(TrackBuilder().cell(0, 0, 1, Note, note)), 0) << note;
    for (const int drum : {0, 5, -3}) EXPECT_EQ(level(TrackBuilder().cell(0, 0, 1, Drum, drum)), 0) << drum;
    // An unknown waveform has to be as loud as a voice for which none was set.
    EXPECT_EQ(level(TrackBuilder().cell(0, 0, 0, Wave, 7).cell(0, 0, 1, Note, 40)),
              level(TrackBuilder().cell(0, 0, 1, Note, 40)));
    EXPECT_GT(level(TrackBuilder().cell(0, 0, 0, Decay, -50).cell(0, 0, 1, Note, 40)), 0);
}

}  // namespace
}  // namespace glimmor
