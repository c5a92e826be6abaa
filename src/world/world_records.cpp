#include "world/world_records.h"

#include <string>
#include <vector>

#include "world/builtin_kinds.h"
#include "world/ids.h"

namespace glimmor {

namespace {

constexpr std::size_t kParamRecordMin = 4 + 4;
constexpr std::size_t kPlacedObjectMin = 4 + 3 + 4 + 9 + 4 + 4;
// A placed object's bytes between its name and its code: kind, glyph, colour, id and nine bytes.
constexpr std::size_t kPlacedObjectFixed = 3 + 4 + 9;
constexpr std::size_t kMemberObjectMin = 6 + 4 + 4;
constexpr std::size_t kMeasureMin = kMeasureCells;
// Up to this many params are read one by one into their table place; more go through
// ObjectParams::setLoaded, whose time stays linear however many a file holds.
constexpr int kParamsSetOneByOne = 16;

// In place, so that the text is copied once.
void readOptionalString(ByteReader& in, std::optional<std::string>& text) {
    if (const auto stored = in.optionalText())
        text.emplace(*stored);
    else
        text.reset();
}

void writeParams(ByteWriter& out, const ObjectParams& params) {
    out.i32(params.count());
    for (const ObjectParam& p : params.entries()) {
        out.string(p.name);
        out.i32(p.value);
    }
}

bool readParams(ByteReader& in, ObjectParams& params, std::uint8_t kind) {
    const int n = in.count(kParamRecordMin);
    params.clear();
    // An object holds a handful: each goes straight into its place, as set() puts it.
    if (n <= kParamsSetOneByOne) {
        params.reserve(static_cast<std::size_t>(n));
        const ObjectKindInfo* info = objectKindInfo(kind);
        int i = 0;
        // Nearly every param a file holds is one of the kind's own, spelt as the table spells
        // it, in the order the table lists them: each is taken with one compare of its bytes.
        // A kind's own param not stored next is passed over, as a later one may be.
        for (int own = 0; info && own < info->paramCount && i < n; ++own) {
            const DefaultParam& p = info->params[own];
            if (const std::optional<std::int32_t> value = in.valueNamed(p.name)) {
                params.set(p.name, *value, p.bucket);
                ++i;
            }
        }
        for (; i < n && in.ok(); ++i) {
            const std::string_view name = in.text();
            const std::int32_t value = in.i32();
            if (in.ok()) params.set(name, value, paramBucket(info, name));
        }
        return in.ok();
    }
    std::vector<ObjectParam> read;
    read.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n && in.ok(); ++i) {
        const std::string_view name = in.text();
        const std::int32_t value = in.i32();
        // Hashed as it is read, while the reads of the next param go on beside it.
        if (in.ok()) read.push_back(makeParam(name, value));
    }
    params.setLoaded(std::move(read));
    return in.ok();
}

// A placed object stores every field: both mirrors name each one of ObjectFields, so a field
// added there does not compile here until it is read and written.
void writePlacedObject(ByteWriter& out, const GameObject& o) {
    const auto& [kind, glyph, colour, group, dx, dy, reservedA, reservedB, pushType, x, y, reservedC, name,
                 params, code] = o.fields();
    out.string(name);
    out.u8(kind);
    out.u8(glyph);
    out.u8(colour);
    out.i32(o.id);
    out.u8(reservedC);
    out.u8(pushType);
    out.u8(x);
    out.u8(y);
    out.u8(reservedA);
    out.u8(reservedB);
    out.u8(group);
    out.i8(dx);
    out.i8(dy);
    out.optionalString(code);
    writeParams(out, params);
}

std::unique_ptr<GameObject> readPlacedObject(ByteReader& in) {
    // A stored length of 0 keeps the default name.
    const std::optional<std::string_view> storedName = in.optionalText();
    auto o = storedName ? std::make_unique<GameObject>(*storedName) : std::make_unique<GameObject>();
    auto& [kind, glyph, colour, group, dx, dy, reservedA, reservedB, pushType, x, y, reservedC, name, params,
           code] = o->fields();
    // The fixed fields after the name, taken at once.
    const std::uint8_t* p = in.take(kPlacedObjectFixed);
    if (!p) return nullptr;
    kind = p[0];
    glyph = p[1];
    colour = p[2];
    o->id = static_cast<std::int32_t>(std::uint32_t{p[3]} | (std::uint32_t{p[4]} << 8) |
                                      (std::uint32_t{p[5]} << 16) | (std::uint32_t{p[6]} << 24));
    reservedC = p[7];
    pushType = p[8];
    x = p[9];
    y = p[10];
    reservedA = p[11];
    reservedB = p[12];
    group = p[13];
    dx = static_cast<std::int8_t>(p[14]);
    dy = static_cast<std::int8_t>(p[15]);
    readOptionalString(in, code);
    if (!readParams(in, params, kind)) return nullptr;
    return o;
}

void writeMemberObject(ByteWriter& out, const GameObject& o) {
    out.u8(o.kind);
    out.u8(o.glyph);
    out.u8(o.colour);
    out.u8(o.pushType);
    out.i8(o.dx);
    out.i8(o.dy);
    out.optionalString(o.code);
    writeParams(out, o.params);
}

std::unique_ptr<GameObject> readMemberObject(ByteReader& in, const std::string& typeName) {
    auto o = std::make_unique<GameObject>();
    o->name = typeName;
    o->kind = in.u8();
    o->glyph = in.u8();
    o->colour = in.u8();
    o->pushType = in.u8();
    o->dx = in.i8();
    o->dy = in.i8();
    readOptionalString(in, o->code);
    if (!readParams(in, o->params, o->kind)) return nullptr;
    return o;
}

void writeMeasure(ByteWriter& out, const Measure& m) {
    for (const TrackCell& c : m.cells) {
        out.u8(c.type);
        if (cellTypeHasValue(c.type)) out.i16(c.value);
    }
}

bool readMeasure(ByteReader& in, Measure& m) {
    for (TrackCell& c : m.cells) {
        c.type = in.u8();
        c.value = cellTypeHasValue(c.type) ? in.i16() : 0;
    }
    return in.ok();
}

}  // namespace

