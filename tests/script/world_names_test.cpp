/*
 * Checks how the names a world holds steer compilation: a `#` word becomes a CommandCall or a
 * Send, and a kind word is accepted or reported as an error. The tests change the fixture's world
 * between compilations that share one CompileState, so a name remembered from an earlier
 * compilation would show as a wrong node or message.
 */
#include <gtest/gtest.h>

#include "script/diagnostics.h"
#include "script_test_support.h"

namespace glimmor {
namespace {

using namespace testing_script;

// A world of its own per test, with one built-in type, so names can be added and renamed.
class WorldNames : public testing::Test {
protected:
    void SetUp() override { world.builtinTypes.add(std::make_unique<ObjectType>("Key", 2, 32, 0)); }

    // Takes the first child of the root's first child. A missing node reads as Error, so a test
    // expecting a Send or a call fails instead of following null.
    NodeKind statementKind(std::string_view text) {
        last = compileText(text, world, state);
        const ScriptNode* statement = nodeAt(last.root(), {0, 0});
        return statement ? statement->kind : NodeKind::Error;
    }

    // The message is copied out, so it outlives the tree in `last`, which the next compilation
    // replaces.
    std::string firstErrorText(std::string_view text) {
        last = compileText(text, world, state);
        const FoundError found = findFirstError(last.root());
        return found.error ? std::string(found.error->text) : std::string();
    }

    World world;
    CompileState state;
    // Its nodes refer into the compiled text, so that text must live as long as the tree is read;
    // the tests pass literals.
    Compiled last;
};

TEST_F(WorldNames, NamedCommandIsACallInAnyCase) {
    EXPECT_EQ(statementKind("#blink 1"), NodeKind::Send);
    world.commands.add(std::make_unique<Command>("Blink", ""));
    for (std::string_view text : {"#blink 1", "#BLINK 1", "#Blink"}) {
        EXPECT_EQ(statementKind(text), NodeKind::CommandCall) << text;
        EXPECT_FALSE(last.failed) << text;
    }
    // As the statement after an IF, written without `#`.
    last = compileText("#IF x blink 2 3", world, state);
    // The follower is a sibling, not a child: it sits at index 1 under the same node whose index 0
    // statementKind reads.
    const ScriptNode* follower = nodeAt(last.root(), {0, 1});
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(describeTree(*follower),
              "CommandCall@6(WordArg@6'blink' Condition@12(Sum@12(Term@12(Factor@12(WordArg@12'2'))))"
              " Condition@14(Sum@14(Term@14(Factor@14(WordArg@14'3')))))");
}

TEST_F(WorldNames, KeywordsWinOverCommandsOfTheSameName) {
    world.commands.add(std::make_unique<Command>("go", ""));
    world.commands.add(std::make_unique<Command>("send", ""));
    EXPECT_EQ(statementKind("#GO n"), NodeKind::Go);
    // SEND is not a keyword of the table, so a Command may take that name.
    EXPECT_EQ(statementKind("#SEND 1"), NodeKind::CommandCall);
}

// The same CompileState serves before and after the rename, so "#first" turning back into a Send
// shows that the earlier answer was not kept.
TEST_F(WorldNames, RenamedCommandIsFoundAtTheNextCompilation) {
    Command* command = world.commands.add(std::make_unique<Command>("first", ""));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(statementKind("#first"), NodeKind::CommandCall);
    ASSERT_TRUE(world.commands.rename(command, "second"));
    EXPECT_EQ(statementKind("#first"), NodeKind::Send);
    EXPECT_EQ(statementKind("#second"), NodeKind::CommandCall);
    world.commands.remove("second");
    EXPECT_EQ(statementKind("#second"), NodeKind::Send);
}

TEST_F(WorldNames, KindNamesComeFromCustomThenBuiltinTypes) {
    EXPECT_EQ(firstErrorText("#BECOME key"), "");
    EXPECT_EQ(firstErrorText("#BECOME Guard"), kInvalidKindMessage);
    ObjectType* guard = world.addCustomType(std::make_unique<ObjectType>("Guard", 0, 0, 0));
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(firstErrorText("#BECOME RED guard"), "");
    EXPECT_EQ(firstErrorText("#PUT n GUARD"), "");
    ASSERT_TRUE(world.renameCustomType(guard, "Sentry"));
    EXPECT_EQ(firstErrorText("#BECOME Guard"), kInvalidKindMessage);
    // One statement names a custom type and a built-in one, so both lists are consulted.
    EXPECT_EQ(firstErrorText("#CHANGE Sentry Key"), "");
}

TEST_F(WorldNames, ColourWordNeverNamesAKind) {
    // Even when a type carries a colour's name, the word is read as the colour.
    world.addCustomType(std::make_unique<ObjectType>("Red", 0, 0, 0));
    // RED is consumed as the colour, which leaves no word for the kind; in the next case the
    // second RED is refused as well.
    EXPECT_EQ(firstErrorText("#BECOME RED"), expectedTokenMessage("string"));
    EXPECT_EQ(firstErrorText("#BECOME RED RED"), expectedTokenMessage("string"));
    // GREEN, by contrast, is looked up as a kind: unknown at first, valid once a type has that
    // name.
    EXPECT_EQ(firstErrorText("#BECOME GREEN"), kInvalidKindMessage);
    world.addCustomType(std::make_unique<ObjectType>("Green", 0, 0, 0));
    EXPECT_EQ(firstErrorText("#BECOME GREEN"), "");
}

}  // namespace
}  // namespace glimmor
