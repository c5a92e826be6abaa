/*
 * Two lists edit named things in a world. The object type list hands each new or loaded type to
 * the world along with the selected row, and removes types by the selected name. The param list
 * works on one object's param table through a pointer that may be null, and brings its own insert
 * dialog. There the dialog's fields edit members of the list, the chosen message closes the
 * dialog, and only then does insertItem read those members. Failed loads and saves of types change
 * nothing in the world and end in a notice.
 */
#include "editors/objects/object_type_list.h"

#include <memory>
#include <utility>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/button.h"
#include "ui/widgets/label.h"
#include "ui/widgets/number_field.h"
#include "ui/widgets/text_field.h"
#include "world/ids.h"
#include "world/object_params.h"
#include "world/resource_files.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

namespace {

const NamedListTexts kObjectListTexts{
    .switchTitle = "Switch Objects",
    .selectHint = "Select Object",
    .moveHint = "Move Object",
    .insertHint = "Insert Object",
    .deleteHint = "Delete Object",
    .loadSaveHint = "Load/Save Object",
    .insertButton = "&insert object",
    .deleteQuestion = "Delete Object?",
    .loadTitle = "Load Object",
    .saveTitle = "Save Object",
    .saveButton = "&save object",
    .loadCaption = "OBJECTS",
    .loadPattern = "resources/*.gtsource",
};

// The empty texts belong to moving, loading and saving, which have no meaning for params.
const NamedListTexts kParamListTexts{
    .switchTitle = "Edit Params",
    .selectHint = "Select Param",
    .moveHint = "",
    .insertHint = "Insert Param",
    .deleteHint = "Delete Param",
    .loadSaveHint = "",
    .insertButton = "&insert param",
    .deleteQuestion = "Delete Param?",
    .loadTitle = "",
    .saveTitle = "",
    .saveButton = "",
    .loadCaption = "",
    .loadPattern = "",
};

}  // namespace

ObjectTypeList::ObjectTypeList(int enterCode, std::string_view initialName, World& world)
    : NamedItemList<ObjectType>(enterCode, initialName, kObjectListTexts, world.customTypes), world_(world) {
    itemName_ = "NewObject";
}

// The number in the proposed name is only peeked at: with 42 as the peeked id the prompt offers
// "Object42".
void ObjectTypeList::openInsertDialog() {
    openInsertPrompt("Object" + std::to_string(peekObjectId()));
}

// An empty name stops here, before a type or member is built.
void ObjectTypeList::insertItem() {
    if (itemName_.empty()) return;
    auto type = std::make_unique<ObjectType>(itemName_, 0, 0, 0);
    // The first member shares the type's name and is built with the same arguments and empty code
    // as one created with ENTER on the type canvas.
    auto member = std::make_unique<GameObject>(itemName_, kindByte(BuiltinKind::Custom), 1, 0x1F);
    member->code = std::string();
    // Ownership passes to the type here, so the member has to be complete before this line:
    // afterwards the local pointer is null.
    type->members.append(std::move(member));
    // The world refuses a name another custom or built-in type has.
    world_.addCustomType(std::move(type), selected_);
}

void ObjectTypeList::removeSelected() {
    // Boards keep the objects placed from the type: they are copies.
    world_.customTypes.remove(selectedName_);
}

// The file name is also the type name looked up for a clash, so a taken name is refused before any
// file is read.
void ObjectTypeList::loadItem(const std::string& fileName) {
    ResourceStream stream(ResourceKind::Type);
    // Preset for the clash case, in which readTypeFile does not run and nothing else would fill in
    // the reason.
    std::string why = "the world has an object type of that name already";
    std::unique_ptr<ObjectType> type =
        world_.findType(fileName) ? nullptr : readTypeFile(stream, fileName, &why);
    if (!type) {
        showNotice(*this, loadFailure(stream.shownName(fileName), why));
        return;
    }
    world_.addCustomType(std::move(type), selected_);
}

// Writes the selected type under the name in itemName_, which may differ from the type's own name.
// With no type selected nothing is written.
void ObjectTypeList::saveItem() {
    const ObjectType* type = selectedItem();
    if (!type) return;
    // The stream refuses names that would leave "./resources/".
    ResourceStream stream(ResourceKind::Type);
    if (std::string why; !writeTypeFile(stream, itemName_, *type, &why))
        showNotice(*this, saveFailure(stream.shownName(itemName_), why));
}

