#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "world/track.h"

namespace glimmor {

inline constexpr int kSampleRate = 44100;

// Where a rendering stands: a measure of the track (0-based) and a step of it.
struct PlayPosition {
    int measure = 0;
    int step = 0;
    bool operator==(const PlayPosition&) const = default;
};

// The timing of the steps: the tempo (measures per minute) and swing in force, set by
// the cells of a step before that step is timed.
struct StepClock {
    int tempo = 37;
    int swing = 0;

    // The tempo and swing cells of the step; where voices disagree the first voice wins.
    void apply(const Measure& measure, int step);
    // The length of the step in samples (not rounded): swing lengthens the even steps and
    // shortens the odd ones by the same amount.
    double length(int step) const;
};

// Turns measures of a track into 16-bit mono samples at kSampleRate, block by block.
// It plays a copy of the measures, so the track may change or go while it runs. The
// tempo, swing, waveforms, volumes and decays set by the measures before the first one
// played are in force from the start; tones of those measures are not carried over.
// The noise of the drums is seeded anew for every synth, so the same measures always
// give the same samples.
class TrackSynth {
public:
    // Measures first .. first + count - 1 of the track (fewer where the track ends).
    TrackSynth(const Track& track, int first, int count);

    // Writes the next samples into out; answers how many, fewer than out.size() only
    // when the measures are over.
    std::size_t render(std::span<std::int16_t> out);
    bool finished() const { return measure_ >= static_cast<int>(measures_.size()); }
    // The step the next sample belongs to (the last step played once finished).
    PlayPosition position() const;

private:
    enum class Sound : std::uint8_t { None, Tone, Drum };

    // One voice's sound and the settings its cells made.
    struct Voice {
        Sound sound = Sound::None;
        std::uint8_t waveform = 1;
        std::uint8_t drum = 0;
        int decay = 0;
        double gainTarget = 0;  // of full scale, from the voice's volume
        double gain = 0;        // glides to gainTarget, so a volume change does not click
        double decayPerSample = 1;
        double phase = 0;  // 0..1 of the tone's period
        double phaseStep = 0;
        double level = 0;  // the tone's envelope
        bool attacking = false;
        double fade = 1;  // falls to 0 after "xx"
        double fadeStep = 0;
        double out = 0;  // the voice's last sample
        // Where a new sound cuts the one before, the last sample of that one fades out
        // beside it, so the voice does not jump.
        double tail = 0;
        double tailStep = 0;
        // Drums.
        int drumAge = 0;
        double drumPhase = 0;
        double drumPitch = 0;
        double drumLevel = 0;
        double noiseLevel = 0;
        double lastNoise = 0;
    };

    void applyVoiceSettings(const Measure& measure, int step);
    void startStep();
    void startNote(Voice& voice, int note, bool legato);
    void startDrum(Voice& voice, int kind);
    void cutSound(Voice& voice);
    double voiceSample(Voice& voice);
    double toneSample(Voice& voice);
    double drumSample(Voice& voice);
    double noise();

    std::vector<Measure> measures_;
    int firstMeasure_ = 0;
    int measure_ = 0;  // index into measures_
    int step_ = 0;
    std::int64_t sample_ = 0;
    std::int64_t stepEnd_ = 0;  // the first sample of the next step
    double stepEndTime_ = 0;    // the same, unrounded
    StepClock clock_;
    std::array<Voice, kTrackVoices> voices_{};
    std::uint32_t noise_ = 0;
};

// The whole track, start to end.
std::vector<std::int16_t> renderTrack(const Track& track);

// How many samples the whole track lasts, from its tempo and swing cells alone.
std::int64_t trackSamples(const Track& track);

}  // namespace glimmor
