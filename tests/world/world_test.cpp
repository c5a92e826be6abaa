/*
 * Checks the world model, from the built-in types to boards, tiles, objects, commands, tracks and
 * object params. A fixture builds a fresh default world before each test that uses it; the
 * painting tests then place library brushes and read back the tile, the object list and the id
 * table, which have to agree. Names follow one rule wherever they are tried: letter case is
 * ignored, and a taken name is refused or, for params, has its value replaced. The params tests
 * need no world and compare with a second route to the same result, such as a NameTable's order or
 * setting entries one by one.
 */
#include "world/world.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "world/builtin_kinds.h"
#include "world/ids.h"

namespace glimmor {
namespace {

// GoogleTest makes a new fixture object for each test, so painting, resizing or removing boards in
// one test leaves nothing behind in the next world.
class DefaultWorld : public ::testing::Test {
protected:
    void SetUp() override { buildDefaultWorld(world); }

    // Looks up index 0 on each call. A test that moves another board to the front gets that board
    // from here afterwards, not the title board.
    Board& board() { return *world.boards.at(0); }
    // Dereferences the lookup result, so the name has to exist in the world. Tests of unknown
    // names call world.findType directly and compare with nullptr.
    ObjectType& type(std::string_view name) { return *world.findType(name); }
    // Takes the same route as a brush stroke: find the type, find the tile, place the brush. The
    // position must lie on the board, because tileAt gives nullptr outside it and the result is
    // dereferenced here.
    void paint(std::string_view brushName, int x, int y, bool halve = false) {
        board().placeBrush(type(brushName), *board().tileAt(x, y), x, y, halve);
    }

    World world;
};

// The count of boards is asserted rather than expected, since board() in the following lines needs
// an entry at index 0.
TEST_F(DefaultWorld, HoldsTheTitleBoardAndTheLibrary) {
    ASSERT_EQ(world.boards.count(), 1);
    EXPECT_EQ(board().id, 1);
    EXPECT_EQ(board().name, "Title Screen");
    EXPECT_EQ(board().width(), 60);
    EXPECT_EQ(board().height(), 25);
    EXPECT_EQ(board().objectCount(), 0);
    for (const Tile& t : board().tiles()) {
        EXPECT_EQ(t.kind, 2);
        EXPECT_EQ(t.glyph, 32);
        EXPECT_EQ(t.colour, 0);
        EXPECT_EQ(t.object, nullptr);
    }
    EXPECT_EQ(world.boardById(1), &board());
    EXPECT_EQ(world.code, "'This code is called before the title screen is run\n");
    EXPECT_FALSE(hasOwnCharset(world));
    EXPECT_EQ(world.customTypes.count(), 0);
    EXPECT_EQ(world.commands.count(), 0);
    EXPECT_EQ(world.tracks.count(), 0);
    // The name index and the ordered list are counted separately, so a type entered in just one of
    // the two is noticed.
    EXPECT_EQ(world.builtinTypes.names().size(), 43u);
    EXPECT_EQ(world.builtinTypes.count(), 43);
    // Library order: the terrains, then the object kinds without 17.
    EXPECT_EQ(world.builtinTypes.at(0)->name, "BoardEdge");
    // Index 10 is the last terrain and index 11 the first object kind. The 43 types are thus 11
    // terrains and 32 object kinds, the last of them at index 42.
    EXPECT_EQ(world.builtinTypes.at(10)->name, "Line");
    EXPECT_EQ(world.builtinTypes.at(11)->name, "Object");
    EXPECT_EQ(world.builtinTypes.at(15)->name, "Star");
    EXPECT_EQ(world.builtinTypes.at(42)->name, "Portal");
}

// The id counter is read through a free function that takes no world, so its value depends on what
// ran before. The test therefore compares with the value it has just peeked instead of a fixed
// number.
TEST_F(DefaultWorld, NextBoardTakesTheCounter) {
    const std::uint16_t next = peekBoardId();
    Board later;
    EXPECT_EQ(later.id, next);
    // Peeking does not advance the counter, but constructing a Board does. The cast keeps the sum
    // in 16 bits: after 65535 the expected value is 0, where plain int arithmetic would give
    // 65536.
    EXPECT_EQ(peekBoardId(), static_cast<std::uint16_t>(next + 1));
    EXPECT_NE(later.id, 1);
}

TEST_F(DefaultWorld, BuiltinLookupsIgnoreCase) {
    const ObjectType* portal = world.findType("Portal");
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->kind, 2);
    EXPECT_EQ(portal->glyph, 32);
    // An object type keeps two sets of values: its own kind and glyph, here 2 and 32, and those of
    // its single member, here 45 and 21. The member is the prototype for placed objects.
    ASSERT_EQ(portal->members.count(), 1);
    EXPECT_EQ(portal->firstMember()->kind, 45);
    EXPECT_EQ(portal->firstMember()->glyph, 21);
    EXPECT_TRUE(portal->firstMember()->params.empty());

