#include "editors/tracker/track_player.h"

#include <span>

#include "display/display_device.h"

namespace glimmor {

static_assert(kSampleRate == kSoundRate);

TrackPlayer::~TrackPlayer() {
    stop();
}

bool TrackPlayer::start(const Track& track, int first, int count) {
    stop();
    if (!display_.startSound()) return false;
    synth_ = std::make_unique<TrackSynth>(track, first, count);
    heard_ = given_ = synth_->position();
    blocksAfterEnd_ = 0;
    return true;
}

void TrackPlayer::stop() {
    if (!synth_) return;
    synth_.reset();
    display_.stopSound();
}

void TrackPlayer::frame() {
    if (!synth_) return;
    display_.feedSound([this](std::span<std::int16_t> block) {
        // The stream asks for a block when it starts playing the one given before.
        heard_ = given_;
        given_ = synth_->position();
        if (synth_->finished()) ++blocksAfterEnd_;
        synth_->render(block);
    });
    // The second block asked for after the end means the last sound has been played.
    if (blocksAfterEnd_ >= 2) stop();
}

}  // namespace glimmor
