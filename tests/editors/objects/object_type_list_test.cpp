/*
 * Drives the object editor's param and type lists with keys, then checks the world data behind
 * them as well as the rows and notices on screen. Types are built directly with addType, a letter
 * opens the dialog, and listIn reaches into it so that the selected row can be read. The file
 * tests put type files into a resources folder under the fixture's temporary directory, which is
 * also the working directory, so the relative paths used by loading and saving end up there.
 */
#include "editors/objects/object_type_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editors/objects/object_type_editor.h"
#include "editors/objects/object_type_view.h"
#include "editors/objects/objects_editor_fixture.h"
#include "support/screen_expect.h"
#include "world/ids.h"
#include "world/object_params.h"
#include "world/resource_files.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {
namespace {

using testing_objects::ObjectsEditor;

TEST_F(ObjectsEditor, EditParamsInsertsReplacesAndDeletesParams) {
    ObjectType* crate = addType("Crate", {{0, 0}, {1, 0}});
    // A reference to the live params of the first member: the test changes them behind the open
    // dialog, and the list has to follow.
    ObjectParams& params = crate->members.at(0)->params;
    show("Crate");
    type("p");
    ASSERT_NE(editor()->editParams(), nullptr);
    auto* list = listIn<ParamList>(editor()->editParams());
    ASSERT_NE(list, nullptr);
    params.set("Armour", 2);
    press(key::Insert);
    EXPECT_TRUE(driver.shows("Insert Param"));
    type("i");  // "&insert param" with the defaults
    EXPECT_EQ(params.value("ReNameMe"), 8);
    EXPECT_TRUE(driver.shows("ReNameMe : 8"));
    EXPECT_EQ(list->selectedName(), "ReNameMe") << "the new param is the selected one";
    // Row 0 is "(None)", so the name of the selected row sits one index lower among the params.
    EXPECT_EQ(list->nameAt(list->selected() - 1), "ReNameMe");
    params.remove("Armour");

    params.set("Speed", 12);
    press(key::Insert);
    // The name differs from "Speed" only in case, so the insert has to find the existing param,
    // keep its spelling and replace its value.
    retype("speed");
    press(key::Down);  // Range
    // The value starts from the default 8, and two steps left make it 6, which also differs from
    // the 12 set above.
    press(key::Left);
    press(key::Left);
    type("i");
    EXPECT_EQ(params.count(), 2) << "no row for speed";
    EXPECT_EQ(params.value("Speed"), 6);
    EXPECT_EQ(params.find("speed")->name, "Speed");
    EXPECT_EQ(list->selectedName(), "Speed") << "the param just set is the selected one";

    // DEL on "(None)" asks nothing; on a param row it asks and "&yes" removes it.
    for (int i = 0; i < 5; ++i) press(key::Up);
    press(key::Del);
    EXPECT_EQ(list->deleteDialog(), nullptr);
    // One step down from "(None)" reaches the first param. Its name is kept because the row is
    // gone once the delete is confirmed.
    press(key::Down);
    const std::string first = list->selectedName();
    press(key::Right);
    EXPECT_EQ(list->selectedName(), first) << "RIGHT moves nothing";
    press(key::Del);
    EXPECT_TRUE(driver.shows("Delete Param?"));
    type("y");
    EXPECT_EQ(params.count(), 1);
    EXPECT_FALSE(params.find(first));
    enter();
    EXPECT_EQ(editor()->editParams(), nullptr);
    EXPECT_TRUE(crate->members.at(1)->params.empty()) << "the params are the first member's";
}

TEST_F(ObjectsEditor, SwitchObjectsInsertsASuggestedTypeAndShowsTheChosenOne) {
    type("b");
    ASSERT_NE(editor()->switchObjects(), nullptr);
    auto* list = listIn<ObjectTypeList>(editor()->switchObjects());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 0);
    press(key::Insert);
    // Read before "i" creates the type, so it is the id the open dialog has already put into its
    // suggestion.
    const std::string suggested = "Object" + std::to_string(peekObjectId());
    EXPECT_EQ(list->itemName(), suggested);
    EXPECT_TRUE(driver.shows(suggested));
    type("i");
    // Asserted rather than expected, because the lines below dereference the first type; the same
    // goes for the member count.
    ASSERT_EQ(world().customTypes.count(), 1);
    const ObjectType& made = *world().customTypes.at(0);
    EXPECT_EQ(made.name, suggested);
    ASSERT_EQ(made.members.count(), 1);
    EXPECT_EQ(made.members.at(0)->name, suggested);
    EXPECT_EQ(made.members.at(0)->kind, kindByte(BuiltinKind::Custom));
    EXPECT_EQ(made.members.at(0)->dx, 0);
    EXPECT_TRUE(made.members.at(0)->hasCode());
    EXPECT_EQ(view().typeName(), "(None)") << "not shown until chosen";
    // The new type is the selected row: ENTER shows it.
    EXPECT_EQ(list->selectedName(), suggested);
    enter();
    EXPECT_EQ(editor()->switchObjects(), nullptr);
    EXPECT_EQ(view().typeName(), suggested);
    EXPECT_NE(driver.text(20, 7, 20).find(suggested), std::string::npos) << "named over the top row";
}