    const ObjectType* water = world.findType("WATER");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->kind, 6);
    EXPECT_EQ(water->glyph, 94);
    EXPECT_EQ(water->colour, 0x9F);
    // A terrain type has no member, and its own kind, glyph and colour are what a brush writes to
    // the tile. Having a member or not is what tells the two sorts of type apart.
    EXPECT_TRUE(water->members.empty());

    const ObjectType* bear = world.findType("bear");
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->name, "Bear");
    // Param names ignore case as well, so the lowercase spelling finds the value. The 8 here is
    // the starting value for the halving test further down.
    EXPECT_EQ(bear->firstMember()->params.value("sensitivity"), 8);
    EXPECT_EQ(world.findType("Nothing"), nullptr);
}

TEST(BuiltinKinds, OnlyObjectKindsHaveEntries) {
    // Tries values below and above the object kinds, the gap at 17, and numbers such as -1 that do
    // not fit a kind byte. The kind is streamed so that a failure tells which value of the loop it
    // was.
    for (int kind : {0, 1, 11, 12, 17, 46, 255, -1}) EXPECT_EQ(builtinObjectKind(kind), nullptr) << kind;
    auto tiger = builtinObjectKind(37);
    ASSERT_NE(tiger, nullptr);
    EXPECT_EQ(tiger->name, "Tiger");
    const GameObject& proto = *tiger->firstMember();
    EXPECT_EQ(proto.name, "Tiger");
    EXPECT_EQ(proto.colour, 0x0B);
    EXPECT_EQ(proto.params.count(), 3);
    EXPECT_EQ(proto.params.value("FiringType"), 0);
    EXPECT_TRUE(isBuiltinTypeName("sliderns"));
    EXPECT_FALSE(isBuiltinTypeName("PlayerBullet"));
}

// Directions run from 0 to 3 as up, down, right, left, which the arrow glyphs 30, 31, 16 and 17 of
// code page 437 show. A direction outside that range, or a kind whose glyph does not depend on
// direction, gives -1.
TEST(BuiltinKinds, PushersAndTransportersShowTheirDirection) {
    struct Case {
        BuiltinKind kind;
        int direction;
        int glyph;
    };
    const Case cases[] = {
        {BuiltinKind::Pusher, 0, 30},       {BuiltinKind::Pusher, 1, 31},
        {BuiltinKind::Pusher, 2, 16},       {BuiltinKind::Pusher, 3, 17},
        {BuiltinKind::Transporter, 0, '^'}, {BuiltinKind::Transporter, 1, 'v'},
        {BuiltinKind::Transporter, 2, ')'}, {BuiltinKind::Transporter, 3, '('},
        {BuiltinKind::Pusher, 4, -1},       {BuiltinKind::Transporter, -1, -1},
        {BuiltinKind::Duplicator, 0, -1},   {BuiltinKind::Object, 2, -1},
    };
    // The kind is printed through int because a byte type would otherwise be streamed as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(directionGlyph(kindByte(c.kind), c.direction), c.glyph)
            << int(kindByte(c.kind)) << " " << c.direction;
}

