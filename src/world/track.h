#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/owning_list.h"

namespace glimmor {

// Types 0 and 5 carry no value in files.
constexpr bool cellTypeHasValue(std::uint8_t type) {
    return type != 0 && type != 5;
}

struct TrackCell {
    std::uint8_t type = 0;
    std::int16_t value = 0;
    bool operator==(const TrackCell&) const = default;
};

inline constexpr int kTrackVoices = 4;
inline constexpr int kMeasureSteps = 16;
inline constexpr int kMeasureCells = kTrackVoices * kMeasureSteps;

// 64 cells, voice-major: cell (voice, step) is element voice * 16 + step.
struct Measure {
    std::array<TrackCell, kMeasureCells> cells{};

    TrackCell& cell(int voice, int step) {
        return cells[static_cast<std::size_t>(voice * kMeasureSteps + step)];
    }
    const TrackCell& cell(int voice, int step) const {
        return cells[static_cast<std::size_t>(voice * kMeasureSteps + step)];
    }
    bool operator==(const Measure&) const = default;
};

class Track {
public:
    // "TheSong" with one empty measure.
    Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Back to one empty measure; the name stays.
    void clear();

    std::string name = "TheSong";
    OwningList<Measure> measures;
};

}  // namespace glimmor
