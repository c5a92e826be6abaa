/*
 * Fills a caller's world with fixed content: the default world first, then edits to board 0, two
 * more boards, two custom types, commands, world code, character data and two tracks. Objects come
 * into being by placing brushes on tiles and are then reached through the tile, so a placement
 * must come before the edits to its object. Each new board, type and track is finished before it
 * is moved into the world, because the local pointer is empty afterwards.
 */
#pragma once

// A world that uses every part of the file format, for the round-trip tests, the
// damaged-file tests and the fuzz seeds.

#include <memory>
#include <string>

#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor::testing_world {

// The type names must be ones that findType knows once buildDefaultWorld has run, since each
// result is dereferenced at once.
inline void fillRichWorld(World& world) {
    buildDefaultWorld(world);
    Board& title = *world.boards.at(0);
    title.exitEast = 7;
    title.placeBrush(*world.findType("Solid"), *title.tileAt(0, 0), 0, 0, false);
    title.placeBrush(*world.findType("Bear"), *title.tileAt(4, 3), 4, 3, true);
    title.placeBrush(*world.findType("Player"), *title.tileAt(10, 10), 10, 10, false);
    GameObject* scripted = title.tileAt(4, 3)->object;
    scripted->code = "@bear\n#end\n";
    scripted->name = "Growler";
    scripted->group = 9;
    scripted->pushType = 6;
    scripted->params.set("Extra", -3);

    auto tiny = std::make_unique<Board>();
    tiny->name = "Tiny";
    tiny->setSize(12, 5);
    tiny->lighting = 2;
    tiny->reenterWhenZapped = 1;
    tiny->timeLimit = 300;
    tiny->maxShots = 10;
    tiny->exitNorth = 1;
    tiny->exitSouth = 2;
    tiny->exitWest = 3;
    // Column 11, row 4 is the last tile of a 12 by 5 board, counting from 0.
    tiny->placeBrush(*world.findType("Water"), *tiny->tileAt(11, 4), 11, 4, false);
    tiny->placeBrush(*world.findType("Passage"), *tiny->tileAt(2, 2), 2, 2, false);
    tiny->tileAt(2, 2)->object->code = "";
    world.addBoard(std::move(tiny), World::kAtEnd);

    auto tall = std::make_unique<Board>();
    tall->name = "Side";
    tall->setSize(20, 25);
    tall->placeBrush(*world.findType("Tiger"), *tall->tileAt(19, 24), 19, 24, true);
    world.addBoard(std::move(tall), World::kAtEnd);

    auto mine = std::make_unique<ObjectType>("Mine", 0, 0, 0);
    // The members differ in every numeric field: for i = 0, 1, 2 the third argument is 65, 66, 67,
    // dx is -1, 0, 1 and dy is 0, -1, -2. Only the middle one gets code.
    for (int i = 0; i < 3; ++i) {
        auto member = std::make_unique<GameObject>("Mine", kindByte(BuiltinKind::PlacedCustom),
                                                   static_cast<std::uint8_t>(65 + i), 0x2E);
        member->dx = static_cast<std::int8_t>(i - 1);
        member->dy = static_cast<std::int8_t>(-i);
        member->pushType = static_cast<std::uint8_t>(i);
        if (i == 1) member->code = "#end\n";
        member->params.set("Power", 10 * i);
        member->params.set("Range", i);
        mine->members.append(std::move(member));
    }
    world.addCustomType(std::move(mine));
    auto blank = std::make_unique<ObjectType>("Blank", 0, 0, 0);
    blank->members.append(std::make_unique<GameObject>());
    world.addCustomType(std::move(blank));

    world.commands.add(std::make_unique<Command>("walk", "/n\n/s\n"));
    world.commands.add(std::make_unique<Command>("Idle", ""));
    world.code = "'start\n#end\n";

    // Sets one byte in each group of 14, at a place that moves with g: g = 15 writes index 211, g
    // = 255 writes 3573. The "| 1" keeps each written byte nonzero.
    for (int g = 0; g < 256; ++g)
        world.charset[static_cast<std::size_t>(g * 14 + g % 14)] = static_cast<std::uint8_t>(g | 1);

    auto song = std::make_unique<Track>();
    song->name = "Theme";
    song->measures.at(0)->cell(0, 0) = {4, -300};
    song->measures.at(0)->cell(1, 3) = {5, 0};
    song->measures.at(0)->cell(3, 15) = {2, 1200};
    auto second = std::make_unique<Measure>();
    second->cell(2, 8) = {1, 60};
    song->measures.append(std::move(second));
    world.tracks.add(std::move(song));
    auto quiet = std::make_unique<Track>();
    quiet->name = "Quiet";
    world.tracks.add(std::move(quiet));
}

}  // namespace glimmor::testing_world
