#pragma once

#include <cstdint>
#include <vector>

#include "display/glyphs.h"

namespace glimmor {

// The bitmap as an indexed PNG of 4 bits a pixel with the 16-colour palette. Empty when
// libpng refuses it (a bitmap without pixels, or pixels outside 0..15).
std::vector<std::uint8_t> encodeIndexedPng(const IndexedBitmap& bitmap);

}  // namespace glimmor
