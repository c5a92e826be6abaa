#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmor {

// Little-endian encoding of the stored formats. A string is an i32 length that
// counts the closing NUL, then the text and the NUL; an optional string stores
// "none" as length 0.
class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void i16(std::int16_t v) { little(static_cast<std::uint16_t>(v), 2); }
    void i32(std::int32_t v) { little(static_cast<std::uint32_t>(v), 4); }
    void string(std::string_view text) {
        i32(static_cast<std::int32_t>(text.size() + 1));
        std::uint8_t* p = grow(text.size() + 1);
        std::copy(text.begin(), text.end(), p);
        p[text.size()] = 0;
    }
    void optionalString(const std::optional<std::string>& text) {
        if (text)
            string(*text);
        else
            i32(0);
    }
    void bytes(std::span<const std::uint8_t> data) { std::copy(data.begin(), data.end(), grow(data.size())); }

    // Overwrites four bytes written before, at offset `at`: a count known only after its records.
    void i32At(std::size_t at, std::int32_t v) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    }

    std::size_t size() const { return bytes_.size(); }
    std::span<const std::uint8_t> written() const { return bytes_; }
    // The bytes written; the writer starts over empty.
    std::vector<std::uint8_t> take() { return std::exchange(bytes_, {}); }

private:
    // Room for n more bytes at the end, for the caller to fill at once.
    std::uint8_t* grow(std::size_t n) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + n);
        return bytes_.data() + at;
    }
    void little(std::uint32_t v, int n) {
        std::uint8_t* p = grow(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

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
    // The text of a stored string up to its first NUL, looked at in place (valid while the
    // bytes are). Length 0 reads as none; as a plain string it is "" (writers never produce it).
    std::optional<std::string_view> optionalText() {
        const std::int32_t length = i32();
        if (!ok_ || length < 0) {
            ok_ = false;
            return std::nullopt;
        }
        if (length == 0) return std::nullopt;
        const auto n = static_cast<std::size_t>(length);
        const std::uint8_t* p = take(n);
        if (!p) return std::nullopt;
        // memchr looks at many bytes a step: fewer instructions than a loop even for short texts.
        const void* nul = std::memchr(p, 0, n);
        const std::size_t size =
            nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : n;
        return std::string_view(reinterpret_cast<const char*>(p), size);
    }
    std::string_view text() { return optionalText().value_or(std::string_view()); }
    // The i32 after a stored string that is exactly `name` (its length, its text and the closing
    // NUL), for a reader that knows what nearly every string at a place holds: one compare then
    // stands for looking for the NUL and comparing the text. Anything else answers none, with
    // nothing read.
    std::optional<std::int32_t> valueNamed(std::string_view name) {
        const std::size_t n = name.size() + 1;
        if (!ok_ || bytes_.size() - pos_ < 4 + n + 4) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + pos_;
        if (little32(p) != n || p[4 + name.size()] != 0 || std::memcmp(p + 4, name.data(), name.size()) != 0)
            return std::nullopt;
        pos_ += 4 + n + 4;
        return static_cast<std::int32_t>(little32(p + 4 + n));
    }
    std::optional<std::string> optionalString() {
        if (const auto t = optionalText()) return std::string(*t);
        return std::nullopt;
    }
    std::string string() { return std::string(text()); }
    // A record count that could fit in what is left, each record taking at least
    // minRecordBytes; anything else fails the reader and answers 0.
    int count(std::size_t minRecordBytes) {
        const std::int32_t n = i32();
        if (!ok_) return 0;
        if (n < 0 || (minRecordBytes > 0 && static_cast<std::size_t>(n) > remaining() / minRecordBytes)) {
            ok_ = false;
            return 0;
        }
        return n;
    }

private:
    static std::uint32_t little32(const std::uint8_t* p) {
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace glimmor