TEST_F(DefaultWorld, CustomTypesAreRefusedUnderTakenNames) {
    // Built-in and custom types share one set of names: this is refused because of the library's
    // Bear, although no custom type exists yet.
    EXPECT_EQ(world.addCustomType(std::make_unique<ObjectType>("BEAR", 0, 0, 0)), nullptr);
    ObjectType* mine = world.addCustomType(std::make_unique<ObjectType>("Mine", 0, 0, 0));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(world.addCustomType(std::make_unique<ObjectType>("mine", 0, 0, 0)), nullptr);
    EXPECT_EQ(world.addCustomType(nullptr), nullptr);
    EXPECT_EQ(world.customTypes.count(), 1);
    EXPECT_EQ(world.findType("MINE"), mine);
    // A refused rename has to leave the type under its old name. The accepted one after it must
    // free that name, so "mine" is no longer found and "trap" leads to the same object.
    EXPECT_FALSE(world.renameCustomType(mine, "Lion"));
    EXPECT_TRUE(world.renameCustomType(mine, "Trap"));
    EXPECT_EQ(world.findType("mine"), nullptr);
    EXPECT_EQ(world.findType("trap"), mine);
    world.customTypes.remove("TRAP");
    EXPECT_EQ(world.customTypes.count(), 0);
    // Checks the name index apart from the list, because a name left behind there would keep the
    // removed type's name taken.
    EXPECT_EQ(world.customTypes.names().size(), 0u);
}

