/*
 * Finds a board of a loaded world from a command line argument and paints its tiles into an
 * indexed bitmap in memory, without a display.
 */
#include "app/board_picture.h"

#include <charconv>

#include "display/default_font.h"
#include "display/display_device.h"
#include "world/board.h"
#include "world/tile.h"
#include "world/world.h"

namespace glimmor {

namespace {

// The charset slot the board view draws tiles from; only the glyphs given count here.
constexpr std::uint8_t kWorldSlot = 1;

}  // namespace

const Board* findBoardByIdOrName(const World& world, std::string_view idOrName) {
    unsigned id = 0;
    const char* end = idOrName.data() + idOrName.size();
    const auto [stop, error] = std::from_chars(idOrName.data(), end, id);
    // The whole argument must be digits, so "12th" is looked up as a name. The limit keeps 65536
    // from wrapping to board 0 in the cast; an id that no board has falls through to the names.
    if (error == std::errc() && stop == end && id <= 0xffff)
        if (const Board* board = world.boardById(static_cast<std::uint16_t>(id))) return board;
    const Board* found = nullptr;
    for (const Board& board : world.boards)
        if (board.name == idOrName && (!found || board.id < found->id)) found = &board;
    return found;
}

// The reference may point into world, which must then outlive it.
const Charset& worldGlyphs(const World& world) {
    return hasOwnCharset(world) ? world.charset : kDefaultFont;
}

IndexedBitmap drawBoardPicture(const Board& board, const Charset& glyphs) {
    IndexedBitmap picture;
    picture.resize(board.width() * kCellPixelWidth, board.height() * kCellPixelHeight);
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            const Appearance look = tileAppearance(*board.tileAt(x, y));
            drawGlyph(picture, glyphs, x, y, Cell{look.glyph, look.colour, kWorldSlot});
        }
    }
    return picture;
}

}  // namespace glimmor
