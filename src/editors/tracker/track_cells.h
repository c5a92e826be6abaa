#pragma once

#include <optional>
#include <string>

#include "display/colour_scheme.h"
#include "world/track.h"

namespace glimmor {

// Where the user edits a track: a measure (0-based), a voice 0..3, a step (0..15, one
// past for a moment after a value dialog) and the octave the note keys type in.
struct TrackCursor {
    int measure = 0;
    int voice = 0;
    int step = 0;
    int octave = 3;
    bool operator==(const TrackCursor&) const = default;
};

inline constexpr int kTopOctave = 6;

// How a cell looks in the grid: up to three characters (a tempo of three digits
// runs into the next column) in a foreground role. None for cells that are not
// drawn at all: types above 9, and values a type has no text for.
struct CellLook {
    std::string text;
    Attr foreground;
};
std::optional<CellLook> cellLook(const TrackCell& cell, int step);

// The decimal value, zero-padded to minDigits digits ("0012").
std::string zeroPadded(int value, std::size_t minDigits);

// The letter of a mark cell and its value in decimal, zero-padded to minDigits digits
// ("v05").
std::string markText(char letter, int value, std::size_t minDigits);

// "C#4" for 49; empty for values outside the seven octaves.
std::string noteName(int value);

// The volume and tempo in force at the cursor, found by scanning back from it: the
// nearest tempo mark of any voice (voices in order, steps backwards) and the nearest
// volume mark of the cursor's voice. Without one, tempo 37 and volume 25 (50 in the
// fourth voice).
struct Levels {
    int volume;
    int tempo;
};
Levels currentLevels(const Track& track, const TrackCursor& cursor);

// The block of n measures from `start` followed by `copies` more copies of itself;
// each copy made becomes a source for the next index, so a block running past the
// last measure is filled up by its own copies.
void duplicateMeasures(Track& track, int start, int n, int copies);

}  // namespace glimmor
