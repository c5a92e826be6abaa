#include <cstdint>
#include <memory>

#include "editors/boards/board_editor.h"
#include "editors/boards/board_view.h"
#include "editors/boards/library_list.h"
#include "ui/dialogs/dialog.h"
#include "world/board.h"
#include "world/object_type.h"
#include "world/world.h"

namespace glimmor {
namespace {

// White on blue takes the chosen colour whatever keepColours says.
void recolour(Tile& tile, const ChosenColours& colours) {
    std::uint8_t& colour = tile.object ? tile.object->colour : tile.colour;
    if (!colours.keepColours || colour == LibraryList::kPaintedInChosen) colour = colours.chosen();
}

// Paints the tile with the brush and recolours it; a board already holding the most
// objects takes no new one, and then the tile keeps its colours too.
void placeAndRecolour(Board& board, const ObjectType& brush, Tile& tile, int x, int y,
                      const ChosenColours& colours) {
    if (brush.members.at(0) && !tile.object && board.objectCount() >= kMaxBoardObjects) return;
    board.placeBrush(brush, tile, x, y, true);
    recolour(tile, colours);
}

}  // namespace

void BoardEditor::openLibrarySelect(int library) {
    auto dialog = std::make_unique<Dialog>("Library Select");
    Dialog* shown = dialog.get();
    LibraryList* list =
        dialog->addItem(std::make_unique<LibraryList>(library, session_.colours().chosen(), world()));
    dialog->addHint(" ESC ", "Cancel");
    dialog->addHint(" a..z/0..9 ", "Select Item");
    dialog->addHint(" UP/DOWN ", "Next/Prev Page");
    dialog->addHint(" LEFT/RIGHT ", "Next/Prev Library");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    librarySelect_.open(std::move(dialog));
    shown->setFocus(list);
}

void BoardEditor::placeLibraryType(const ObjectType& type) {
    Board* board = session_.board();
    if (!board) return;
    const BoardCursor at = session_.cursor();
    const GameObject* first = type.members.at(0);
    if (first && first->hasCode()) {
        // The members placed together share one group, taken from the first one placed,
        // so the game moves them as one thing; a lone member gets none.
        bool anyPlaced = false;
        std::uint8_t group = 0;
        const int count = type.members.count();
        for (int i = 0; i < count; ++i) {
            const GameObject& member = *type.members.at(i);
            const int tileX = at.x + member.dx;
            const int tileY = at.y + member.dy;
            Tile* target = board->tileAt(tileX, tileY);
            if (!target) continue;
            ObjectType temp;
            GameObject* copy = temp.members.append(GameObject::copy(member, false));
            if (!anyPlaced) {
                const int g = i + 1 < count ? copy->id : -2;
                group = g > 0 ? static_cast<std::uint8_t>(g % 256) : 0;
                anyPlaced = true;
            }
            copy->group = group;
            copy->kind = kindByte(BuiltinKind::PlacedCustom);
            copy->code.reset();
            placeAndRecolour(*board, temp, *target, tileX, tileY, session_.colours());
        }
    } else if (Tile* target = board->tileAt(at.x, at.y)) {
        placeAndRecolour(*board, type, *target, at.x, at.y, session_.colours());
    }
    session_.edited();
    view_->post(MessageType::Redraw);
}

}  // namespace glimmor
