#include "app/png_writer.h"

#include <png.h>

#include <algorithm>
#include <array>

#include "display/palette.h"

namespace glimmor {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng's own handlers print to the standard error; the caller gives the one reason.
[[noreturn]] void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

class PngWrite {
public:
    PngWrite() : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignoreWarning)) {
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~PngWrite() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
    PngWrite(const PngWrite&) = delete;
    PngWrite& operator=(const PngWrite&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// An error inside libpng comes back here by longjmp: this frame holds nothing that
// needs destroying, and nothing written after setjmp is read after the jump.
bool writeRows(png_structp png, png_infop info, const IndexedBitmap& bitmap, const png_color* palette,
               std::vector<std::uint8_t>* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width), static_cast<png_uint_32>(bitmap.height),
                 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, static_cast<int>(kPalette.size()));
    png_write_info(png, info);
    // Rows are given one colour number a byte; libpng packs two into each byte.
    png_set_packing(png);
    for (int y = 0; y < bitmap.height; ++y)
        png_write_row(
            png, bitmap.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeIndexedPng(const IndexedBitmap& bitmap) {
    std::vector<std::uint8_t> out;
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        std::any_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                    [](std::uint8_t p) { return p >= kPalette.size(); }))
        return out;
    std::array<png_color, kPalette.size()> palette{};
    std::transform(kPalette.begin(), kPalette.end(), palette.begin(), [](Rgb c) {
        return png_color{c.r, c.g, c.b};
    });
    const PngWrite write;
    if (!write.png() || !write.info() || !writeRows(write.png(), write.info(), bitmap, palette.data(), &out))
        out.clear();
    return out;
}

}  // namespace glimmor
