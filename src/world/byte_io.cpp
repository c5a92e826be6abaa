#include "world/byte_io.h"

#include <cstring>

namespace glimmor {

void ByteWriter::i16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    std::uint8_t* p = grow(2);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

void ByteWriter::i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    std::uint8_t* p = grow(4);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u >> 16);
    p[3] = static_cast<std::uint8_t>(u >> 24);
}

void ByteWriter::string(std::string_view text) {
    i32(static_cast<std::int32_t>(text.size() + 1));
    std::uint8_t* p = grow(text.size() + 1);
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
    p[text.size()] = 0;
}

void ByteWriter::optionalString(const std::optional<std::string>& text) {
    if (text)
        string(*text);
    else
        i32(0);
}

std::uint8_t* ByteWriter::grow(std::size_t n) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + n);
    return bytes_.data() + at;
}

const std::uint8_t* ByteReader::take(std::size_t n) {
    if (!ok_ || n > bytes_.size() - pos_) {
        ok_ = false;
        return nullptr;
    }
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
}

std::uint8_t ByteReader::u8() {
    const std::uint8_t* p = take(1);
    return p ? p[0] : 0;
}

std::int16_t ByteReader::i16() {
    const std::uint8_t* p = take(2);
    if (!p) return 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::int32_t ByteReader::i32() {
    const std::uint8_t* p = take(4);
    if (!p) return 0;
    const std::uint32_t u = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                            (std::uint32_t{p[3]} << 24);
    return static_cast<std::int32_t>(u);
}

std::optional<std::string> ByteReader::optionalString() {
    const std::int32_t length = i32();
    if (!ok_ || length < 0) {
        ok_ = false;
        return std::nullopt;
    }
    if (length == 0) return std::nullopt;
    const auto n = static_cast<std::size_t>(length);
    const std::uint8_t* p = take(n);
    if (!p) return std::nullopt;
    const void* nul = std::memchr(p, 0, n);
    const std::size_t textLength = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : n;
    return std::string(reinterpret_cast<const char*>(p), textLength);
}

std::string ByteReader::string() { return optionalString().value_or(std::string()); }

int ByteReader::count(std::size_t minRecordBytes) {
    const std::int32_t n = i32();
    if (!ok_) return 0;
    if (n < 0 || (minRecordBytes > 0 && static_cast<std::size_t>(n) > remaining() / minRecordBytes)) {
        ok_ = false;
        return 0;
    }
    return n;
}

}  // namespace glimmor
