/*
 * Edits the world's object types through a canvas view and a set of dialogs, each kept in its own
 * slot. Keys go to the view, then the sidebar table, then the shared top bar; dialogs answer with
 * messages that onMessage matches to the slot they came from. Object Info, member names and glyphs
 * are edited in working fields and copied to the records by the apply methods, while params and
 * code are edited in the member itself. Members are looked up at the view's cursor anew in each
 * step, and the first one carries the type's own properties.
 */
#include "editors/objects/object_type_editor.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/editor_context.h"
#include "editors/objects/object_type_list.h"
#include "editors/objects/object_type_view.h"
#include "ui/code_editor/code_dialog.h"
#include "ui/code_editor/code_editor.h"
#include "ui/dialogs/glyph_dialog.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/button.h"
#include "ui/widgets/choice_field.h"
#include "ui/widgets/glyph_cell.h"
#include "ui/widgets/label.h"
#include "ui/widgets/text_field.h"
#include "world/world.h"

namespace glimmor {

namespace {

constexpr int kPanelColumn = 61;
constexpr std::uint8_t kWorldCharset = 1;

// None must stay the zero value: takePanelCommand returns SidebarAction{} when no row matched, and
// editorKey then tries the top bar.
enum class SidebarAction { None, SwitchObjects, ObjectInfo, EditParams };

// Alt+B and Alt+I, or the letters alone; P only as the letter.
constexpr std::array<PanelCommand<SidebarAction>, 3> kSidebar{{
    {{6, 61, " B ", "Switch Object", false, false}, key::B, 'b', SidebarAction::SwitchObjects},
    {{7, 61, " I ", "Object Info", true, false}, key::I, 'i', SidebarAction::ObjectInfo},
    {{8, 61, " P ", "Object Params", false, false}, 0, 'p', SidebarAction::EditParams},
}};

// Choice i is kind i + 14.
constexpr std::array<const char*, 32> kBaseTypes{
    "Custom", "Player",  "Bullet",  "PlayerBullet", "Star",         "Passage",   "Ammo",        "Torch",
    "Gem",    "Key",     "Door",    "Scroll",       "Duplicator",   "Bomb",      "Clockwise",   "Counter",
    "Bear",   "Ruffian", "Slime",   "Shark",        "Spinning Gun", "Pusher",    "Lion",        "Tiger",
    "Head",   "Segment", "Boulder", "SliderNS",     "SliderEW",     "BlinkWall", "Transporter", "Portal",
};

constexpr std::array<const char*, 9> kPushTypes{
    "None", "All", "North", "South", "East", "West", "NorthSouth", "EastWest", "Floor",
};

// The 32 base types cover kinds 14 to 45; "Passage", choice 5, is kind 19. Reordering kBaseTypes
// would change the kind that a choice stores.
constexpr int kFirstBaseKind = 14;

}  // namespace

ObjectTypeEditor::ObjectTypeEditor(DisplayDevice& display, EditorContext& context)
    : EditorBase(display, context, "EDITOR : OBJECTS", CommandKeys::AltOrLetter) {
    // The widget tree takes ownership of the view; view_ only borrows it.
    view_ = attach(std::make_unique<ObjectTypeView>(context_.world, *this));
}

ObjectTypeEditor::~ObjectTypeEditor() = default;

// A sidebar hit returns before forwardCommand, so a key added to kSidebar hides the same key in
// the top bar.
void ObjectTypeEditor::editorKey(DisplayDevice& display) {
    view_->onKey(display);
    switch (takePanelCommand(display, kSidebar, true, true)) {
        case SidebarAction::SwitchObjects:
            return openSwitchObjects();
        case SidebarAction::ObjectInfo:
            return openObjectInfo();
        case SidebarAction::EditParams:
            return openEditParams();
        case SidebarAction::None:
            forwardCommand(display);
            return;
    }
}

// codeEditor() answers null when no code dialog is open, so codeEditor_ is not followed after its
// dialog has gone.
bool ObjectTypeEditor::rootDialogOpen() const {
    // The code editor's glyph picker sits on the root, outside the code dialog.
    return codeEditor() && codeEditor()->pickerOpen();
}

bool ObjectTypeEditor::onMessage(DisplayDevice&, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            // The popped pointer serves only to find the slot it belongs to. A dialog that matches
            // none of them just has the focus released.
            const Dialog* dialog = message.popPointer<Dialog>();
            if (dialog && dialog == objectInfo_.get()) {
                // Closing before applying works because the choices and the name live in fields of
                // this editor, not in the dialog. Dismissed and Cancelled share this path, so
                // either way of leaving stores the values.
                objectInfo_.close();
                applyObjectInfo();
            } else if (dialog && dialog == memberDialog_.get()) {
                applyMemberName();
                memberDialog_.close();
            } else if (dialog && dialog == codeDialog_.get()) {
                closeCodeDialog();
            } else if (!(switchObjects_.close(dialog) || editParams_.close(dialog) ||
                         glyphDialog_.close(dialog) || deleteConfirm_.close(dialog))) {
                setFocus(nullptr);
            }
            break;
        }
        case static_cast<int>(MessageType::Redraw):
            draw();
            break;
        case TypeChosen: {
            // The text is popped before close looks at the message for its sender. ParamsDone
            // keeps the same order although it has no use for the text.
            const std::string name = message.popText();
            if (switchObjects_.close(message)) view_->showType(name);
            break;
        }
        case ParamsDone:
            message.popText();
            editParams_.close(message);
            break;
        case EditCode:
        case EditGlyph:
        case MoveMember:
        case AskDeleteMember: {
            const int code = message.type();
            const Dialog* dialog = message.popPointer<Dialog>();
            // A button message counts only if it came from the member dialog now open. The typed
            // name is stored before the next step, so the code and glyph dialogs open with the new
            // name as their title.
            if (!dialog || dialog != memberDialog_.get()) break;
            applyMemberName();
            memberDialog_.close();
            if (code == EditCode) openMemberCode();
            if (code == EditGlyph) openMemberGlyph();
            if (code == MoveMember) view_->carry(view_->memberAtCursor());
            if (code == AskDeleteMember) openDeleteMember();
            break;
        }
        case GlyphApplied:
            // Only GlyphApplied copies the working glyph and colour to the member. Cancelling
            // closes the slot through the shared branch above and leaves the member as it was.
            if (glyphDialog_.close(message)) applyMemberGlyph();
            break;
        case DeleteMember:
            if (deleteConfirm_.close(message)) deleteMember();
            break;
        default:
            break;
    }
    return true;
}