void writeBoardRecord(ByteWriter& out, const Board& board, BoardHeader header) {
    if (header == BoardHeader::NameAndId) {
        out.string(board.name);
        out.i32(board.id);
    }
    out.i32(board.lighting);
    out.i32(board.reenterWhenZapped);
    out.i32(board.timeLimit);
    out.i32(board.maxShots);
    out.i32(board.exitNorth);
    out.i32(board.exitSouth);
    out.i32(board.exitEast);
    out.i32(board.exitWest);
    out.i32(board.width());
    out.i32(board.height());
    for (const Tile& t : board.tiles()) {
        out.u8(t.kind);
        out.u8(t.glyph);
        out.u8(t.colour);
    }
    out.i32(board.objectCount());
    for (const GameObject& o : board.objects()) writePlacedObject(out, o);
}

std::unique_ptr<Board> readBoardRecord(ByteReader& in, BoardHeader header) {
    // Made without tiles: setTerrain below makes those of the stored size.
    auto board = std::make_unique<Board>(0, 0);
    if (header == BoardHeader::NameAndId) {
        board->name = in.string();
        // Only the low 16 bits of the stored id count.
        board->id = static_cast<std::uint16_t>(static_cast<std::uint32_t>(in.i32()) & 0xFFFFu);
    }
    board->lighting = in.i32();
    board->reenterWhenZapped = in.i32();
    board->timeLimit = in.i32();
    board->maxShots = in.i32();
    board->exitNorth = in.i32();
    board->exitSouth = in.i32();
    board->exitEast = in.i32();
    board->exitWest = in.i32();
    const std::int32_t width = in.i32();
    const std::int32_t height = in.i32();
    if (!in.ok() || width < 1 || width > kMaxBoardSide || height < 1 || height > kMaxBoardSide) {
        in.fail();
        return nullptr;
    }
    const std::size_t tileCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::uint8_t* p = in.take(tileCount * 3);
    if (!p) return nullptr;
    board->setTerrain(width, height, std::span(p, tileCount * 3));
    const int objectCount = in.count(kPlacedObjectMin);
    board->reserveObjects(objectCount);
    for (int i = 0; i < objectCount; ++i) {
        std::unique_ptr<GameObject> o = readPlacedObject(in);
        if (!o) return nullptr;
        board->attachToTile(*board->addObject(std::move(o)));
    }
    if (!in.ok()) return nullptr;
    return board;
}

void writeTypeBody(ByteWriter& out, const ObjectType& type) {
    out.u8(type.kind);
    out.u8(type.glyph);
    out.u8(type.colour);
    out.i32(type.members.count());
    for (const GameObject& m : type.members) writeMemberObject(out, m);
}

bool readTypeBody(ByteReader& in, ObjectType& type) {
    type.kind = in.u8();
    type.glyph = in.u8();
    type.colour = in.u8();
    const int memberCount = in.count(kMemberObjectMin);
    for (int i = 0; i < memberCount; ++i) {
        std::unique_ptr<GameObject> member = readMemberObject(in, type.name);
        if (!member) return false;
        type.members.append(std::move(member));
    }
    return in.ok();
}

void writeTrackBody(ByteWriter& out, const Track& track) {
    out.i32(track.measures.count());
    for (const Measure& m : track.measures) writeMeasure(out, m);
}

bool readTrackBody(ByteReader& in, Track& track) {
    const int measureCount = in.count(kMeasureMin);
    if (!in.ok()) return false;
    // A stored count of 0 keeps the one empty measure a track starts with.
    if (measureCount == 0) return true;
    track.measures.clear();
    for (int i = 0; i < measureCount; ++i) {
        auto m = std::make_unique<Measure>();
        if (!readMeasure(in, *m)) return false;
        track.measures.append(std::move(m));
    }
    return true;
}

void advanceObjectIdPast(const Board& board) {
    for (const GameObject& o : board.objects()) advanceObjectIdPast(o.id);
}

}  // namespace glimmor