TEST_F(DefaultWorld, BoardsAreKeptByIdAndOrder) {
    auto duplicate = std::make_unique<Board>();
    duplicate->id = 1;
    // The refusal rests on the id alone, as the title board already has 1. The position 0 asked
    // for must not shift the existing board either.
    EXPECT_EQ(world.addBoard(std::move(duplicate), 0), nullptr);
    EXPECT_EQ(world.boards.count(), 1);

    // An index past the end is clamped, so this board lands at 1. The next one is inserted at 1
    // and pushes it to 2, giving the order title, b, a.
    Board* a = world.addBoard(std::make_unique<Board>(), 99);
    Board* b = world.addBoard(std::make_unique<Board>(), 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(world.boards.at(1), b);
    EXPECT_EQ(world.boards.at(2), a);
    world.moveBoard(a, 0);
    EXPECT_EQ(world.boards.at(0), a);
    // Moving clamps in the same way. From the order a, title, b the move to 50 gives title, b, a,
    // so index 2 holds a again.
    world.moveBoard(a, 50);
    EXPECT_EQ(world.boards.at(2), a);
    world.removeBoardById(b->id);
    EXPECT_EQ(world.boards.count(), 2);
    // Removal has to clear both the ordered list and the id map. An entry left in the map would
    // still lead to a board that is no longer in the world.
    EXPECT_EQ(world.boardsById.size(), 2u);
    // An id that no board has is ignored and changes nothing.
    world.removeBoardById(4000);
    EXPECT_EQ(world.boards.count(), 2);
}

TEST_F(DefaultWorld, CommandsAndTracksAreNamedUniquely) {
    Command* c = world.commands.add(std::make_unique<Command>("walk", "#end\n"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(world.commands.add(std::make_unique<Command>("WALK", "")), nullptr);
    EXPECT_EQ(world.commands.find("Walk"), c);
    // A default Command makes up a name from "command" and a number from 0 to 255. The prefix has
    // 7 letters, so substr(7) leaves just the digits for stoi.
    Command random;
    EXPECT_EQ(random.name.rfind("command", 0), 0u);
    const int number = std::stoi(random.name.substr(7));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 255);
    EXPECT_TRUE(random.code.empty());

    Track* t = world.tracks.add(std::make_unique<Track>());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "TheSong");
    EXPECT_EQ(t->measures.count(), 1);
    t->measures.append(std::make_unique<Measure>());
    // Cells are stored voice by voice with 16 to a voice, so voice 3, column 15 is index 3 * 16 +
    // 15 = 63, the last cell of the measure.
    t->measures.at(0)->cell(3, 15) = {4, 7};
    EXPECT_EQ(t->measures.at(0)->cells[63], (TrackCell{4, 7}));
    // Clearing keeps the track usable: one blank measure remains and the name stays. The second
    // measure and the cell written above have to be gone.
    t->clear();
    EXPECT_EQ(t->measures.count(), 1);
    EXPECT_EQ(*t->measures.at(0), Measure{});
    EXPECT_EQ(t->name, "TheSong");
    EXPECT_TRUE(world.tracks.rename(t, "Tune"));
    world.tracks.remove("tune");
    EXPECT_TRUE(world.tracks.empty());
}

// Guards the memory accounting. Growing to 240 by 100 makes 24000 tiles, and after shrinking to
// one tile the room they took must no longer show in the overhead.
TEST_F(DefaultWorld, ABoardMadeSmallerGivesBackItsRoom) {
    EXPECT_LE(board().overheadBytes(), 1024u);
    board().setSize(240, 100);
    board().setSize(1, 1);
    EXPECT_EQ(board().tiles().size(), 1u);
    EXPECT_LE(board().overheadBytes(), 1024u);
    // The text is far longer than a string keeps inside itself, so it lies on the heap and has to
    // be counted there.
    board().name = std::string(2000, 'n');
    EXPECT_GT(board().overheadBytes(), 2000u) << "the name's text counts";
}

TEST_F(DefaultWorld, ObjectsCopyWithHalvedParams) {
    GameObject source("Thing", 30, 153, 6);
    source.params.set("Sensitivity", 8);
    // An odd negative value tells a shift from a division: -7 shifted right by one is -4, while -7
    // / 2 would be -3.
    source.params.set("Negative", -7);
    source.group = 4;
    source.dx = -2;
    source.dy = 3;
    source.pushType = 5;
    source.x = 9;
    source.y = 8;
    // An empty script differs from having none. The copy has to keep the optional filled with "",
    // and only after the reset further down does hasCode turn false.
    source.code = "";
    auto half = GameObject::copy(source, true);
    EXPECT_NE(half->id, source.id);
    EXPECT_EQ(half->name, "Thing");
    EXPECT_EQ(half->params.value("Sensitivity"), 4);
    EXPECT_EQ(half->params.value("Negative"), -4);  // arithmetic shift
    EXPECT_EQ(half->group, 4);
    EXPECT_EQ(half->dx, -2);
    EXPECT_EQ(half->dy, 3);
    EXPECT_EQ(half->pushType, 5);
    // The position is not copied, since a copy belongs to no tile until it is placed. The id is
    // new too, while group, step and push type carry over.
    EXPECT_EQ(half->x, 0);
    EXPECT_EQ(half->y, 0);
    EXPECT_EQ(half->reservedC, 3);
    ASSERT_TRUE(half->code.has_value());
    EXPECT_EQ(*half->code, "");
    auto whole = GameObject::copy(source, false);
    EXPECT_EQ(whole->params.value("Sensitivity"), 8);
    source.code.reset();
    EXPECT_FALSE(GameObject::copy(source, false)->hasCode());
}

TEST_F(DefaultWorld, LibraryBearIsHalvedAndPickedUpAsIs) {
    paint("Bear", 3, 4, true);
    const Tile& tile = *board().tileAt(3, 4);
    ASSERT_NE(tile.object, nullptr);
    EXPECT_EQ(tile.object->params.value("Sensitivity"), 4);
    EXPECT_EQ(tile.object->x, 3);
    EXPECT_EQ(tile.object->y, 4);
    EXPECT_EQ(board().objectById(tile.object->id), tile.object);
    EXPECT_EQ(tile.kind, 2);  // the terrain under the object stays

    ObjectType brush;
    brush.takeFromTile(tile);
    ASSERT_EQ(brush.members.count(), 1);
    // The brush taken from the tile holds the halved 4 and is placed without halving. The result
    // must be 4 again, neither 2 from a second halving nor the library's 8.
    board().placeBrush(brush, *board().tileAt(5, 5), 5, 5, false);
    EXPECT_EQ(board().tileAt(5, 5)->object->params.value("Sensitivity"), 4);
    EXPECT_TRUE(brushMatchesTile(brush, *board().tileAt(5, 5)));
    EXPECT_TRUE(tilesLookAlike(*board().tileAt(3, 4), *board().tileAt(5, 5)));
    EXPECT_FALSE(tilesLookAlike(*board().tileAt(0, 0), *board().tileAt(5, 5)));
    // A tile with an object shows the object's glyph and colour, although its own kind, glyph and
    // colour stay stored underneath. The bare tile shows its own.
    EXPECT_EQ(tileAppearance(tile), (Appearance{153, 0x06}));
    EXPECT_EQ(tileAppearance(*board().tileAt(0, 0)), (Appearance{32, 0}));

    ObjectType copy;
    copy.copyFrom(brush);
    EXPECT_EQ(copy.firstMember()->params.value("Sensitivity"), 4);
    // The copy owns a member of its own, so resetting it below cannot touch the brush it came
    // from.
    EXPECT_NE(copy.firstMember(), brush.firstMember());
    // The reset gives kind 2 and glyph 32, the values of an untouched tile. This is not the state
    // of a newly constructed ObjectType, whose kind and glyph are both 0.
    copy.resetToEmpty();
    EXPECT_TRUE(copy.members.empty());
    EXPECT_EQ(copy.kind, 2);
    EXPECT_EQ(copy.glyph, 32);
    EXPECT_TRUE(brushMatchesTile(copy, *board().tileAt(0, 0)));
}

TEST_F(DefaultWorld, TheSinglePlayerMoves) {
    paint("Player", 1, 1);
    // A second Player stroke moves the existing player instead of adding another, so the count
    // stays at 1 and the old tile is emptied.
    paint("Player", 7, 2);
    ASSERT_EQ(board().objectCount(), 1);
    EXPECT_EQ(board().tileAt(1, 1)->object, nullptr);
    GameObject* player = board().tileAt(7, 2)->object;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->x, 7);
    // Painting the player where it already stands must keep the same object. Deleting whatever
    // occupies the target tile before checking for this would delete the player itself.
    paint("Player", 7, 2);
    EXPECT_EQ(board().tileAt(7, 2)->object, player);
    EXPECT_EQ(board().objectCount(), 1);
}

