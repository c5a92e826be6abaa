#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmor {

// Little-endian encoding of the stored formats. A string is an i32 length that
// counts the closing NUL, then the text and the NUL; an optional string stores
// "none" as length 0.
class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void i16(std::int16_t v);
    void i32(std::int32_t v);
    void string(std::string_view text);
    void optionalString(const std::optional<std::string>& text);
    void bytes(const std::uint8_t* data, std::size_t n) { bytes_.insert(bytes_.end(), data, data + n); }
    // Room for n bytes at the end, to be filled by the caller.
    std::uint8_t* grow(std::size_t n);
    void reserve(std::size_t n) { bytes_.reserve(n); }

    const std::vector<std::uint8_t>& data() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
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

    std::uint8_t u8();
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::int16_t i16();
    std::int32_t i32();
    // Length 0 reads as "" (writers never produce it).
    std::string string();
    std::optional<std::string> optionalString();
    // A record count that could fit in what is left, each record taking at least
    // minRecordBytes; anything else fails the reader and answers 0.
    int count(std::size_t minRecordBytes);
    // The next n bytes, or null (and failed) when fewer are left.
    const std::uint8_t* take(std::size_t n);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace glimmor
