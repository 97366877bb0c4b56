/*
 * Checks how path text is split into a root and a list of steps, without an engine or a scene.
 * Well-formed texts are compared with steps built by hand through four small helpers, and
 * malformed ones must throw a PathError of kind Invalid. The parser settles what the text alone
 * can settle; where an object path could end in several places, it keeps the text whole and sets a
 * flag.
 */
#include "automation/PathSyntax.h"

#include <gtest/gtest.h>

using namespace strata;
using Kind = PathStep::Kind;

namespace {

PathStep Field(std::string name) { return {Kind::Field, std::move(name), std::nullopt}; }
// A numeric element keeps both its text and its number, so Index(0) holds "0" and 0. Key leaves
// the number empty, which is how the two are told apart.
PathStep Index(long long i) { return {Kind::Element, std::to_string(i), i}; }
PathStep Key(std::string key) { return {Kind::Element, std::move(key), std::nullopt}; }
PathStep Type(std::string name) { return {Kind::Component, std::move(name), std::nullopt}; }

TEST(PathSyntaxTest, RootsAndSteps) {
    struct Case {
        const char* text;
        PathRoot::Kind root;
        std::string name;
        std::vector<PathStep> steps;
    };
    // Quotes protect dots and brackets, so "a.b[c]" is one key, and blanks around an index are
    // dropped. Preferences, Time and Screen are reserved words with root kinds of their own, yet
    // their name is still stored in typeName. A lone type name is a complete path with no steps.
    const Case cases[] = {
        {"GameManager", PathRoot::Kind::Type, "GameManager", {}},
        {"GameManager.totalMoney.value", PathRoot::Kind::Type, "GameManager", {Field("totalMoney"), Field("value")}},
        {"Worker[2].targets[0].name", PathRoot::Kind::Type, "Worker", {Field("targets"), Index(0), Field("name")}},
        {"Save.table[World_0]", PathRoot::Kind::Type, "Save", {Field("table"), Key("World_0")}},
        {"Save.table[\"a.b[c]\"]", PathRoot::Kind::Type, "Save", {Field("table"), Key("a.b[c]")}},
        {"Save.table[ 3 ]", PathRoot::Kind::Type, "Save", {Field("table"), Index(3)}},
        {"A.ref:Collider.radius", PathRoot::Kind::Type, "A", {Field("ref"), Type("Collider"), Field("radius")}},
        {"Preferences.vip_bonus", PathRoot::Kind::Preferences, "Preferences", {Field("vip_bonus")}},
        {"Time.time", PathRoot::Kind::Time, "Time", {Field("time")}},
        {"Screen.width", PathRoot::Kind::Screen, "Screen", {Field("width")}},
    };
    for (const auto& c : cases) {
        ParsedPath p = PathSyntax::Parse(c.text);
        EXPECT_EQ(p.root.kind, c.root) << c.text;
        EXPECT_EQ(p.root.typeName, c.name) << c.text;
        EXPECT_EQ(p.steps, c.steps) << c.text;
    }
}

TEST(PathSyntaxTest, IndexAndFilterRoots) {
    ParsedPath indexed = PathSyntax::Parse("Worker[3].speed");
    EXPECT_EQ(indexed.root.index, 3);
    // The index right after the type name belongs to the root, so it must not appear again as a
    // step.
    EXPECT_EQ(indexed.steps, std::vector<PathStep>{Field("speed")});

    ParsedPath unquoted = PathSyntax::Parse("RewardButton{myRewardType=FreeGems}.interactable");
    // Stops the test here when no filter was found, since the checks on its parts would then say
    // nothing.
    ASSERT_TRUE(unquoted.root.hasFilter);
    EXPECT_EQ(unquoted.root.filterSteps, std::vector<PathStep>{Field("myRewardType")});
    EXPECT_EQ(unquoted.root.filterValue, "FreeGems");
    EXPECT_EQ(unquoted.steps, std::vector<PathStep>{Field("interactable")});

    // The braces inside the quotes belong to the value and must not close the filter. The part
    // before the equals sign may itself be a path of several steps.
    ParsedPath json = PathSyntax::Parse(R"(Layer{gameObject.name="Layer {2}"})");
    EXPECT_EQ(json.root.filterSteps, (std::vector<PathStep>{Field("gameObject"), Field("name")}));
    EXPECT_EQ(json.root.filterValue, "Layer {2}");

    // An unquoted value that is a JSON number or boolean keeps that type: this is the number 2,
    // which does not equal the text "2". The word FreeGems above is neither, so it becomes text.
    // Blanks around the equals sign do not count.
    EXPECT_EQ(PathSyntax::Parse("Layer{index = 2}").root.filterValue, 2);
    EXPECT_EQ(PathSyntax::Parse("Layer{open=true}").root.filterValue, true);
}

TEST(PathSyntaxTest, ObjectRoots) {
    ParsedPath typed = PathSyntax::Parse("/GamePlay/Canvas/Hud:Text.text");
    EXPECT_EQ(typed.root.kind, PathRoot::Kind::Object);
    // The colon marks where the object's path ends, so nothing is left to decide later.
    EXPECT_EQ(typed.root.objectPath, "/GamePlay/Canvas/Hud");
    EXPECT_FALSE(typed.root.objectSplitPending);
    EXPECT_EQ(typed.steps, (std::vector<PathStep>{Type("Text"), Field("text")}));

    // Without a type the object's name may hold dots, so the split waits for the engine.
    ParsedPath bare = PathSyntax::Parse("/GamePlay/Layer.1.activeSelf");
    EXPECT_TRUE(bare.root.objectSplitPending);
    // The text could mean the field activeSelf of an object named "Layer.1", or steps from an
    // object named "Layer". It is therefore kept whole, with its last part not yet cut off.
    EXPECT_EQ(bare.root.objectPath, "/GamePlay/Layer.1.activeSelf");
}

TEST(PathSyntaxTest, MalformedPathsAreRefusedWithThePlace) {
    // Some of these come close to valid paths. Worker[x] fails because a root's index must be a
    // number, though a later step may use such a key. /GamePlay names a scene but no object in it,
    // and Time takes no filter because it is not a component type.
    const char* bad[] = {"",           "3abc",          "Worker..speed", "Worker.speed[", "Worker[]",    "Worker[x]",
                         "Worker[-1]", "Worker{speed}", "Worker{=3}",    "Worker.a:",     "Worker.a:3x", "/GamePlay",
                         "/GamePlay/", "//x",           "Worker$",       "Worker.a]",     "Time{a=1}",   "Worker[1}"};
    for (const char* text : bad) {
        try {
            PathSyntax::Parse(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const PathError& e) {
            EXPECT_EQ(e.kind(), PathError::Kind::Invalid) << text;
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
}

}  // namespace
