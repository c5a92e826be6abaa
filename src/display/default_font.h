#pragma once

#include "core/charset.h"

namespace glimmor {

// The built-in interface font: VGA 8 x 14, code page 437.
extern const Charset kDefaultFont;

}  // namespace glimmor
