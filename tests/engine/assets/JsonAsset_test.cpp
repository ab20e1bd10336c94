/*
 * Loads records from JSON files in a temporary asset folder and checks both the values and the
 * error reports. A record lists its fields in Reflect, and LoadRecord uses that list to fill it
 * from the file, while WriteRecord uses it to write the record back. Failures arrive as
 * AssetError, which carries the file, the path inside the document and the problem text. Template
 * fields also need a TemplateLibrary, which must exist before the record is loaded.
 */
#include "engine/assets/JsonAsset.h"
#include "engine/assets/Template.h"

#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

struct Movement
{
    // The initial values serve as defaults: a field missing from the file keeps them.
    float Speed = 4.0f;
    int Lives = 3;
    // One list serves both reading and writing, so a field left out here would be neither loaded
    // nor saved.
    void Reflect(engine::Reflector& r)
    {
        r.Field("Speed", Speed);
        r.Field("Lives", Lives);
    }
};

struct Config
{
    std::string Title = "untitled";
    Movement Player;
    std::vector<engine::TemplateRef> Levels;
    void Reflect(engine::Reflector& r)
    {
        r.Field("Title", Title);
        r.Field("Player", Player);
        r.Field("Levels", Levels);
    }
};

TEST(JsonAsset, LoadsARecordFromAFileUnderTheAssetRoot)
{
    test::TempAssets assets;
    // Jump is not a field of Movement and only earns a warning, while Lives is absent and stays at
    // 3.
    assets.Write("config/Game.json", R"({"Title": "Arena", "Player": {"Speed": 6.5, "Jump": 2}})");

    Config config;
    std::vector<std::string> warnings;
    engine::LoadRecord("config/Game.json", config, &warnings);
    EXPECT_EQ(config.Title, "Arena");
    EXPECT_FLOAT_EQ(config.Player.Speed, 6.5f);
    EXPECT_EQ(config.Player.Lives, 3);
    EXPECT_EQ(warnings, (std::vector<std::string>{"config/Game.json: /Player/Jump: unknown field"}));
}

TEST(JsonAsset, AssetPathsResolveUnderTheRootAndAbsolutePathsStay)
{
    test::TempAssets assets;
    // The path is normalised too: `levels/..` cancels out before the comparison.
    EXPECT_EQ(engine::ResolveAssetPath("levels/../config/Game.json"), assets.Root() / "config/Game.json");
    EXPECT_EQ(engine::ResolveAssetPath("/tmp/elsewhere.json"), std::filesystem::path("/tmp/elsewhere.json"));
}

TEST(JsonAsset, AMissingFileNamesTheAssetPathAndWhereItLooked)
{
    test::TempAssets assets;
    Config config;
    try
    {
        engine::LoadRecord("config/Missing.json", config);
        // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "no error";
    }
    catch (const engine::AssetError& e)
    {
        EXPECT_EQ(e.File(), "config/Missing.json");
        EXPECT_NE(e.Problem().find("file not found"), std::string::npos) << e.what();
        // The message also gives the full resolved path, so a wrong asset root can be recognised.
        EXPECT_NE(e.Problem().find((assets.Root() / "config/Missing.json").string()), std::string::npos)
            << e.what();
    }
}

TEST(JsonAsset, InvalidJsonGivesTheLineAndColumnOfTheFault)
{
    std::string deepest;
    for (std::size_t i = 0; i < engine::k_MaxJsonDepth; ++i) deepest += "/0";
    struct Case
    {
        const char* text;
        const char* where;
    };
    // Columns count from 1. In the first case two spaces, the quoted Title, a colon and a space
    // fill columns 1 to 11, which puts the @ at 12.
    const Case cases[] = {
        {"{\n  \"Speed\": 1,\n  \"Title\": @\n}", "line 3, column 12"},
        {"{\"Speed\": 1,,}", "line 1, column 13"},
        {"{\n\"Speed\": 1", "line 2, column 11"}, // runs out of text right after the last character
    };
    test::TempAssets assets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        assets.Write("bad.json", c.text);
        Config config;
        try
        {
            engine::LoadRecord("bad.json", config);
            ADD_FAILURE() << "no error";
        }
        catch (const engine::AssetError& e)
        {
            EXPECT_EQ(e.File(), "bad.json");
            EXPECT_NE(e.Problem().find(c.where), std::string::npos) << e.what();
            EXPECT_NE(e.Problem().find("invalid JSON"), std::string::npos) << e.what();
            // The parser's own exception prefix must be stripped from the text shown to users.
            EXPECT_EQ(e.Problem().find("json.exception"), std::string::npos)
                << "library noise kept: " << e.what();
        }
    }
}

