#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace glimmor {

// Fills the block it is given from its start and answers how many samples it wrote;
// fewer than the block's size at the end.
using SampleSource = std::function<std::size_t(std::span<std::int16_t>)>;

// A 16-bit mono PCM WAV file at the given rate of the samples the source gives, block by
// block, written by libsndfile into memory; empty when it could not be made.
std::vector<std::uint8_t> encodeWav(const SampleSource& source, int sampleRate);

}  // namespace glimmor