TEST_F(DefaultWorld, PlayerMovedOntoAnObjectDeletesIt) {
    paint("Player", 1, 1);
    paint("Gem", 4, 4);
    // The id is saved first because the stroke deletes the gem. Afterwards only the number can be
    // used to ask for it.
    const std::int32_t gemId = board().tileAt(4, 4)->object->id;
    paint("Player", 4, 4);
    EXPECT_EQ(board().objectCount(), 1);
    EXPECT_EQ(board().objectById(gemId), nullptr);
    EXPECT_EQ(board().tileAt(4, 4)->object->kind, 15);
    EXPECT_EQ(board().tileAt(1, 1)->object, nullptr);
}

TEST_F(DefaultWorld, TerrainOverAnObjectDeletesIt) {
    paint("Gem", 2, 2);
    const std::int32_t gemId = board().tileAt(2, 2)->object->id;
    paint("Water", 2, 2);
    const Tile& tile = *board().tileAt(2, 2);
    EXPECT_EQ(tile.object, nullptr);
    EXPECT_EQ(tile.kind, 6);
    EXPECT_EQ(tile.glyph, 94);
    EXPECT_EQ(board().objectCount(), 0);
    EXPECT_EQ(board().objectById(gemId), nullptr);

    // A default ObjectType has no member, so it is placed as terrain: it deletes the object and
    // writes its own kind 0 and glyph 0.
    ObjectType eraser;
    paint("Gem", 2, 2);
    board().placeBrush(eraser, *board().tileAt(2, 2), 2, 2, false);
    EXPECT_EQ(board().tileAt(2, 2)->kind, 0);
    EXPECT_EQ(board().tileAt(2, 2)->glyph, 0);
    EXPECT_EQ(board().objectCount(), 0);
}

TEST_F(DefaultWorld, ABoardHoldsAtMost1500Objects) {
    // The extra row is needed to go past the limit: 1500 objects fill rows 0 to 24 exactly, the
    // last at (59, 24), and row 25 stays free.
    board().setSize(60, 26);
    for (int i = 0; i < kMaxBoardObjects; ++i) paint("Gem", i % 60, i / 60);
    ASSERT_EQ(board().objectCount(), 1500);
    paint("Gem", 0, 25);
    EXPECT_EQ(board().tileAt(0, 25)->object, nullptr);
    EXPECT_EQ(board().objectCount(), 1500);
    // At the limit a stroke on an occupied tile still works, since the new object replaces the old
    // one and the count stays at 1500.
    paint("Bear", 10, 10);
    EXPECT_EQ(board().tileAt(10, 10)->object->kind, 30);
    EXPECT_EQ(board().objectCount(), 1500);
    paint("Solid", 1, 25);  // terrain is always allowed
    EXPECT_EQ(board().tileAt(1, 25)->kind, 3);
}