// The table is borrowed, not owned, so it has to outlive the list. It may be null: the list then
// counts 0 entries, draws nothing and ignores inserts and removals.
ParamList::ParamList(ObjectParams* params)
    : NamedListEditor(11, kNoItemName, kParamListTexts), params_(params) {
    itemName_ = "NewParam";
}

ParamList::~ParamList() = default;

void ParamList::onKey(DisplayDevice& display) {
    // Without an item list LEFT and RIGHT have nothing to reorder, not even the selection.
    const int scancode = display.scancode();
    // While a child has the focus both keys still go to the base class.
    if (!focus() && (scancode == key::Left || scancode == key::Right)) return;
    NamedListEditor::onKey(display);
}

// Handles the answers of the insert dialog as long as it is open; other messages, such as those of
// the delete prompt, go on to the base class.
bool ParamList::onMessage(DisplayDevice& display, Message& message) {
    if (insertParam_) {
        // The message counts as handled even when the slot does not close on it, so the base class
        // never runs its own insert while this dialog is open.
        if (message.type() == ListInsertChosen) {
            if (insertParam_.close(message)) {
                // Insert first, then lay out again, then select, so that the new row exists when
                // it is selected. Row 0 is "(None)", so a param at table index 2 is selected as
                // row 3.
                insertItem();
                relayout();
                // Params keep their table's order: the one just set is found by its name.
                if (const ObjectParam* param = params_ ? params_->find(itemName_) : nullptr)
                    setSelected(static_cast<int>(param - params_->entries().data()) + 1);
            }
            return true;
        }
        if (message.is(MessageType::Dismissed) || message.is(MessageType::Cancelled)) {
            insertParam_.close(message);
            setFocus(nullptr);
            return true;
        }
    }
    return NamedListEditor::onMessage(display, message);
}

// Without a table the surface keeps its former contents, as the return comes before the clear.
void ParamList::draw() {
    if (!params_) return;
    surface.clear(Cell{0, 0, kInheritCharset});
    const int width = surface.width();
    const auto row = [&](int at, const std::string& text, bool selected) {
        const Attr attr = selected ? colourScheme.listSelected : colourScheme.listEntry;
        // The whole row is filled before the text goes on, so the selection bar spans the full
        // width and not just the letters.
        fillRect(surface, 0, at, width, 1, ' ', attr);
        putText(surface, 0, at, text, attr);
    };
    row(0, std::string(kNoItemName), selectedName_ == kNoItemName);
    // Params start below the fixed "(None)" row: three params fill rows 1 to 3.
    int at = 1;
    for (const ObjectParam& param : params_->entries())
        row(at++, param.name + " : " + std::to_string(param.value), param.name == selectedName_);
}

int ParamList::count() const {
    return params_ ? params_->count() : 0;
}

// The index counts table entries, not drawn rows. With three params 0 to 2 give names, while -1
// and 3 give "(None)".
std::string ParamList::nameAt(int index) const {
    if (!params_ || index < 0 || index >= params_->count()) return std::string(kNoItemName);
    return params_->entries()[static_cast<std::size_t>(index)].name;
}

void ParamList::openInsertDialog() {
    insertParam_.close();
    // Both values are reset before the fields are built on them, so each opening starts from the
    // same name and range instead of the last input.
    itemName_ = "ReNameMe";
    newRange_.set(8);
    auto dialog = std::make_unique<Dialog>("Insert Param");
    dialog->addItem(std::make_unique<Label>("Name"));
    dialog->addItem(std::make_unique<TextField>(60, 11, itemName_, false));
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("Range"));
    // Bound to the storage behind newRange_, so insertItem finds the number typed there without
    // reading the dialog.
    dialog->addItem(std::make_unique<NumberField>(255, 10, IntValue::bind(*newRange_.target())));
    dialog->newLine();
    dialog->addItem(std::make_unique<Button>("&insert param", ListInsertChosen));
    dialog->addFormHints("Cancel");
    insertParam_.openOn(rootOf(*this), std::move(dialog));
}

void ParamList::openDeleteConfirm() {
    openDeletePrompt();
}

void ParamList::insertItem() {
    // The table ignores letter case: "speed" sets the range of "Speed".
    if (params_ && !itemName_.empty()) params_->set(itemName_, newRange_.get());
}

void ParamList::removeSelected() {
    if (params_) params_->remove(selectedName_);
}

// Answers a zero-based table index and compares names exactly, letter case included. 0 is also the
// answer for an unknown name or a missing table.
int ParamList::indexOf(std::string_view name) const {
    if (!params_) return 0;
    const ObjectParams::Entries entries = params_->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return 0;
}

}  // namespace glimmor
