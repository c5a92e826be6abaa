#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/name_hash.h"
#include "editors/boards/board_editor.h"
#include "editors/boards/board_field.h"
#include "editors/boards/board_view.h"
#include "editors/editor_context.h"
#include "ui/code_editor/code_dialog.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/glyph_dialog.h"
#include "ui/widgets/button.h"
#include "ui/widgets/choice_field.h"
#include "ui/widgets/glyph_cell.h"
#include "ui/widgets/label.h"
#include "ui/widgets/number_field.h"
#include "ui/widgets/text_field.h"
#include "world/board.h"
#include "world/builtin_kinds.h"
#include "world/game_object.h"
#include "world/object_type.h"
#include "world/tile.h"
#include "world/world.h"

namespace glimmor {
namespace {

// A param row is a label and its field, 20 cells in all; the field keeps at least this
// many of them, so a long name is cut rather than pushing the row past the others.
constexpr int kParamRowWidth = 19;
constexpr int kLeastFieldWidth = 3;
// A param the object's type no longer defines has no prototype value to bound it.
constexpr int kUndefinedParamMaximum = 255;
constexpr std::uint8_t kDialogCharset = 1;

std::unique_ptr<ChoiceField> choiceField(int width, ObjectParam& param, std::function<void(int)> onChange,
                                         std::initializer_list<std::string_view> choices) {
    auto field = std::make_unique<ChoiceField>(width, IntValue::bind(param.value), std::move(onChange));
    for (std::string_view choice : choices) field->addChoice(choice);
    return field;
}

// One row per param of the object, in the order of its param table; the prototype's
// value of a plain number param is its field's maximum.
void addParamRows(Dialog& dialog, GameObject& object, const GameObject& prototype, World& world,
                  int boardId) {
    for (const ObjectParam& entry : object.params.entries()) {
        ObjectParam& param = *object.params.find(entry.name);
        if (equalsIgnoreCase(param.name, "Board")) {
            if (param.value <= 0) param.value = 1;
            dialog.addItem(std::make_unique<Label>("Destination"));
            dialog.newLine();
            dialog.addItem(std::make_unique<BoardField>(world, kParamRowWidth, IntValue::bind(param.value),
                                                        BoardField::kNoBacklink, boardId));
        } else if (equalsIgnoreCase(param.name, "Direction")) {
            dialog.addItem(std::make_unique<Label>("Direction"));
            // The object turns to face the chosen direction, as its kind draws it.
            auto face = [&object](int direction) {
                if (const int glyph = directionGlyph(object.kind, direction); glyph >= 0)
                    object.glyph = static_cast<std::uint8_t>(glyph);
            };
            dialog.addItem(choiceField(10, param, face, {"North", "South", "East", "West"}));
        } else if (equalsIgnoreCase(param.name, "FiringType")) {
            dialog.addItem(std::make_unique<Label>("Firing Type"));
            dialog.addItem(choiceField(8, param, {}, {"Bullets", "Stars"}));
        } else {
            const std::string shown = param.name.substr(0, kParamRowWidth - kLeastFieldWidth);
            const int maximum = prototype.params.value(param.name).value_or(kUndefinedParamMaximum);
            dialog.addItem(std::make_unique<Label>(shown));
            dialog.addItem(std::make_unique<NumberField>(
                maximum, kParamRowWidth - static_cast<int>(shown.size()), IntValue::bind(param.value)));
        }
        dialog.newLine();
    }
}

}  // namespace

void BoardEditor::openObjectProperties() {
    Tile* tile = session_.tileUnderCursor();
    if (!tile || !tile->object) return;
    GameObject& object = *tile->object;
    auto dialog = std::make_unique<Dialog>(object.name);
    if (object.kind == kindByte(BuiltinKind::Object)) {
        dialog->addItem(std::make_unique<Button>("&edit code", EditObjectCode));
        dialog->newLine();
        dialog->addItem(std::make_unique<Label>("Name"));
        dialog->addItem(std::make_unique<TextField>(50, 15, object.name, true));
        dialog->newLine();
    } else if (const ObjectType* type = world().findType(object.name);
               type && !object.params.empty() && !type->members.empty()) {
        addParamRows(*dialog, object, *type->firstMember(), world(), session_.boardId());
    }
    dialog->addItem(std::make_unique<LiveGlyphCell>(&object.glyph, object.colour, kDialogCharset));
    dialog->addItem(std::make_unique<GlyphCell>(tile->glyph, tile->colour, kDialogCharset));
    dialog->addItem(std::make_unique<Button>("&char and color", EditObjectGlyph));
    dialog->newLine();
    dialog->addItem(std::make_unique<Button>("&tile under object ", EditTileGlyph));
    dialog->addFormHints("Exit");
    objectDialog_.open(std::move(dialog));
}

void BoardEditor::openGlyphDialog(bool objectVariant) {
    // The object dialog that opened this one may have changed the board already.
    session_.edited();
    Tile* tile = session_.tileUnderCursor();
    if (!tile || (objectVariant && !tile->object)) return;
    const int code = objectVariant ? ObjectGlyphApplied : TileGlyphApplied;
    editGlyph = objectVariant ? tile->object->glyph : tile->glyph;
    editColour = objectVariant ? tile->object->colour : tile->colour;
    glimmor::openGlyphDialog(glyphDialog_, objectVariant ? std::string_view(tile->object->name) : "Tile",
                             code, editGlyph, editColour);
}

void BoardEditor::applyGlyphDialog(bool objectVariant) {
    Tile* tile = session_.tileUnderCursor();
    if (!tile || (objectVariant && !tile->object)) return;
    if (objectVariant) {
        tile->object->glyph = editGlyph;
        tile->object->colour = editColour;
    } else {
        tile->glyph = editGlyph;
        tile->colour = editColour;
    }
    session_.edited();
    view_->post(MessageType::Redraw);
    session_.pickBrush(false);
}

void BoardEditor::openCodeDialog() {
    // The object dialog that opened this one may have changed the board already.
    session_.edited();
    Tile* tile = session_.tileUnderCursor();
    if (!tile || !tile->object) return;
    GameObject& object = *tile->object;
    if (!object.code) object.code.emplace();
    glimmor::openCodeDialog(codeDialog_, object.name, context_.world, context_.codeClipboard, *object.code);
}

}  // namespace glimmor
