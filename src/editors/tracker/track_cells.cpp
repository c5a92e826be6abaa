/*
 * Turns tracker cells into short coloured texts, finds the volume and tempo in force at the
 * cursor, and repeats blocks of measures. cellLook picks a text by cell type and leaves range
 * checks to its helpers, so a value without a name ends as an empty optional, just like an unknown
 * type. The level search reads the same cell types backwards from the cursor.
 */
#include "editors/tracker/track_cells.h"

#include <algorithm>
#include <array>
#include <memory>

namespace glimmor {
namespace {

constexpr std::array<const char*, 12> kNoteNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                 "F#", "G",  "G#", "A",  "A#", "B"};
constexpr std::array<const char*, 4> kDrumNames{"BD ", "SD ", "HH ", "CP "};
// By waveform value: 0 saw-tooth, 1 square, 2 triangle.
constexpr std::array<const char*, 3> kWaveNames{"ST ", "SQ ", "TR "};

constexpr int kDefaultTempo = 37;
constexpr int kDefaultVolume = 25;
constexpr int kDefaultTopVoiceVolume = 50;

// The sign is tested before the cast, which would turn -1 into a huge index.
std::optional<CellLook> named(const char* const* names, std::size_t count, int value, Attr foreground) {
    if (value < 0 || static_cast<std::size_t>(value) >= count) return std::nullopt;
    return CellLook{names[value], foreground};
}

std::optional<CellLook> note(int value, bool secondForm) {
    const std::string name = noteName(value);
    if (name.empty()) return std::nullopt;
    // The octave picks the colour. noteName has already limited it to kTopOctave, so the colour
    // table needs an entry for each octave up to that one.
    Attr foreground = colourScheme.trackerCellColours[static_cast<std::size_t>(value / 12)];
    // The second form shows the octave's colour with its intensity bit the other way.
    if (secondForm) foreground = static_cast<Attr>(foreground ^ 0x08);
    return CellLook{name, foreground};
}

}  // namespace

// Pads but never cuts: with two digits 7 becomes "07" and 123 stays "123".
std::string zeroPadded(int value, std::size_t minDigits) {
    const std::string digits = std::to_string(value);
    return digits.size() < minDigits ? std::string(minDigits - digits.size(), '0') + digits : digits;
}

std::string markText(char letter, int value, std::size_t minDigits) {
    return letter + zeroPadded(value, minDigits);
}

// Value 25 is 2 * 12 + 1 and gives "C#2". Negative values are tested on their own because -5 / 12
// is 0 and would pass the octave test.
std::string noteName(int value) {
    if (value < 0 || value / 12 > kTopOctave) return {};
    return std::string(kNoteNames[static_cast<std::size_t>(value % 12)]) + std::to_string(value / 12);
}

std::optional<CellLook> cellLook(const TrackCell& cell, int step) {
    const ColourScheme& c = colourScheme;
    switch (cell.type) {
        case 0:
            // Empty cells on steps 0, 4, 8 and so on get another colour, which marks the beat.
            return CellLook{".. ", step % 4 == 0 ? c.trackerNoteFg : c.trackerParamFg};
        case 1:
            // Drum values start at 1: 1 gives "BD ", while 0 and 5 give no look.
            return named(kDrumNames.data(), kDrumNames.size(), cell.value - 1, c.trackerDrumFg);
        case 2:
            return CellLook{markText('m', cell.value, 1), c.trackerNoteFg};
        case 3:
            return CellLook{markText('v', cell.value, 2), c.trackerNoteFg};
        case 4:
            return note(cell.value, false);
        case 5:
            return CellLook{"xx ", c.trackerDrumFg};
        case 6:
            return note(cell.value, true);
        case 7:
            return named(kWaveNames.data(), kWaveNames.size(), cell.value, c.trackerParamFg);
        case 8:
            return CellLook{markText('V', cell.value, 2), c.trackerNoteFg};
        case 9:
            return CellLook{markText('M', cell.value, 2), c.trackerNoteFg};
        default:
            return std::nullopt;
    }
}

// Walks back from the cursor, measure by measure, until both levels are found. A tempo mark (type
// 2) counts in any voice, a volume mark (type 3) only in the cursor's own.
Levels currentLevels(const Track& track, const TrackCursor& cursor) {
    std::optional<int> volume;
    std::optional<int> tempo;
    // The cursor may stand one step past the measure until the next key wraps it.
    int last = std::clamp(cursor.step, 0, kMeasureSteps - 1);
    // Only the cursor's measure is cut off at the cursor; earlier ones are read from their last
    // step.
    for (int m = cursor.measure; m >= 0 && (!volume || !tempo); --m, last = kMeasureSteps - 1) {
        const Measure* measure = track.measures.at(m);
        if (!measure) break;
        for (int voice = 0; voice < kTrackVoices; ++voice) {
            for (int step = last; step >= 0; --step) {
                const TrackCell& cell = measure->cell(voice, step);
                if (cell.type == 2 && !tempo) tempo = cell.value;
                if (cell.type == 3 && voice == cursor.voice && !volume) volume = cell.value;
            }
        }
    }
    // Used only when no volume mark was found: 50 for the last voice, 25 for the others.
    const int fallbackVolume = cursor.voice == kTrackVoices - 1 ? kDefaultTopVoiceVolume : kDefaultVolume;
    return {volume.value_or(fallbackVolume), tempo.value_or(kDefaultTempo)};
}

// Measures A B C with start 0, n 2 and one copy become A B A B C. Insertion happens behind the
// block, so the sources keep their indexes throughout.
void duplicateMeasures(Track& track, int start, int n, int copies) {
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < n; ++i) {
            const Measure* source = track.measures.at(start + i);
            if (!source) break;
            track.measures.insertAt(start + n + i, std::make_unique<Measure>(*source));
        }
    }
}

}  // namespace glimmor
