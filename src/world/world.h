#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/charset.h"
#include "core/name_table.h"
#include "core/named_list.h"
#include "core/owning_list.h"
#include "world/board.h"
#include "world/command.h"
#include "world/game_object.h"
#include "world/object_type.h"
#include "world/tile.h"
#include "world/track.h"

namespace glimmor {

// The whole game being edited. Lists own their records; the tables beside them only
// refer to them and are kept in step by the operations below and those of NamedList.
// Editors may change record fields in place, but a name or id that is a table key
// changes only through the rename operations (or by taking the entry out and putting it back).
class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Board* boardById(std::uint16_t id) const { return boardsById.find(id); }
    // Inserted before position index (at the end when index is past it); refused (null,
    // the board is deleted) when null or its id is already present.
    Board* addBoard(std::unique_ptr<Board> board, int index);
    void moveBoard(Board* board, int index);
    void removeBoardById(std::uint16_t id);

    // The custom types first, then the built-in ones.
    ObjectType* findType(std::string_view name) const;
    // A custom type's name may not be a built-in type's: these add to customTypes with that
    // rule. Refused (null, the type is deleted) when null or its name is a custom or built-in name.
    ObjectType* addCustomType(std::unique_ptr<ObjectType> type, int index = kAtEnd);
    // A type read from a file is always appended (see NamedList::appendLoaded); one named like
    // a built-in one is kept but not entered, so the name keeps meaning the built-in type.
    ObjectType* appendLoadedCustomType(std::unique_ptr<ObjectType> type);
    // False (nothing changes) when another type already has the new name or it is empty.
    bool renameCustomType(ObjectType* type, std::string_view newName);

    // Moves in the boards, custom types, commands, code, charset and tracks of `other`
    // with their tables, replacing this world's; the built-in types stay. `other` is left
    // holding the replaced content.
    void takeContentFrom(World& other);

    static constexpr int kAtEnd = NamedList<Board>::kAtEnd;

    OwningList<Board> boards;
    NamedList<ObjectType> customTypes;
    NamedList<Command> commands;
    // All zero: the world has no charset of its own and the default font is used.
    Charset charset{};
    std::string code;
    NamedList<Track> tracks;
    NamedList<ObjectType> builtinTypes;
    IdTable<Board> boardsById;
};

bool hasOwnCharset(const World& world);

}  // namespace glimmor