// Lets a test place chosen bytes under a type's file name, so that loading can be tried on files
// that saving would not write.
class ObjectTypeFiles : public ObjectsEditor {
protected:
    std::filesystem::path file(const std::string& name) {
        return dir.path() / "resources" / (name + ".gtsource");
    }
    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // An ofstream does not create folders, so the folder has to exist first. Empty bytes still
        // leave an empty file, because opening the stream creates it.
        std::filesystem::create_directories(dir.path() / "resources");
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(ObjectTypeFiles, SavedTypeLoadsBackAndBadOrTakenFilesAddNothing) {
    ObjectType* crate = addType("Crate", {{0, 0}, {2, 1}});
    crate->members.at(0)->params.set("Speed", 12);
    // Encoded after the param is set, so that Speed 12 is part of the bytes and can be checked
    // after loading.
    std::vector<std::uint8_t> good = encodeType(*crate);
    ObjectTypeList list(10, "Crate", world());

    writeBytes("Crate", good);
    writeBytes("Spare", good);
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
    writeBytes("Cut", truncated);
    writeBytes("Empty", {});
    // A member count no file of this size could hold.
    writeBytes("Huge", {14, 1, 0x1F, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0});
    // The same bytes load as "Spare" below, so it is the name that gets this one refused, as with
    // "Crate". "Missing" in the loop has no file at all.
    writeBytes("Bear", good);
    for (const char* bad : {"Crate", "Cut", "Empty", "Huge", "Bear", "Missing"}) {
        SCOPED_TRACE(bad);
        list.loadItem(bad);
        EXPECT_EQ(world().customTypes.count(), 1);
        // Comparing the pointer shows that the type in the world is still the same object, not an
        // equal one loaded in its place.
        EXPECT_EQ(world().customTypes.find("Crate"), crate);
        EXPECT_EQ(crate->members.count(), 2);
    }
    list.loadItem("Spare");
    ASSERT_EQ(world().customTypes.count(), 2);
    const ObjectType* spare = world().customTypes.find("Spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(world().customTypes.at(1), spare) << "right after the selected type";
    ASSERT_EQ(spare->members.count(), 2);
    EXPECT_EQ(spare->members.at(1)->dx, 2);
    EXPECT_EQ(spare->members.at(0)->params.value("Speed"), 12);
    // The bytes were encoded from "Crate", so the first member takes its name from the file that
    // was loaded, not from the content.
    EXPECT_EQ(spare->members.at(0)->name, "Spare");
}

TEST_F(ObjectTypeFiles, SaveObjectWritesTheSelectedTypeAndRefusesNamesLeavingTheFolder) {
    addType("Crate", {{0, 0}, {3, 3}});
    show("Crate");
    // Three names that would leave the folder, then a plain one that must still save after the
    // refusals. Each round opens the dialogs afresh and has to end with them closed.
    for (const char* name : {"../escape", "sub/dir", "..", "Chest"}) {
        SCOPED_TRACE(name);
        type("b");
        type("s");
        ASSERT_TRUE(driver.shows("Save Object"));
        retype(name);
        type("s");
        // The string_view makes this compare characters; two plain char pointers would compare
        // addresses.
        if (std::string_view(name) != "Chest")
            testing_ui::expectNotice(driver, saveFailure(name, kRefusedNameReason));
        esc();
        EXPECT_EQ(editor()->switchObjects(), nullptr);
    }
    // Where the refused names would have landed: "../escape" one level above resources, and
    // "sub/dir" in a new folder inside it.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.gtsource"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "resources" / "sub"));
    ASSERT_TRUE(std::filesystem::exists(file("Chest")));
    ResourceStream stream(ResourceKind::Type);
    auto back = readTypeFile(stream, "Chest");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->members.count(), 2);
    EXPECT_EQ(back->members.at(1)->dy, 3);
    // Loading it through the list's file dialog under a taken name changes nothing.
    std::filesystem::rename(file("Chest"), file("Crate"));
    type("b");
    type("l");
    ASSERT_TRUE(driver.shows("Load Object"));
    enter();
    testing_ui::expectNotice(
        driver,
        "Could not load resources/Crate.gtsource: the world has an object type of that name already.");
    esc();
    ASSERT_EQ(world().customTypes.count(), 1);
    EXPECT_EQ(world().customTypes.at(0)->members.count(), 2);
    EXPECT_EQ(editor()->switchObjects(), nullptr);
}

}  // namespace
}  // namespace glimmor