void ObjectTypeEditor::draw() {
    const ColourScheme& c = colourScheme;
    // The negative row leaves out the Alt note, as this editor takes its commands as plain letters
    // too.
    drawPanel(-1);
    shadeBar(surface, kPanelColumn + 1, 5, c.titleShade, '-');
    drawPanelHints(surface, kSidebar);
    shadeBar(surface, kPanelColumn + 1, 9, c.titleShade, '-');
    view_->post(MessageType::Redraw);
}

// None of the apply methods run here: the pending values belong to the old records, and storing
// them could change a member of the new world.
void ObjectTypeEditor::worldReplaced() {
    // The dialogs edit members of the old world, which is gone.
    if (codeDialog_ && codeEditor_) codeEditor_->bind(nullptr);
    codeDialog_.close();
    codeEditor_ = nullptr;
    objectInfo_.close();
    memberDialog_.close();
    glyphDialog_.close();
    deleteConfirm_.close();
    editParams_.close();
    switchObjects_.close();
    view_->dropCarried();
    view_->post(MessageType::Redraw);
}

void ObjectTypeEditor::openSwitchObjects() {
    // With no current type the list opens on the placeholder name instead.
    const ObjectType* type = view_->currentType();
    const std::string initialName = type ? type->name : std::string(kNoItemName);
    openSwitchDialog(switchObjects_,
                     std::make_unique<ObjectTypeList>(TypeChosen, initialName, context_.world));
}

