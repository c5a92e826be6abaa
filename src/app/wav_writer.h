#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace glimmor {

// A 16-bit mono PCM WAV file of the samples at the given rate, written by libsndfile
// into memory; empty when it could not be made.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace glimmor
