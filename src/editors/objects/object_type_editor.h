#pragma once

#include <cstdint>
#include <string>

#include "editors/editor_base.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog_slot.h"

namespace glimmor {

class CodeEditor;
class GameObject;
class ObjectType;
class ObjectTypeView;

// The "EDITOR : OBJECTS" screen: the world's own object types, each a group of member
// objects on a small grid. The canvas creates, opens and carries members; dialogs
// switch between types, edit a type's base type, name and push type, its params, and
// each member's name, glyph, colour and code. The first member stands for the type.
class ObjectTypeEditor : public EditorBase {
public:
    // Codes of the editor's own dialogs.
    enum Code : int {
        TypeChosen = 10,
        ParamsDone = 11,
        EditCode = 12,
        EditGlyph = 13,
        GlyphApplied = 14,
        MoveMember = 15,
        AskDeleteMember = 16,
        DeleteMember = 17,
    };

    ObjectTypeEditor(DisplayDevice& display, EditorContext& context);
    ~ObjectTypeEditor() override;

    // Every message is dealt with here.
    bool onMessage(DisplayDevice& display, Message& message) override;
    // Dialogs on the old world's members close; the view keeps its type name.
    void worldReplaced() override;

    void openSwitchObjects();
    void openObjectInfo();
    void openEditParams();
    void openMemberDialog();
    void openMemberCode();
    void openMemberGlyph();
    void openDeleteMember();

    ObjectTypeView& view() const { return *view_; }
    Dialog* switchObjects() const { return switchObjects_.get(); }
    Dialog* objectInfo() const { return objectInfo_.get(); }
    Dialog* editParams() const { return editParams_.get(); }
    Dialog* memberDialog() const { return memberDialog_.get(); }
    Dialog* codeDialog() const { return codeDialog_.get(); }
    Dialog* glyphDialog() const { return glyphDialog_.get(); }
    ConfirmDialog* deleteConfirm() const { return deleteConfirm_.get(); }
    CodeEditor* codeEditor() const { return codeDialog_ ? codeEditor_ : nullptr; }

private:
    void editorKey(DisplayDevice& display) override;
    bool rootDialogOpen() const override;
    void draw();
    void applyObjectInfo();
    void applyMemberName();
    void applyMemberGlyph();
    void deleteMember();
    void closeCodeDialog();
    // Renames the type (and so its first member); refused when another custom or
    // built-in type has the name, letter case ignored.
    void renameType(ObjectType& type, const std::string& name);

    ObjectTypeView* view_ = nullptr;
    DialogSlot<Dialog> switchObjects_{*this};
    DialogSlot<Dialog> objectInfo_{*this};
    DialogSlot<Dialog> editParams_{*this};
    DialogSlot<Dialog> memberDialog_{*this};
    DialogSlot<Dialog> codeDialog_{*this};
    DialogSlot<Dialog> glyphDialog_{*this};
    DialogSlot<ConfirmDialog> deleteConfirm_{*this};
    CodeEditor* codeEditor_ = nullptr;
    // Working values of "Object Info", the member dialog and the glyph dialog; they
    // reach the records when the dialogs close.
    int baseType_ = 0;
    int pushType_ = 0;
    int baseTypeShown_ = 0;
    int pushTypeShown_ = 0;
    std::string infoName_;
    std::string memberName_;
    std::uint8_t editGlyph_ = 0;
    std::uint8_t editColour_ = 0;
};

}  // namespace glimmor
