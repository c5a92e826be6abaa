#pragma once

#include <memory>

#include "audio/track_synth.h"

namespace glimmor {

class DisplayDevice;
class Track;

// Plays measures of a track through the display's sound stream: each frame it gives
// the stream the next block when the stream asks for one, and knows which step the
// user is hearing. It stops by itself once the last samples have been heard.
class TrackPlayer {
public:
    explicit TrackPlayer(DisplayDevice& display) : display_(display) {}
    ~TrackPlayer();
    TrackPlayer(const TrackPlayer&) = delete;
    TrackPlayer& operator=(const TrackPlayer&) = delete;

    // Measures first .. first + count - 1 of the track; false, and nothing plays, when
    // the display has no sound device.
    bool start(const Track& track, int first, int count);
    void stop();
    bool playing() const { return synth_ != nullptr; }

    // Once a frame while playing.
    void frame();
    // The step of the block the stream is playing now.
    PlayPosition heard() const { return heard_; }

private:
    DisplayDevice& display_;
    std::unique_ptr<TrackSynth> synth_;
    PlayPosition heard_;
    PlayPosition given_;  // where the block given last begins
    int blocksAfterEnd_ = 0;
};

}  // namespace glimmor
