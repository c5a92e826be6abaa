/*
 * Encodes a stream of 16-bit samples as a mono WAV file held in memory. encodeWav pulls blocks
 * from the source and passes them to libsndfile, which reads, writes and seeks in a MemoryFile
 * through the callbacks here. The bytes are complete only after libsndfile has closed the file.
 */
#include "app/wav_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace glimmor {

namespace {

// The file libsndfile writes, kept in memory, so it reaches the disk only through the
// program's one safe way of replacing a file.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

MemoryFile& fileOf(void* user) {
    return *static_cast<MemoryFile*>(user);
}

sf_count_t fileLength(void* user) {
    return static_cast<sf_count_t>(fileOf(user).bytes.size());
}

sf_count_t seekTo(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = fileOf(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<sf_count_t>(file.position);
    if (whence == SEEK_END) base = static_cast<sf_count_t>(file.bytes.size());
    const sf_count_t to = base + offset;
    if (to < 0) return -1;
    // The position may lie past the end; the file grows only when something is written there.
    file.position = static_cast<std::size_t>(to);
    return to;
}

sf_count_t readFrom(void* out, sf_count_t count, void* user) {
    MemoryFile& file = fileOf(user);
    if (count <= 0 || file.position >= file.bytes.size()) return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(count), file.bytes.size() - file.position);
    std::memcpy(out, file.bytes.data() + file.position, n);
    file.position += n;
    return static_cast<sf_count_t>(n);
}

sf_count_t writeTo(const void* in, sf_count_t count, void* user) {
    MemoryFile& file = fileOf(user);
    if (count <= 0) return 0;
    const auto n = static_cast<std::size_t>(count);
    // Grows only for the part past the end, so rewriting the header keeps the file's length. A gap
    // left by a seek is filled with zeros.
    if (file.bytes.size() < file.position + n) file.bytes.resize(file.position + n);
    std::memcpy(file.bytes.data() + file.position, in, n);
    file.position += n;
    return count;
}

sf_count_t tellPosition(void* user) {
    return static_cast<sf_count_t>(fileOf(user).position);
}

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

std::vector<std::uint8_t> encodeWav(const SampleSource& source, int sampleRate) {
    MemoryFile file;
    SF_VIRTUAL_IO io{fileLength, seekTo, readFrom, writeTo, tellPosition};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // file is declared before out, so on an early return the handle is closed while the memory it
    // writes to still exists.
    std::unique_ptr<SNDFILE, SndfileCloser> out(sf_open_virtual(&io, SFM_WRITE, &info, &file));
    if (!out) return {};
    // A block at a time, so only the file is held in memory.
    std::vector<std::int16_t> block(16384);
    // The first short block ends the loop: 40,000 samples come as 16,384, 16,384 and 7,232. A
    // length that is an exact multiple takes one more call, which gives 0 and writes nothing.
    for (std::size_t n = block.size(); n == block.size();) {
        n = source(block);
        const auto count = static_cast<sf_count_t>(n);
        if (n > 0 && sf_write_short(out.get(), block.data(), count) != count) return {};
    }
    // Closing writes the final lengths into the header.
    if (sf_close(out.release()) != 0) return {};
    // A member is not moved out by a plain return, so without std::move the whole file would be
    // copied.
    return std::move(file.bytes);
}

}  // namespace glimmor