// The list works on the first member's params through a pointer, so edits take effect at once and
// closing has nothing to apply. The dialog must not outlive that member.
void ObjectTypeEditor::openEditParams() {
    ObjectType* type = view_->currentType();
    GameObject* first = type ? type->members.at(0) : nullptr;
    if (!first) return;
    auto dialog = std::make_unique<Dialog>("Edit Params");
    ParamList* list = dialog->addItem(std::make_unique<ParamList>(&first->params));
    dialog->addHint(" ESC/ENTER ", "Done");
    dialog->addHint(" UP/DOWN ", "Select Param");
    dialog->addHint(" INSERT ", "Insert Param");
    dialog->addHint(" DEL/BACKSPACE ", "Delete Param");
    dialog->addHint(" TILDE ", "Show/Hide Dialog");
    editParams_.open(std::move(dialog));
    // The raw pointer is still good after the move, since only ownership of the dialog changed
    // hands and the list stayed where it was.
    list->activate();
}

void ObjectTypeEditor::openObjectInfo() {
    ObjectType* type = view_->currentType();
    GameObject* first = type ? type->members.at(0) : nullptr;
    if (!first) return;
    // A kind or push type the lists do not name (read from a file) shows as the nearest
    // choice and is kept unless another choice is made.
    baseType_ = std::clamp(first->kind - kFirstBaseKind, 0, static_cast<int>(kBaseTypes.size()) - 1);
    pushType_ = std::clamp<int>(first->pushType, 0, static_cast<int>(kPushTypes.size()) - 1);
    // The values first shown are remembered so that applyObjectInfo can tell a real choice from a
    // clamped one. Kind 50 gives 36, clamped to 31, and shows as "Portal"; kind 5 gives -9 and
    // shows as "Custom".
    baseTypeShown_ = baseType_;
    pushTypeShown_ = pushType_;
    infoName_ = first->name;
    auto dialog = std::make_unique<Dialog>(first->name);
    dialog->addItem(std::make_unique<Label>("Base Type"));
    ChoiceField* base = dialog->addItem(std::make_unique<ChoiceField>(16, IntValue::bind(baseType_)));
    for (const char* name : kBaseTypes) base->addChoice(name);
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("Name"));
    dialog->addItem(std::make_unique<TextField>(64, 21, infoName_, true));
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("Push Type"));
    ChoiceField* push = dialog->addItem(std::make_unique<ChoiceField>(16, IntValue::bind(pushType_)));
    for (const char* name : kPushTypes) push->addChoice(name);
    dialog->newLine();
    dialog->addFormHints("Exit");
    objectInfo_.open(std::move(dialog));
}

// An unchanged name skips the world's check but still brings the first member's name into line
// with the type's. If the world refuses the name, both names stay as they were.
void ObjectTypeEditor::renameType(ObjectType& type, const std::string& name) {
    if (name != type.name && !context_.world.renameCustomType(&type, name)) return;
    if (GameObject* first = type.members.at(0)) first->name = type.name;
}

void ObjectTypeEditor::applyObjectInfo() {
    ObjectType* type = view_->currentType();
    GameObject* first = type ? type->members.at(0) : nullptr;
    if (!first) return;
    renameType(*type, infoName_);
    // For kind 50 shown as choice 31 and left alone, both tests fail, as 36 is not 31, and the
    // kind stays 50. Picking choice 5 stores 19. Leaving a kind within the list alone merely
    // writes the same value back.
    if (baseType_ != baseTypeShown_ || first->kind - kFirstBaseKind == baseType_)
        first->kind = static_cast<std::uint8_t>(baseType_ + kFirstBaseKind);
    if (pushType_ != pushTypeShown_ || first->pushType == pushType_)
        first->pushType = static_cast<std::uint8_t>(pushType_);
    // The type's own name is used, not infoName_, because the rename may have been refused.
    view_->showType(type->name);
}

