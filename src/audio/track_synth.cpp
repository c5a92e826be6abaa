#include "audio/track_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmor {

namespace {

// Cell types.
constexpr std::uint8_t kDrumCell = 1;
constexpr std::uint8_t kTempoCell = 2;
constexpr std::uint8_t kVolumeCell = 3;
constexpr std::uint8_t kNoteCell = 4;
constexpr std::uint8_t kEndCell = 5;
constexpr std::uint8_t kLegatoCell = 6;
constexpr std::uint8_t kWaveformCell = 7;
constexpr std::uint8_t kDecayCell = 8;
constexpr std::uint8_t kSwingCell = 9;

enum Waveform : std::uint8_t { Saw = 0, Square = 1, Triangle = 2 };
enum Drum : std::uint8_t { BassDrum = 1, Snare = 2, HiHat = 3, Clap = 4 };

constexpr double kRate = kSampleRate;
constexpr double kFullScale = 32767;
// Four voices at the loudest add up to full scale, never beyond.
constexpr double kVoiceShare = 0.25;
constexpr int kMaxVolume = 99;
constexpr std::array<int, kTrackVoices> kDefaultVolumes{25, 25, 25, 50};
// Tempo cells typed in the editor hold 10..99; files may hold anything.
constexpr int kMinTempo = 10;
constexpr int kMaxTempo = 999;
constexpr int kMaxSwing = 9;
constexpr int kMaxDecay = 99;
// Notes above this are past what the band-limiting keeps clean.
constexpr int kHighestNote = 107;

// A tone rises to its level in 1 ms and fades out in 4 ms after "xx": no clicks.
constexpr double kAttackStep = 1.0 / (0.001 * kRate);
constexpr double kReleaseStep = 1.0 / (0.004 * kRate);
// The gain follows a volume change with a time constant of 1 ms.
const double kGainGlide = 1.0 - std::exp(-1.0 / (0.001 * kRate));
constexpr std::uint32_t kNoiseSeed = 0x9E3779B9u;
// A tone decayed below this (far under one step of a sample) has ended. Without the
// floor its level would sink into subnormal numbers, which are slow to compute.
constexpr double kSilentLevel = 1e-6;

double perSample(double seconds) {
    return std::exp(-1.0 / (seconds * kRate));
}

constexpr int samples(double seconds) {
    return static_cast<int>(seconds * kRate);
}

// The drums' shapes: decay time constants and lengths.
const double kBassPitchFall = perSample(0.03);
const double kBassLevelFall = perSample(0.08);
const double kSnareToneFall = perSample(0.03);
const double kSnareNoiseFall = perSample(0.05);
const double kHatFall = perSample(0.015);
const double kClapBurstFall = perSample(0.003);
const double kClapTailFall = perSample(0.04);
constexpr int kClapBurstGap = samples(0.01);
constexpr int kClapBursts = 3;
constexpr std::array<int, 5> kDrumLengths{0, samples(0.18), samples(0.15), samples(0.06), samples(0.16)};
// Every drum fades out over its last 5 ms.
constexpr int kDrumTail = samples(0.005);

constexpr double kTwoPi = 2 * std::numbers::pi;

// The step of a band-limited edge (polyBLEP): the correction of a naive jump of -2 at
// phase 0 for a tone whose phase advances dt a sample.
double blep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1;
    }
    if (t > 1 - dt) {
        const double x = (t - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

double noteFrequency(int note) {
    return 440.0 * std::exp2((note - 57) / 12.0);
}

double gainOf(int volume) {
    return std::clamp(volume, 0, kMaxVolume) / static_cast<double>(kMaxVolume) * kVoiceShare;
}

std::int16_t toSample(double mix) {
    const double scaled = std::round(mix * kFullScale);
    return static_cast<std::int16_t>(std::clamp(scaled, -kFullScale - 1, kFullScale));
}

}  // namespace

void StepClock::apply(const Measure& measure, int step) {
    for (int voice = kTrackVoices - 1; voice >= 0; --voice) {
        const TrackCell& cell = measure.cell(voice, step);
        if (cell.type == kTempoCell) tempo = std::clamp<int>(cell.value, kMinTempo, kMaxTempo);
        if (cell.type == kSwingCell) swing = std::clamp<int>(cell.value, 0, kMaxSwing);
    }
}

double StepClock::length(int step) const {
    const double plain = kRate * 60.0 / (tempo * kMeasureSteps);
    const double shift = plain * swing / 20.0;
    return step % 2 == 0 ? plain + shift : plain - shift;
}

TrackSynth::TrackSynth(const Track& track, int first, int count) : firstMeasure_(first), noise_(kNoiseSeed) {
    for (std::size_t v = 0; v < voices_.size(); ++v) voices_[v].gainTarget = gainOf(kDefaultVolumes[v]);
    for (int m = 0; m < first && m < track.measures.count(); ++m) {
        for (int step = 0; step < kMeasureSteps; ++step) {
            clock_.apply(*track.measures.at(m), step);
            applyVoiceSettings(*track.measures.at(m), step);
        }
    }
    for (int m = std::max(first, 0); m < track.measures.count() && m - first < count; ++m)
        measures_.push_back(*track.measures.at(m));
    // The volumes in force at the start sound at once, without a glide.
    for (Voice& voice : voices_) voice.gain = voice.gainTarget;
    if (!finished()) startStep();
}

PlayPosition TrackSynth::position() const {
    if (finished()) return {firstMeasure_ + static_cast<int>(measures_.size()) - 1, kMeasureSteps - 1};
    return {firstMeasure_ + measure_, step_};
}

void TrackSynth::applyVoiceSettings(const Measure& measure, int step) {
    for (int v = 0; v < kTrackVoices; ++v) {
        Voice& voice = voices_[static_cast<std::size_t>(v)];
        const TrackCell& cell = measure.cell(v, step);
        switch (cell.type) {
            case kVolumeCell:
                voice.gainTarget = gainOf(cell.value);
                break;
            case kWaveformCell:
                if (cell.value >= Saw && cell.value <= Triangle)
                    voice.waveform = static_cast<std::uint8_t>(cell.value);
                break;
            case kDecayCell:
                voice.decay = std::clamp<int>(cell.value, 0, kMaxDecay);
                break;
            default:
                break;
        }
    }
}

void TrackSynth::startStep() {
    const Measure& measure = measures_[static_cast<std::size_t>(measure_)];
    clock_.apply(measure, step_);
    applyVoiceSettings(measure, step_);
    const double length = clock_.length(step_);
    stepEndTime_ += length;
    stepEnd_ = std::llround(stepEndTime_);
    for (int v = 0; v < kTrackVoices; ++v) {
        Voice& voice = voices_[static_cast<std::size_t>(v)];
        // The level falls by the decay's share over this step's own length.
        voice.decayPerSample = voice.decay == 0 ? 1.0 : std::pow(1.0 - voice.decay / 100.0, 1.0 / length);
        const TrackCell& cell = measure.cell(v, step_);
        switch (cell.type) {
            case kNoteCell:
            case kLegatoCell:
                if (cell.value >= 0 && cell.value <= kHighestNote)
                    startNote(voice, cell.value, cell.type == kLegatoCell);
                break;
            case kDrumCell:
                if (cell.value >= BassDrum && cell.value <= Clap) startDrum(voice, cell.value);
                break;
            case kEndCell:
                if (voice.sound != Sound::None && voice.fadeStep == 0)
                    voice.fadeStep = kReleaseStep * voice.fade;
                break;
            default:
                break;
        }
    }
}

void TrackSynth::startNote(Voice& voice, int note, bool legato) {
    voice.phaseStep = noteFrequency(note) / kRate;
    const bool sounding = voice.sound == Sound::Tone;
    // A second-form note glides: the tone keeps its phase and level.
    if (legato && sounding && voice.fadeStep == 0) return;
    if (sounding) {
        // A new envelope from where the old one stands, on the same phase: no jump.
        voice.level *= voice.fade;
    } else {
        cutSound(voice);
        voice.level = 0;
        voice.phase = 0;
    }
    voice.sound = Sound::Tone;
    voice.attacking = true;
    voice.fade = 1;
    voice.fadeStep = 0;
}

void TrackSynth::cutSound(Voice& voice) {
    voice.tail = voice.out;
    voice.tailStep = std::abs(voice.out) * kReleaseStep;
}

void TrackSynth::startDrum(Voice& voice, int kind) {
    cutSound(voice);
    voice.sound = Sound::Drum;
    voice.drum = static_cast<std::uint8_t>(kind);
    voice.drumAge = 0;
    voice.drumPhase = 0;
    voice.drumPitch = 1;
    voice.drumLevel = 1;
    voice.noiseLevel = 1;
    voice.lastNoise = 0;
    voice.fade = 1;
    voice.fadeStep = 0;
}

std::size_t TrackSynth::render(std::span<std::int16_t> out) {
    std::size_t n = 0;
    while (n < out.size() && !finished()) {
        if (sample_ >= stepEnd_) {
            if (++step_ == kMeasureSteps) {
                step_ = 0;
                ++measure_;
            }
            if (!finished()) startStep();
            continue;
        }
        const std::int64_t end = std::min(stepEnd_, sample_ + static_cast<std::int64_t>(out.size() - n));
        for (; sample_ < end; ++sample_) {
            double mix = 0;
            for (Voice& voice : voices_) mix += voiceSample(voice);
            out[n++] = toSample(mix);
        }
    }
    return n;
}

double TrackSynth::voiceSample(Voice& voice) {
    // The glide ends exactly on its target (no subnormal steps towards a volume of 0).
    const double glide = (voice.gainTarget - voice.gain) * kGainGlide;
    voice.gain = std::abs(glide) < 1e-12 ? voice.gainTarget : voice.gain + glide;
    double out = 0;
    if (voice.sound != Sound::None) {
        const double value = voice.sound == Sound::Tone ? toneSample(voice) : drumSample(voice);
        if (voice.fadeStep > 0) voice.fade -= voice.fadeStep;
        if (voice.fade <= 0) {
            voice.sound = Sound::None;
            voice.fade = 0;
        } else {
            out = value * voice.gain * voice.fade;
        }
    }
    if (voice.tail != 0) {
        voice.tail = std::abs(voice.tail) <= voice.tailStep
                         ? 0
                         : voice.tail - std::copysign(voice.tailStep, voice.tail);
        out += voice.tail;
    }
    voice.out = out;
    return out;
}

double TrackSynth::toneSample(Voice& voice) {
    if (voice.attacking) {
        voice.level += kAttackStep;
        if (voice.level >= 1) {
            voice.level = 1;
            voice.attacking = false;
        }
    } else {
        voice.level *= voice.decayPerSample;
        if (voice.level < kSilentLevel) {
            voice.sound = Sound::None;
            voice.level = 0;
            return 0;
        }
    }
    const double t = voice.phase;
    const double dt = voice.phaseStep;
    double value = 0;
    switch (voice.waveform) {
        case Saw:
            value = 2 * t - 1 - blep(t, dt);
            break;
        case Square: {
            const double half = t < 0.5 ? t + 0.5 : t - 0.5;
            value = (t < 0.5 ? 1.0 : -1.0) + blep(t, dt) - blep(half, dt);
            break;
        }
        default: {
            // Starts at 0 on phase 0, like the others.
            const double quarter = t < 0.75 ? t + 0.25 : t - 0.75;
            value = 1 - 4 * std::abs(quarter - 0.5);
            break;
        }
    }
    voice.phase += dt;
    if (voice.phase >= 1) voice.phase -= 1;
    return value * voice.level;
}

double TrackSynth::drumSample(Voice& voice) {
    const int age = voice.drumAge++;
    const int length = kDrumLengths[voice.drum];
    if (age >= length) {
        voice.sound = Sound::None;
        return 0;
    }
    double value = 0;
    switch (voice.drum) {
        case BassDrum: {
            // A sine sweeping down from 150 Hz to 45 Hz.
            const double frequency = 45 + 105 * voice.drumPitch;
            voice.drumPitch *= kBassPitchFall;
            voice.drumPhase += frequency / kRate;
            if (voice.drumPhase >= 1) voice.drumPhase -= 1;
            value = std::sin(kTwoPi * voice.drumPhase) * voice.drumLevel;
            voice.drumLevel *= kBassLevelFall;
            break;
        }
        case Snare: {
            voice.drumPhase += 190 / kRate;
            if (voice.drumPhase >= 1) voice.drumPhase -= 1;
            value =
                0.5 * std::sin(kTwoPi * voice.drumPhase) * voice.drumLevel + 0.5 * noise() * voice.noiseLevel;
            voice.drumLevel *= kSnareToneFall;
            voice.noiseLevel *= kSnareNoiseFall;
            break;
        }
        case HiHat: {
            // The difference of white noise leans to the high frequencies.
            const double n = noise();
            value = 0.5 * (n - voice.lastNoise) * voice.noiseLevel;
            voice.lastNoise = n;
            voice.noiseLevel *= kHatFall;
            break;
        }
        default: {
            // A few short bursts of noise, then a longer tail.
            const int burst = age / kClapBurstGap;
            if (age % kClapBurstGap == 0 && burst <= kClapBursts) voice.noiseLevel = 1;
            value = noise() * voice.noiseLevel;
            voice.noiseLevel *= burst < kClapBursts ? kClapBurstFall : kClapTailFall;
            break;
        }
    }
    if (length - age < kDrumTail) value *= static_cast<double>(length - age) / kDrumTail;
    return value;
}

double TrackSynth::noise() {
    // xorshift32: cheap, and the same numbers after every seeding.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return noise_ / 2147483648.0 - 1.0;
}

std::vector<std::int16_t> renderTrack(const Track& track) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(trackSamples(track)));
    TrackSynth synth(track, 0, track.measures.count());
    out.resize(synth.render(out));
    return out;
}

std::int64_t trackSamples(const Track& track) {
    StepClock clock;
    double time = 0;
    for (const Measure& measure : track.measures) {
        for (int step = 0; step < kMeasureSteps; ++step) {
            clock.apply(measure, step);
            time += clock.length(step);
        }
    }
    return std::llround(time);
}

}  // namespace glimmor