TEST_F(DefaultWorld, SetSizeStartsAfresh) {
    paint("Gem", 1, 1);
    paint("Solid", 2, 2);
    board().setSize(12, 5);
    EXPECT_EQ(board().width(), 12);
    EXPECT_EQ(board().height(), 5);
    EXPECT_EQ(board().tiles().size(), 60u);
    EXPECT_EQ(board().objectCount(), 0);
    // The id table must be emptied together with the object list, or lookups would return objects
    // that no longer exist.
    EXPECT_EQ(board().objectsById().size(), 0u);
    for (const Tile& t : board().tiles()) EXPECT_EQ(t.kind, 2);
    // Width and height are themselves out of range: on a board of 12 by 5 the last tile is (11,
    // 4).
    EXPECT_EQ(board().tileAt(12, 0), nullptr);
    EXPECT_EQ(board().tileAt(0, 5), nullptr);
    EXPECT_EQ(board().tileAt(-1, 0), nullptr);
    EXPECT_NE(board().tileAt(11, 4), nullptr);
}

// Terrain from stored bytes, three a tile: all of them, and too few (the rest are Empty).
TEST_F(DefaultWorld, SetTerrainMakesTilesFromStoredBytes) {
    // Puts an object on the board so that the count of 0 below shows that setTerrain removes
    // objects as well as tiles.
    paint("Tiger", 1, 1);
    ASSERT_EQ(board().objectCount(), 1);
    const std::vector<std::uint8_t> bytes = {21, 178, 0x0F, 22, 219, 0x1E, 4,  65, 0x70,
                                             30, 1,   2,    31, 3,   4,    32, 5,  6};
    // Seven bytes make two whole tiles and one byte of a third. Tile 2 would need byte 8, so it
    // becomes a default Tile and the stray byte is not used.
    for (const std::size_t given : {bytes.size(), std::size_t{7}}) {
        board().setTerrain(3, 2, std::span(bytes.data(), given));
        ASSERT_EQ(board().tiles().size(), 6u);
        EXPECT_EQ(board().objectCount(), 0);
        for (std::size_t i = 0; i < 6; ++i) {
            const Tile& t = board().tiles()[i];
            const Tile expected =
                3 * i + 2 < given ? Tile{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2], nullptr} : Tile{};
            EXPECT_EQ(std::tie(t.kind, t.glyph, t.colour, t.object),
                      std::tie(expected.kind, expected.glyph, expected.colour, expected.object))
                << given << " bytes, tile " << i;
        }
    }
}

// Ids in any order, repeated after higher ones, and again after the board was cleared:
// the first object of each id keeps the entry.
TEST_F(DefaultWorld, TheFirstObjectOfEachIdIsFoundInAnyOrder) {
    // The id is set before the object is handed over, because addObject enters it in the id table
    // under the id it has at that moment.
    const auto add = [&](std::int32_t id) {
        auto object = std::make_unique<GameObject>();
        object->id = id;
        return board().addObject(std::move(object));
    };
    std::vector<GameObject*> added;
    for (const std::int32_t id : {5, 9, 5, 3, 9, 12, -4, 3, -4, 0, 0}) added.push_back(add(id));
    EXPECT_EQ(board().objectsById().size(), 6u);
    // These are the places in the list above where an id first occurs: 5, 9, 3, 12, -4 and 0. That
    // makes six table entries for eleven objects.
    for (const std::size_t first : {0u, 1u, 3u, 5u, 6u, 9u})
        EXPECT_EQ(board().objectById(added[first]->id), added[first]);
    board().removeObject(added[5]);
    EXPECT_EQ(board().objectById(12), nullptr);
    GameObject* back = add(12);
    EXPECT_EQ(board().objectById(12), back) << "an id removed comes back";
    board().removeObject(added[0]);
    EXPECT_EQ(board().objectById(5), added[2]) << "the next of the id takes over";
    // After this the pointers in added are no longer used; the ids start over, and 3 belongs to
    // the first object added from here on.
    board().clearObjects();
    GameObject* again = add(3);
    EXPECT_EQ(board().objectById(3), again);
    add(3);
    EXPECT_EQ(board().objectById(3), again);
    EXPECT_EQ(board().objectsById().size(), 1u);
}

