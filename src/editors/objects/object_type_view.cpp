/*
 * Shows one custom type as a grid of cells and lets keys and mouse edit it. Input moves a cursor
 * remembered for each type name, ENTER creates or opens the member under it, and a carried member
 * follows it. Changes are written straight into the world's type; a posted Redraw then makes
 * onMessage paint the whole canvas again. Type and carried member are looked up anew at each use,
 * so each lookup may come back null.
 */
#include "editors/objects/object_type_view.h"

#include <algorithm>

#include "core/name_hash.h"
#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/objects/object_type_editor.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/pointer_cell.h"
#include "world/world.h"

namespace glimmor {

namespace {

constexpr std::uint8_t kBackdropGlyph = 7;
constexpr std::uint8_t kCursorGlyph = 197;
constexpr std::uint8_t kWorldCharset = 1;

// Makes the key for cursors_: "Tree" and "TREE" share one cursor.
std::string foldedName(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = asciiLower(c);
    return key;
}

}  // namespace

ObjectTypeView::ObjectTypeView(World& world, ObjectTypeEditor& editor) : world_(world), editor_(editor) {
    setGeometry(kWidth, kHeight, 20, 7);
    setViewport(kWidth, kHeight, 0, 0);
    surface.defaultCharset = kWorldCharset;
}

void ObjectTypeView::showType(std::string_view name) {
    typeName_ = std::string(name);
    showName_ = true;
    post(MessageType::Redraw);
}

ObjectType* ObjectTypeView::currentType() const {
    return world_.customTypes.find(typeName_);
}

// Creates the entry when it is missing. References into a std::map survive later insertions, which
// lets onKey hold one while it works.
TypeCursor& ObjectTypeView::cursorOf(std::string_view name) {
    return cursors_[foldedName(name)];
}

// Searches instead of indexing, so a const read adds no entry and an unknown name reads as (0, 0).
TypeCursor ObjectTypeView::cursor() const {
    const auto found = cursors_.find(foldedName(typeName_));
    return found == cursors_.end() ? TypeCursor{} : found->second;
}

// Clamps to the 20 x 11 grid: (25, -3) becomes (19, 0).
void ObjectTypeView::setCursor(TypeCursor at) {
    cursorOf(typeName_) = TypeCursor{std::clamp(at.x, 0, kWidth - 1), std::clamp(at.y, 0, kHeight - 1)};
    post(MessageType::Redraw);
}

GameObject* ObjectTypeView::memberAtCursor() const {
    const ObjectType* type = currentType();
    if (!type) return nullptr;
    const TypeCursor at = cursor();
    for (GameObject& member : type->members)
        if (member.dx == at.x && member.dy == at.y) return &member;
    return nullptr;
}

GameObject* ObjectTypeView::carried() const {
    const ObjectType* type = currentType();
    if (!type || !carriedId_) return nullptr;
    for (GameObject& member : type->members)
        if (member.id == *carriedId_) return &member;
    return nullptr;
}

void ObjectTypeView::carry(const GameObject* member) {
    if (member)
        carriedId_ = member->id;
    else
        carriedId_.reset();
}

// Without a shown type only the blink goes on. Otherwise keys come first, then the mouse, then the
// clamp, and last the carried member is moved to the final cursor.
void ObjectTypeView::onKey(DisplayDevice& display) {
    TypeCursor& at = cursorOf(typeName_);
    bool changed = false;
    if (ObjectType* type = currentType()) {
        // With Alt or AltGr held, RIGHT goes from x 3 to 13, and the next press reaches 23, which
        // the clamp below brings back to 19.
        const int step = display.isKeyDown(key::Alt) || display.isKeyDown(key::AltGr) ? 10 : 1;
        switch (display.scancode()) {
            case key::Enter:
            case key::EnterPad:
                // While an id is held ENTER only lets go of it; opening the member takes another
                // press.
                if (carriedId_) {
                    carriedId_.reset();
                } else {
                    // A new member is made only on a cell without one, so the dialog opens for the
                    // existing member otherwise.
                    if (!memberAtCursor()) {
                        auto member =
                            std::make_unique<GameObject>(type->name, kindByte(BuiltinKind::Custom), 1, 0x1F);
                        member->dx = static_cast<std::int8_t>(at.x);
                        member->dy = static_cast<std::int8_t>(at.y);
                        member->code = std::string();
                        type->members.append(std::move(member));
                        changed = true;
                    }
                    // The key is used up before the dialog opens, so the same ENTER is not left
                    // for the dialog to act on.
                    display.consumeKey();
                    editor_.openMemberDialog();
                }
                break;
            case key::Left:
                at.x -= step;
                changed = true;
                break;
            case key::Right:
                at.x += step;
                changed = true;
                break;
            case key::Up:
                at.y -= step;
                changed = true;
                break;
            case key::Down:
                at.y += step;
                changed = true;
                break;
            default:
                break;
        }
        // A held button overrides an arrow key of the same call.
        if (display.isMouseButtonDown(1)) {
            const CellPoint p = pointerInSurface(*this, display);
            at.x = p.column;
            at.y = p.row;
            changed = true;
        }
        at.x = std::clamp(at.x, 0, kWidth - 1);
        at.y = std::clamp(at.y, 0, kHeight - 1);
        // Runs after the clamp, so the offsets stay within 0 to 19 and 0 to 10 and fit the int8
        // casts.
        if (GameObject* moving = carried()) {
            moving->dx = static_cast<std::int8_t>(at.x);
            moving->dy = static_cast<std::int8_t>(at.y);
        }
    }
    // tick() stands first because || would skip it after a change, and the blink would then miss
    // that step.
    if (blink_.tick() || changed) post(MessageType::Redraw);
}

bool ObjectTypeView::onMessage(DisplayDevice& display, Message&) {
    draw(display);
    return true;
}

void ObjectTypeView::draw(DisplayDevice& display) {
    fillRect(surface, 0, 0, surface.width(), surface.height(), kBackdropGlyph, colourScheme.boardBackdrop);
    const ObjectType* type = currentType();
    if (type) {
        // Offsets outside the grid are skipped. Where members share a cell the last in the list is
        // seen, while memberAtCursor answers the first.
        for (const GameObject& member : type->members)
            if (member.dx >= 0 && member.dx < kWidth && member.dy >= 0 && member.dy < kHeight)
                putCell(surface, member.dx, member.dy, member.glyph, member.colour);
        const TypeCursor at = cursor();
        if (blink_.firstHalf()) {
            // Reads the cell after the members are painted, so the glyph below stays visible. The
            // XOR flips bits 3 and 7 of its colour: 0x1F turns into 0x97.
            const Cell under = surface.get(at.x, at.y);
            putCell(surface, at.x, at.y, under.character, static_cast<std::uint8_t>(under.attribute ^ 0x88));
        } else {
            putCell(surface, at.x, at.y, kCursorGlyph, colourScheme.typeCursor);
        }
    }
    // A name without a type stays on screen regardless of the flag. It is centred: in a view 20
    // wide, 7 letters start at column 10 - 3 = 7.
    if (showName_ || !type) {
        const int length = static_cast<int>(typeName_.size());
        putText(surface, scrollX + viewWidth / 2 - length / 2, scrollY, typeName_, colourScheme.boardTitle);
        // Cleared after painting, so the name disappears with the next repaint.
        if (display.keyCode() != 0 || display.isMouseButtonDown(1 | 2)) showName_ = false;
    }
}

}  // namespace glimmor
