#pragma once

#include <string>
#include <string_view>

#include "core/int_value.h"
#include "ui/list_editor/named_list_editor.h"
#include "world/object_type.h"

namespace glimmor {

class ObjectParams;
class World;

// The list of "Switch Objects" over the world's custom types: inserts new one-member
// types after the selected row, deletes, reorders, and moves types in and out of
// "./resources/" as ".gtsource" files.
class ObjectTypeList : public NamedItemList<ObjectType> {
public:
    ObjectTypeList(int enterCode, std::string_view initialName, World& world);

    void openInsertDialog() override;
    void insertItem() override;
    void removeSelected() override;
    void loadItem(const std::string& fileName) override;
    void saveItem() override;

private:
    World& world_;
};

// The list of "Edit Params" over one object's params: "(None)" and one "name : range"
// row a param. It has no item list, so nothing is reordered, loaded or saved.
class ParamList : public NamedListEditor {
public:
    explicit ParamList(ObjectParams* params);
    ~ParamList() override;

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;
    void draw() override;
    int count() const override;
    std::string nameAt(int index) const override;
    void openInsertDialog() override;
    void openDeleteConfirm() override;
    void insertItem() override;
    void removeSelected() override;
    int indexOf(std::string_view name) const override;

    Dialog* rangeDialog() const { return insertParam_.get(); }
    int newRange() const { return newRange_.get(); }

private:
    ObjectParams* params_;
    IntValue newRange_{8};
    // The insert dialog has a range row besides the name, so it is this list's own.
    DialogSlot<Dialog> insertParam_{*this};
};

}  // namespace glimmor
