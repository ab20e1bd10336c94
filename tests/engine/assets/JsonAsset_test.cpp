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
    float Speed = 4.0f;
    int Lives = 3;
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
        ADD_FAILURE() << "no error";
    }
    catch (const engine::AssetError& e)
    {
        EXPECT_EQ(e.File(), "config/Missing.json");
        EXPECT_NE(e.Problem().find("file not found"), std::string::npos) << e.what();
        EXPECT_NE(e.Problem().find((assets.Root() / "config/Missing.json").string()), std::string::npos)
            << e.what();
    }
}

TEST(JsonAsset, InvalidJsonGivesTheLineAndColumnOfTheFault)
{
    struct Case
    {
        const char* text;
        const char* where;
    };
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
            EXPECT_EQ(e.Problem().find("json.exception"), std::string::npos)
                << "library noise kept: " << e.what();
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
    engine::TemplateLibrary library(registry);
    Config config;
    engine::LoadRecord("config/Game.json", config);
    ASSERT_EQ(config.Levels.size(), 3u);
    EXPECT_EQ(config.Levels[0]->Name(), "Level 1");
    EXPECT_EQ(config.Levels[1]->Name(), "Level 2");
    EXPECT_FALSE(config.Levels[2]);
    EXPECT_EQ(config.Levels[0].Shared(), library.Load("levels/Level1.json")) << "loaded once, then cached";

    engine::Json written;
    engine::WriteRecord(config, written);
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
        EXPECT_EQ(e.File(), "config/Broken.json");
        EXPECT_EQ(e.JsonPath(), "/Levels/0");
        EXPECT_NE(e.Problem().find("levels/Nope.json: file not found"), std::string::npos) << e.what();
    }
}

} // namespace