TEST(JsonAsset, HostileDocumentsAreErrorsNamingWhereNotCrashes)
{
    // Far past the limit, so a parser that called itself for each level could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Exactly at the limit and still accepted, so the limit itself is an allowed depth.
    const std::string justDeepEnough =
        std::string(engine::k_MaxJsonDepth, '[') + std::string(engine::k_MaxJsonDepth, ']');
    std::string deepest;
    // Path of the first array that is too deep. With a limit of 2, for example, the third bracket
    // sits at /0/0, one step for each allowed level.
    for (std::size_t i = 0; i < engine::k_MaxJsonDepth; ++i) deepest += "/0";
    struct Case
    {
        std::string text;
        std::string field;   // empty: the fault is placed by line and column
        std::string problem; // empty: the document is accepted
    };
    // An overflow is placed at the number's last character: 1e400 fills columns 11 to 15.
    // Duplicate keys are reported by JSON pointer, in which a slash inside a key is written ~1 and
    // a tilde ~0.
    const Case cases[] = {
        {R"({"Speed": 1e400})", "", "line 1, column 15: invalid JSON: number overflow parsing '1e400'"},
        {R"({"Player": {"Lives": [1, -1e999]}})", "", "number overflow"},
        {R"({"Speed": 1, "Speed": 2})", "/Speed", "given twice"},
        {R"({"Levels": [{"A": 1}, {"B": 2, "B": 3}]})", "/Levels/1/B", "given twice"},
        {R"({"A": {"Speed": 1}, "B": {"Speed": 2}})", "", ""}, // the same key in two objects is fine
        {R"({"a/b": {"c~d": 1, "c~d": 1}})", "/a~1b/c~0d", "given twice"},
        {deep, deepest, "nested deeper than"},
        {justDeepEnough, "", ""},
    };
    for (const Case& c : cases)
    {
        // Cut short so that the 200000-character case does not flood the failure output.
        SCOPED_TRACE(c.text.substr(0, 60));
        try
        {
            engine::ParseJson(c.text, "hostile.json");
            // A case without a problem must get this far, and one with a problem must have thrown
            // already.
            EXPECT_TRUE(c.problem.empty()) << "accepted";
        }
        catch (const engine::AssetError& e)
        {
            EXPECT_FALSE(c.problem.empty()) << e.what();
            EXPECT_EQ(e.File(), "hostile.json");
            EXPECT_EQ(e.JsonPath(), c.field);
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(JsonAsset, TemplateFieldsOfARecordLoadThroughTheCurrentLibrary)
{
    test::TempAssets assets;
    assets.Write("levels/Level1.json", R"({"name": "Level 1"})");
    assets.Write("levels/Level2.json", R"({"name": "Level 2"})");
    assets.Write("config/Game.json", R"({"Levels": ["levels/Level1.json", "levels/Level2.json", null]})");

    engine::ComponentRegistry registry;
    // LoadRecord is not given the library and finds it as the current one, so it is created first.
    // The registry can stay empty because these levels have no components.
    engine::TemplateLibrary library(registry);
    Config config;
    engine::LoadRecord("config/Game.json", config);
    ASSERT_EQ(config.Levels.size(), 3u);
    EXPECT_EQ(config.Levels[0]->Name(), "Level 1");
    EXPECT_EQ(config.Levels[1]->Name(), "Level 2");
    // A null entry keeps its place in the list as an empty reference instead of being dropped.
    EXPECT_FALSE(config.Levels[2]);
    EXPECT_EQ(config.Levels[0].Shared(), library.Load("levels/Level1.json")) << "loaded once, then cached";

    engine::Json written;
    engine::WriteRecord(config, written);
    // References are written back as their asset paths, and the empty one as null, so the file
    // survives a round trip.
    EXPECT_EQ(written["Levels"],
              engine::Json::parse(R"(["levels/Level1.json", "levels/Level2.json", null])"));

    assets.Write("config/Broken.json", R"({"Levels": ["levels/Nope.json"]})");
    try
    {
        engine::LoadRecord("config/Broken.json", config);
        ADD_FAILURE() << "no error";
    }
    catch (const engine::AssetError& e)
    {
        // The error points at the file and field holding the bad reference, and the problem text
        // names the missing template.
        EXPECT_EQ(e.File(), "config/Broken.json");
        EXPECT_EQ(e.JsonPath(), "/Levels/0");
        EXPECT_NE(e.Problem().find("levels/Nope.json: file not found"), std::string::npos) << e.what();
    }
}

} // namespace
