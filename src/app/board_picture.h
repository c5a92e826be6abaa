#pragma once

#include <string_view>

#include "core/charset.h"
#include "display/glyphs.h"

namespace glimmor {

class Board;
class World;

// The board a command line names: a number that is the id of a board of the world,
// else the board of that exact name with the lowest id. Null when there is none.
const Board* findBoardByIdOrName(const World& world, std::string_view idOrName);

// The glyphs the board views draw with: the world's own charset, or the default font
// when the world has none.
const Charset& worldGlyphs(const World& world);

// The whole board as the board editor draws its tiles, one 8 x 14 cell a tile: the
// object's glyph and colour where one stands, else the terrain's, in colour numbers.
IndexedBitmap drawBoardPicture(const Board& board, const Charset& glyphs);

}  // namespace glimmor
