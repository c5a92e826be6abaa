#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace glimmor::testing_world {

// Hand-built file bytes, independent of the writers under test.
struct FileBytes {
    std::vector<std::uint8_t> b;

    FileBytes& u8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    FileBytes& i16(int v) {
        const auto u = static_cast<std::uint16_t>(v);
        return u8(u & 0xFF).u8(u >> 8);
    }
    FileBytes& i32(std::int64_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return u8(u & 0xFF).u8((u >> 8) & 0xFF).u8((u >> 16) & 0xFF).u8(u >> 24);
    }
    FileBytes& str(std::string_view s) {
        i32(static_cast<std::int64_t>(s.size()) + 1);
        for (char c : s) u8(static_cast<unsigned char>(c));
        return u8(0);
    }
    FileBytes& repeat(std::size_t n, std::initializer_list<int> pattern) {
        for (std::size_t i = 0; i < n; ++i)
            for (int v : pattern) u8(v);
        return *this;
    }
    FileBytes& append(const FileBytes& o) {
        b.insert(b.end(), o.b.begin(), o.b.end());
        return *this;
    }
};

// A board record with Empty tiles and no objects yet (the caller adds the object count).
inline FileBytes boardHeader(std::string_view name, int id, std::int64_t width, std::int64_t height) {
    FileBytes f;
    f.str(name).i32(id);
    f.i32(0).i32(0).i32(0).i32(255);  // lighting, re-enter, time limit, max shots
    f.i32(-1).i32(-1).i32(-1).i32(-1);
    f.i32(width).i32(height);
    if (width > 0 && height > 0 && width * height < 100000)
        f.repeat(static_cast<std::size_t>(width * height), {2, 32, 0});
    return f;
}

inline FileBytes placedObject(std::string_view name, int id, int x, int y) {
    FileBytes f;
    f.str(name).u8(30).u8(153).u8(6).i32(id);
    f.u8(3).u8(0).u8(x).u8(y).u8(0).u8(0).u8(0).u8(0).u8(0);
    f.i32(0);  // no code
    f.i32(0);  // no params
    return f;
}

// The sections after the boards, all empty, with the given start-up script.
inline FileBytes emptyTail(std::string_view code = "") {
    FileBytes f;
    f.i32(0).i32(0).str(code).u8(0).i32(0);
    return f;
}

}  // namespace glimmor::testing_world
