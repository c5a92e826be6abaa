#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/blink.h"
#include "ui/framework/widget.h"

namespace glimmor {

class GameObject;
class ObjectType;
class ObjectTypeEditor;
class World;

// Where the canvas cursor stands on one type's grid.
struct TypeCursor {
    int x = 0;
    int y = 0;
};

// The 20 x 11 canvas of the object-type editor: the members of the type it shows at
// their offsets, with a blinking cursor that creates, opens and carries members. It
// holds no pointer into the world: the type is found by name and a carried member by
// its id, so a deleted type or member simply stops being found.
class ObjectTypeView : public Widget {
public:
    static constexpr int kWidth = 20;
    static constexpr int kHeight = 11;

    ObjectTypeView(World& world, ObjectTypeEditor& editor);

    // Runs only while the editor has no dialog.
    void onKey(DisplayDevice& display) override;
    // Any message draws the canvas.
    bool onMessage(DisplayDevice& display, Message& message) override;

    void showType(std::string_view name);
    const std::string& typeName() const { return typeName_; }
    bool showName() const { return showName_; }
    // The shown type; null when no custom type has its name.
    ObjectType* currentType() const;
    // The first member, in list order, at the cursor of the shown type.
    GameObject* memberAtCursor() const;
    TypeCursor cursor() const;
    void setCursor(TypeCursor at);
    // The member being moved (found in the shown type), or null.
    GameObject* carried() const;
    void carry(const GameObject* member);
    // Lets go of the carried member; after a load, ids of the old world mean nothing.
    void dropCarried() { carriedId_.reset(); }

private:
    TypeCursor& cursorOf(std::string_view name);
    void draw(DisplayDevice& display);

    World& world_;
    ObjectTypeEditor& editor_;
    Blink blink_;
    bool showName_ = true;
    // One cursor per type name, letter case ignored, made at (0, 0) on first use.
    std::map<std::string, TypeCursor> cursors_;
    std::string typeName_ = "(None)";
    std::optional<std::int32_t> carriedId_;
};

}  // namespace glimmor