// The member at offset (0, 0) gets neither a name field nor a delete button, so its name is
// changed through Object Info.
void ObjectTypeEditor::openMemberDialog() {
    GameObject* member = view_->memberAtCursor();
    if (!member) return;
    const bool atOrigin = member->dx == 0 && member->dy == 0;
    // Set even when no name field is added: applyMemberName then finds the name unchanged and does
    // nothing, rather than storing one left from an earlier member.
    memberName_ = member->name;
    auto dialog = std::make_unique<Dialog>(member->name);
    dialog->addItem(std::make_unique<Button>("&edit code", EditCode));
    dialog->newLine();
    if (!atOrigin) {
        dialog->addItem(std::make_unique<Label>("Name"));
        dialog->addItem(std::make_unique<TextField>(50, 15, memberName_, true));
        dialog->newLine();
    }
    // The cell points at the member's own glyph, so this dialog has to close before the member is
    // removed. AskDeleteMember does so before it opens the confirmation.
    dialog->addItem(std::make_unique<LiveGlyphCell>(&member->glyph, member->colour, kWorldCharset));
    dialog->addItem(std::make_unique<Button>("&char and color", EditGlyph));
    dialog->newLine();
    dialog->addItem(std::make_unique<Button>("&move", MoveMember));
    if (!atOrigin) dialog->addItem(std::make_unique<Button>("&delete", AskDeleteMember));
    dialog->addFormHints("Exit");
    memberDialog_.open(std::move(dialog));
}

// An empty or unchanged name is ignored.
void ObjectTypeEditor::applyMemberName() {
    ObjectType* type = view_->currentType();
    GameObject* member = view_->memberAtCursor();
    if (!type || !member || memberName_.empty() || memberName_ == member->name) return;
    // The first member's name is the type's: it changes only as the type is renamed.
    if (member == type->members.at(0)) {
        renameType(*type, memberName_);
        view_->showType(type->name);
    } else {
        // Other members are renamed directly, with no check for duplicates within the type.
        member->name = memberName_;
    }
}

void ObjectTypeEditor::openMemberCode() {
    GameObject* member = view_->memberAtCursor();
    if (!member) return;
    // The code editor needs a string to bind to, so a member without code gets an empty one as
    // soon as its code is opened, even if nothing is typed.
    if (!member->code) member->code = std::string();
    // ESC stores the text into the member's code, which outlives the dialog.
    codeEditor_ =
        openCodeDialog(codeDialog_, member->name, context_.world, context_.codeClipboard, *member->code);
}

// The binding to the member's string is cut while the editor still exists; the dialog closes next,
// and the pointer is cleared last so that it does not dangle.
void ObjectTypeEditor::closeCodeDialog() {
    if (codeEditor_) codeEditor_->bind(nullptr);
    codeDialog_.close();
    codeEditor_ = nullptr;
}

// The dialog works on copies, so the member keeps its look until applyMemberGlyph runs.
void ObjectTypeEditor::openMemberGlyph() {
    GameObject* member = view_->memberAtCursor();
    if (!member) return;
    editGlyph_ = member->glyph;
    editColour_ = member->colour;
    openGlyphDialog(glyphDialog_, member->name, GlyphApplied, editGlyph_, editColour_);
}

void ObjectTypeEditor::applyMemberGlyph() {
    GameObject* member = view_->memberAtCursor();
    if (!member) return;
    member->glyph = editGlyph_;
    member->colour = editColour_;
    view_->post(MessageType::Redraw);
}

// Nothing is removed yet; deleteMember runs only when the confirmation answers with DeleteMember.
void ObjectTypeEditor::openDeleteMember() {
    deleteConfirm_.open(std::make_unique<ConfirmDialog>("Delete Object?", DeleteMember, 0));
}

void ObjectTypeEditor::deleteMember() {
    ObjectType* type = view_->currentType();
    GameObject* member = view_->memberAtCursor();
    if (!type || !member) return;
    // This must be settled before the removal, after which index 0 holds another member or none.
    const bool wasFirst = member == type->members.at(0);
    // Holding the removed member keeps it alive to the end of the method, so its kind, push type
    // and params can still be handed on.
    const std::unique_ptr<GameObject> gone = type->members.remove(member);
    // The next member, if any, becomes the first and so stands for the type: it takes over
    // the type's name (Object Info would otherwise rename the type after it), base type,
    // push type and params; its own code, look and place stay.
    GameObject* next = type->members.at(0);
    // Removing the second of three members skips this block, and so does removing the last one
    // left, as next is then null. The type itself stays without members, and Object Info and Edit
    // Params then decline to open.
    if (wasFirst && gone && next) {
        next->name = type->name;
        next->kind = gone->kind;
        next->pushType = gone->pushType;
        next->params = std::move(gone->params);
    }
    view_->post(MessageType::Redraw);
}

}  // namespace glimmor
