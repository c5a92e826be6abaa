#pragma once

#include <memory>
#include <string>

#include "world/board.h"
#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor::bench {

// The largest world the editor makes: 32 boards of 240 x 100 with 1500 objects each,
// every object with a short script and three params.
inline void fillLargeWorld(World& world) {
    buildDefaultWorld(world);
    const ObjectType& tiger = *world.findType("Tiger");
    const ObjectType& solid = *world.findType("Solid");
    for (int b = 0; b < 32; ++b) {
        Board* board = b == 0 ? world.boards.at(0) : world.addBoard(std::make_unique<Board>(), World::kAtEnd);
        board->name = "Board " + std::to_string(b);
        board->setSize(240, 100);
        for (int x = 0; x < 240; x += 3) board->placeBrush(solid, *board->tileAt(x, 99), x, 99, false);
        for (int i = 0; i < kMaxBoardObjects; ++i) {
            const int x = i % 240;
            const int y = i / 240;
            board->placeBrush(tiger, *board->tileAt(x, y), x, y, true);
            board->tileAt(x, y)->object->code = "@tiger\n/n\n#end\n";
        }
    }
}

}  // namespace glimmor::bench
