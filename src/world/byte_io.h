#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/block_cache.h"

namespace glimmor {

// Little-endian encoding of the stored formats. A string is an i32 length that
// counts the closing NUL, then the text and the NUL; an optional string stores
// "none" as length 0. Whole worlds run to megabytes of small fields, so the
// primitives stay inline.
class ByteWriter {
public:
    void u8(std::uint8_t v) { *grow(1) = v; }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void i16(std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        std::uint8_t* p = grow(2);
        p[0] = static_cast<std::uint8_t>(u);
        p[1] = static_cast<std::uint8_t>(u >> 8);
    }
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        std::uint8_t* p = grow(4);
        p[0] = static_cast<std::uint8_t>(u);
        p[1] = static_cast<std::uint8_t>(u >> 8);
        p[2] = static_cast<std::uint8_t>(u >> 16);
        p[3] = static_cast<std::uint8_t>(u >> 24);
    }
    void string(std::string_view text) {
        i32(static_cast<std::int32_t>(text.size() + 1));
        std::uint8_t* p = grow(text.size() + 1);
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        p[text.size()] = 0;
    }
    void optionalString(const std::optional<std::string>& text) {
        if (text)
            string(*text);
        else
            i32(0);
    }
    void bytes(const std::uint8_t* data, std::size_t n) {
        if (n) std::memcpy(grow(n), data, n);
    }
    // Room for n bytes at the end, to be filled by the caller at once.
    std::uint8_t* grow(std::size_t n) {
        if (n > capacity_ - used_) enlarge(n);
        std::uint8_t* p = buffer_.get() + used_;
        used_ += n;
        return p;
    }
    void reserve(std::size_t n) {
        if (n > capacity_) resize(n);
    }

    std::size_t size() const { return used_; }
    std::span<const std::uint8_t> written() const { return {buffer_.get(), used_}; }
    // The bytes written, as a vector; the writer starts over empty.
    std::vector<std::uint8_t> take() {
        std::vector<std::uint8_t> out(written().begin(), written().end());
        used_ = 0;
        return out;
    }

private:
    void enlarge(std::size_t n);
    void resize(std::size_t wanted);

    // Raw room from the block cache (never cleared); only the first used_ bytes are
    // written. A large world is saved board by board into writers of the same sizes
    // every time, so their memory comes back from the cache.
    block_cache::Bytes buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// Reads from bytes that were read in full beforehand. Once a read runs past the
// end the reader stays failed and answers zeros; callers check ok() per record.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    std::size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    bool atEnd() const { return remaining() == 0; }
    // How many bytes have been read.
    std::size_t mark() const { return pos_; }

    // The next n bytes, or null (and failed) when fewer are left.
    const std::uint8_t* take(std::size_t n) {
        if (!ok_ || n > bytes_.size() - pos_) {
            ok_ = false;
            return nullptr;
        }
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    std::uint8_t u8() {
        const std::uint8_t* p = take(1);
        return p ? p[0] : 0;
    }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::int16_t i16() {
        const std::uint8_t* p = take(2);
        if (!p) return 0;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    }
    std::int32_t i32() {
        const std::uint8_t* p = take(4);
        if (!p) return 0;
        return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                                         (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24));
    }
    // The text of a stored string, looked at in place (valid while the bytes are).
    // Length 0 reads as none; as a plain string it is "" (writers never produce it).
    std::optional<std::string_view> optionalText();
    std::string_view text() { return optionalText().value_or(std::string_view()); }
    // Moves past a stored string (or none) without looking at its text.
    void skipString() {
        const std::int32_t length = i32();
        if (length < 0)
            ok_ = false;
        else
            take(static_cast<std::size_t>(length));
    }
    std::string string() { return std::string(text()); }
    std::optional<std::string> optionalString() {
        if (auto t = optionalText()) return std::string(*t);
        return std::nullopt;
    }
    // A record count that could fit in what is left, each record taking at least
    // minRecordBytes; anything else fails the reader and answers 0.
    int count(std::size_t minRecordBytes);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace glimmor
