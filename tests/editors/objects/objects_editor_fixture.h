/*
 * Puts the application into the object editor and gives tests short ways to build types, place the
 * cursor and look inside dialogs. SetUp runs the world editor's setup first and then picks the
 * editor from the menu. Helpers that change the view directly run a few frames afterwards, so the
 * screen matches before a test reads it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/objects/object_type_editor.h"
#include "editors/objects/object_type_view.h"
#include "editors/shell/world_editor_fixture.h"
#include "ui/dialogs/dialog.h"
#include "ui/widgets/button.h"
#include "ui/widgets/scroll_view.h"
#include "world/world.h"

namespace glimmor::testing_objects {

// The world editor switched to "EDITOR : OBJECTS" through the World Menu.
class ObjectsEditor : public testing_editors::WorldEditorTest {
protected:
    void SetUp() override {
        WorldEditorTest::SetUp();
        choose('o');
        ASSERT_EQ(shell()->currentEditor(), editor());
    }

    // Looked up again on every call through the current screen, so it and view() may be used only
    // while the world editor is showing.
    ObjectTypeEditor* editor() { return dynamic_cast<ObjectTypeEditor*>(shell()->objectTypeEditor()); }
    ObjectTypeView& view() { return editor()->view(); }

    // A custom type with members at the given offsets, the first standing for the type.
    ObjectType* addType(const std::string& name, std::vector<std::pair<int, int>> offsets = {{0, 0}}) {
        auto type = std::make_unique<ObjectType>(name, 0, 0, 0);
        for (auto [dx, dy] : offsets) {
            auto member = std::make_unique<GameObject>(name, kindByte(BuiltinKind::Custom), 1, 0x1F);
            member->dx = static_cast<std::int8_t>(dx);
            member->dy = static_cast<std::int8_t>(dy);
            type->members.append(std::move(member));
        }
        return world().addCustomType(std::move(type));
    }

    void show(const std::string& name) {
        view().showType(name);
        frames();
    }

    void moveTo(int x, int y) {
        view().setCursor({x, y});
        frames();
    }

    // In a dialog whose selected item is a text field: replaces its text.
    void retype(const std::string& text) {
        enter();
        for (int i = 0; i < 70; ++i) driver.queue(key::Del);
        frames(72);
        type(text);
        enter();
    }

    // The button labels in child order; a null dialog gives an empty list, the same as a dialog
    // without buttons.
    static std::vector<std::string> buttons(Dialog* dialog) {
        std::vector<std::string> out;
        if (!dialog) return out;
        for (const auto& child : dialog->panel().children())
            if (auto* b = dynamic_cast<Button*>(child.get())) out.push_back(b->text());
        return out;
    }

    template <class List>
    List* listIn(Dialog* dialog) {
        if (!dialog) return nullptr;
        for (const auto& child : dialog->panel().children())
            if (auto* l = dynamic_cast<List*>(child.get())) return l;
        return nullptr;
    }
};

}  // namespace glimmor::testing_objects
