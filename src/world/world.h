#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/charset.h"
#include "core/name_table.h"
#include "core/owning_list.h"
#include "world/board.h"
#include "world/command.h"
#include "world/game_object.h"
#include "world/object_type.h"
#include "world/tile.h"
#include "world/track.h"

namespace glimmor {

// The whole game being edited. Lists own their records; the tables beside them only
// refer to them and are kept in step by the operations below. Editors may change
// record fields in place, but a name or id that is a table key changes only through
// the rename operations (or by taking the entry out and putting it back).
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
    // Refused (null, the type is deleted) when null or its name is a custom or built-in name.
    ObjectType* addCustomType(std::unique_ptr<ObjectType> type, int index = kAtEnd);
    // A record read from a file is always appended, so nothing the file holds is lost; it is
    // entered in its table only when its name is free there (lookups find the first record
    // of a name). A custom type named like a built-in one is kept but not entered.
    ObjectType* appendLoadedCustomType(std::unique_ptr<ObjectType> type);
    Command* appendLoadedCommand(std::unique_ptr<Command> command);
    Track* appendLoadedTrack(std::unique_ptr<Track> track);

    ObjectType* addBuiltinType(std::unique_ptr<ObjectType> type);
    // Deletes the record the name finds; another record of that name (a file may hold
    // several) then takes over the entry. Renaming hands the old name on the same way.
    void removeCustomType(std::string_view name);
    // False (nothing changes) when another type already has the new name or it is empty.
    bool renameCustomType(ObjectType* type, std::string_view newName);

    // Refused (null) when null or the name is taken.
    Command* addCommand(std::unique_ptr<Command> command, int index = kAtEnd);
    void removeCommand(std::string_view name);
    bool renameCommand(Command* command, std::string_view newName);

    Track* addTrack(std::unique_ptr<Track> track, int index = kAtEnd);
    void removeTrack(std::string_view name);
    bool renameTrack(Track* track, std::string_view newName);

    // Moves in the boards, custom types, commands, code, charset and tracks of `other`
    // with their tables, replacing this world's; the built-in types stay. `other` is left
    // holding the replaced content.
    void takeContentFrom(World& other);

    static constexpr int kAtEnd = 1 << 30;

    OwningList<Board> boards;
    OwningList<ObjectType> customTypes;
    OwningList<Command> commands;
    // All zero: the world has no charset of its own and the default font is used.
    Charset charset{};
    std::string code;
    OwningList<Track> tracks;
    OwningList<ObjectType> builtinTypes;
    IdTable<Board> boardsById;
    NameTable<ObjectType> customTypesByName;
    NameTable<ObjectType> builtinTypesByName;
    NameTable<Track> tracksByName;
    NameTable<Command> commandsByName;
};

bool hasOwnCharset(const World& world);

}  // namespace glimmor