TEST_F(DefaultWorld, ObjectsOfOneIdShareTheTableSafely) {
    auto first = std::make_unique<GameObject>();
    auto second = std::make_unique<GameObject>();
    second->id = first->id;
    // A different x puts the two objects on different tiles, (0, 0) and (5, 0), so each removal
    // can be seen to clear its own tile.
    second->x = 5;
    GameObject* a = board().addObject(std::move(first));
    GameObject* b = board().addObject(std::move(second));
    board().attachToTile(*a);
    board().attachToTile(*b);
    EXPECT_EQ(board().objectById(a->id), a);
    board().removeObject(a);
    EXPECT_EQ(board().objectById(b->id), b);
    EXPECT_EQ(board().tileAt(0, 0)->object, nullptr);
    // The id is copied out because b must not be read once the object is removed.
    const std::int32_t sharedId = b->id;
    board().removeObject(b);
    EXPECT_EQ(board().objectById(sharedId), nullptr);
    EXPECT_EQ(board().tileAt(5, 0)->object, nullptr);
}

TEST(ObjectParams, ListInNameTableOrderAndReplaceByName) {
    ObjectParams params;
    NameTable<int> table;
    // The table stores pointers to values, and only the order of its keys matters here, so one
    // variable serves for all entries.
    int dummy = 0;
    for (const char* name : {"Rate", "Direction", "Intelligence", "FiringRate", "FiringType", "Sensitivity",
                             "Deviance", "Period", "StartingTime", "Board", "MovementSpeed", "RestingTime"}) {
        params.set(name, 1);
        table.set(name, &dummy);
    }
    // Replacing under another spelling changes the value but keeps the count at 12 and the first
    // spelling, as the comparison with the table's key "Rate" shows.
    params.set("rate", 5);
    ASSERT_EQ(params.count(), 12);
    EXPECT_EQ(params.value("RATE"), 5);
    const auto expected = table.entries();
    for (std::size_t i = 0; i < params.entries().size(); ++i)
        EXPECT_EQ(params.entries()[i].name, expected[i].key);
    EXPECT_TRUE(params.remove("direction"));
    EXPECT_FALSE(params.remove("direction"));
    EXPECT_EQ(params.count(), 11);
    EXPECT_EQ(params.value("Direction"), std::nullopt);
}

// The first few params are kept inside the object and more on the heap: whichever holds
// them, a count that crosses between the two keeps the table order, and copies, moves and
// removals give the same params.
TEST(ObjectParams, KeepTheirOrderInPlaceAndOnTheHeap) {
    // Buckets 9, 7, 11, 1, 2, 0: most new names land before earlier ones, the fourth (the
    // first on the heap) at the front.
    const std::vector<std::string> names = {"Intelligence", "Period",    "FiringType",
                                            "Rate",         "Direction", "MovementSpeed"};
    // Runs once for each size from 1 to 6, so the step from in-place to heap storage is crossed
    // inside the loop and both sides of it are tried.
    for (std::size_t n = 1; n <= names.size(); ++n) {
        SCOPED_TRACE(n);
        ObjectParams params;
        NameTable<int> table;
        int dummy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            params.set(names[i], static_cast<std::int32_t>(i));
            table.set(names[i], &dummy);
        }
        // ASSERT needs a function returning void and leaves only this lambda. It keeps the loop
        // below it from reading past the shorter list.
        const auto expectOrder = [&](const ObjectParams& got) {
            const auto expected = table.entries();
            ASSERT_EQ(got.entries().size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(got.entries()[i].name, expected[i].key);
        };
        expectOrder(params);
        EXPECT_EQ(params.heapBytes() > 0, n > ObjectParams::kInPlace);

        ObjectParams copied = params;
        EXPECT_TRUE(copied == params);
        ObjectParams moved = std::move(copied);
        EXPECT_TRUE(moved == params);
        // Being empty after a move is a rule of this class that has to hold in both storage forms,
        // so the source is read on purpose.
        EXPECT_TRUE(copied.empty());

        // Removing the param that lists first shifts the others up and keeps their values.
        const std::string first = params.entries()[0].name;
        const std::int32_t lastValue = params.entries().back().value;
        EXPECT_TRUE(moved.remove(first));
        table.take(first);
        expectOrder(moved);
        // With one param nothing is left after the removal, and back() on an empty list must not
        // be called.
        if (n > 1) EXPECT_EQ(moved.entries().back().value, lastValue);
        EXPECT_FALSE(moved == params);
        // Putting the removed name back restores equality, so its place comes from the name and
        // not from when it was entered.
        moved.set(first, *params.value(first));
        EXPECT_TRUE(moved == params);
    }
}

