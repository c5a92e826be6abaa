#pragma once

#include <memory>
#include <string>

#include "world/board.h"
#include "world/byte_io.h"
#include "world/object_type.h"
#include "world/track.h"

namespace glimmor {

// The records shared by the world file and the resource files. Readers answer null
// (and leave the reader failed) when the bytes end inside the record or hold
// counts or sizes that cannot be right; nothing half-read is handed out.

// Whether the board record carries its name and id (the world file) or not (a board file).
enum class BoardHeader { NameAndId, None };

void writeBoardRecord(ByteWriter& out, const Board& board, BoardHeader header);
std::unique_ptr<Board> readBoardRecord(ByteReader& in, BoardHeader header);

// The type's kind, glyph, colour and member objects (not its name).
void writeTypeBody(ByteWriter& out, const ObjectType& type);
// Fills the look and members of a type whose name is already set; members take that name.
bool readTypeBody(ByteReader& in, ObjectType& type);

// The measure count and measures (not the name).
void writeTrackBody(ByteWriter& out, const Track& track);
bool readTrackBody(ByteReader& in, Track& track);

// After a load: the object counter moves past every id the board holds.
void advanceObjectIdPast(const Board& board);

}  // namespace glimmor