struct LoadedParamsCase {
    const char* name;
    std::vector<std::pair<std::string, std::int32_t>> read;  // in file order
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const LoadedParamsCase& c, std::ostream* os) {
    *os << c.name;
}

// Params that are not in table order and names repeated in other letter case, by the
// dozen (scanned for earlier names) and by the hundred (looked up in a map).
std::vector<std::pair<std::string, std::int32_t>> shuffledWithRepeats(int n) {
    // Multiplying by 7 visits each number below n once, as long as n is no multiple of 7. Each
    // fifth step adds an uppercase name, which may come before or after its partner: for n = 15,
    // PARAM12 comes at i = 4 and Param12 at i = 6, so the uppercase spelling is kept with the
    // value 6.
    std::vector<std::pair<std::string, std::int32_t>> read;
    for (int i = 0; i < n; ++i) {
        read.emplace_back("Param" + std::to_string(i * 7 % n), i);
        if (i % 5 == 4) read.emplace_back("PARAM" + std::to_string(i * 3 % n), -i);
    }
    return read;
}

// For the third row the result is Rate = 4 and Board = 2: the first spelling and the last value.
// The generated rows cover the same rule at sizes on both sides of the change of lookup method.
const LoadedParamsCase kLoadedParamsCases[] = {
    {"None", {}},
    {"InTableOrder", {{"Rate", 1}, {"Direction", 2}, {"Board", 3}}},
    {"RepeatKeepsFirstPlaceAndNameLastValue", {{"Rate", 1}, {"Board", 2}, {"RATE", 3}, {"rate", 4}}},
    {"AFewShuffled", shuffledWithRepeats(12)},
    {"JustPastTheScan", shuffledWithRepeats(15)},
    {"Hundreds", shuffledWithRepeats(400)},
};

class LoadedParams : public testing::TestWithParam<LoadedParamsCase> {};

// Reading a file's params gives what entering each in turn gives.
TEST_P(LoadedParams, MatchSetOneByOne) {
    ObjectParams oneByOne;
    std::vector<ObjectParam> read;
    for (const auto& [name, value] : GetParam().read) {
        oneByOne.set(name, value);
        read.push_back(makeParam(name, value));
    }
    ObjectParams loaded;
    // Takes the whole list at once, repeats included, and has to settle order and duplicates
    // itself, where set does so on each call.
    loaded.setLoaded(std::move(read));
    ASSERT_EQ(loaded.count(), oneByOne.count());
    for (std::size_t i = 0; i < loaded.entries().size(); ++i) {
        // Names are compared as exact strings, so a wrong choice of spelling fails here even
        // though lookups ignore case.
        EXPECT_EQ(loaded.entries()[i].name, oneByOne.entries()[i].name) << i;
        EXPECT_EQ(loaded.entries()[i].value, oneByOne.entries()[i].value) << i;
    }
    EXPECT_TRUE(loaded == oneByOne);
}

INSTANTIATE_TEST_SUITE_P(ObjectParams, LoadedParams, testing::ValuesIn(kLoadedParamsCases),
                         [](const testing::TestParamInfo<LoadedParamsCase>& row) {
                             // The names become part of the test names, where GoogleTest allows
                             // only letters, digits and underscores; the case names are therefore
                             // written without spaces.
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace glimmor
