/*
 * Checks how records with a Reflect method are read from JSON and written back. Each sample record
 * hands its fields to a Reflector by key and reference, so one list of calls serves reading,
 * writing and the paths in messages. Most tests pass a document to ReadAllKinds, which fills a
 * freshly constructed AllKinds, and then look at the fields, the collected warnings or the thrown
 * AssetError. The round-trip test goes the other way through WriteRecord and reads its own output
 * again.
 */
#include "engine/assets/JsonAsset.h"
#include "engine/assets/Reflector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/gtc/epsilon.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

enum class eMode
{
    Walk = 0,
    Run = 1,
    Fly = 2
};

// Has no name table, so JSON holds it as an integer: 2 reads as C, while the string "B" is refused
// even though an enumerator has that spelling.
enum class eRaw
{
    A,
    B,
    C
};

} // namespace

// Must stand at global scope after eMode is declared, hence the unnamed namespace is closed and
// opened again around it. The listed names are both the accepted strings and the text of the
// error: "Swim" yields "expected one of Walk, Run, Fly".
ENGINE_ENUM_NAMES(eMode, {eMode::Walk, "Walk"}, {eMode::Run, "Run"}, {eMode::Fly, "Fly"});

namespace
{

// The two defaults differ, so a half-filled record shows which part was read: {"Min": 0.5} must
// give 0.5 and 1, {"Max": 4} must give 0 and 4.
struct Range
{
    float Min = 0.0f;
    float Max = 1.0f;
    void Reflect(engine::Reflector& r)
    {
        r.Field("Min", Min);
        r.Field("Max", Max);
    }
};

// Neither default is zero or empty, so a list element that sets one field proves that the other
// came from a default-constructed Level.
struct Level
{
    int PlayerNumber = 2;
    std::string Name = "unnamed";
    void Reflect(engine::Reflector& r)
    {
        r.Field("PlayerNumber", PlayerNumber);
        r.Field("Name", Name);
    }
};

// Puts records inside a list inside a record. The key "Levels" therefore appears twice in paths
// such as /Levels/Levels/2/PlayerNumber: once from AllKinds, once from here.
struct LevelList
{
    std::vector<Level> Levels;
    void Reflect(engine::Reflector& r) { r.Field("Levels", Levels); }
};

// One field of every supported kind, each with a default that differs from the test data.
struct AllKinds
{
    bool Flag = false;
    int Count = 0;
    // The narrow type brings a range check: 255 still fits, and 300 must be an error instead of
    // wrapping to 44.
    std::uint8_t Small = 0;
    float Speed = 1.0f;
    double Precise = 0.0;
    std::string Label = "default";
    eMode Mode = eMode::Walk;
    eRaw Raw = eRaw::A;
    glm::vec2 V2{0.0f};
    glm::vec3 V3{0.0f};
    glm::vec4 V4{0.0f};
    engine::Color Tint{1.0f};
    engine::Color HexTint{0.0f};
    engine::Color HexAlpha{0.0f};
    // The glm constructor takes w first, so this is the identity rotation; the four-number JSON
    // form puts w last.
    glm::quat Euler{1, 0, 0, 0};
    glm::quat Quat{1, 0, 0, 0};
    // Starts non-empty so that appending would show up as 9, 3, 1, 2 instead of 3, 1, 2.
    std::vector<int> Numbers{9};
    std::vector<bool> Bits;
    std::vector<eMode> Modes;
    LevelList Levels;
    std::map<std::string, float> Weights;
    // A list of pairs, because a std::map would sort "alpha" before "zeta" and lose the order of
    // the document.
    std::vector<std::pair<std::string, int>> Ordered;
    std::unordered_map<std::string, Range> Ranges;
    Range Span;
    // Reflected but absent from k_AllKinds, so 42 has to survive a read.
    int Untouched = 42;

    // The order of these calls is the order of the written keys. The round-trip test expects
    // "Flag" first and 25 keys in total, so adding or moving a field here means updating that
    // test.
    void Reflect(engine::Reflector& r)
    {
        r.Field("Flag", Flag);
        r.Field("Count", Count);
        r.Field("Small", Small);
        r.Field("Speed", Speed);
        r.Field("Precise", Precise);
        r.Field("Label", Label);
        r.Field("Mode", Mode);
        r.Field("Raw", Raw);
        r.Field("V2", V2);
        r.Field("V3", V3);
        r.Field("V4", V4);
        r.Field("Tint", Tint);
        r.Field("HexTint", HexTint);
        r.Field("HexAlpha", HexAlpha);
        r.Field("Euler", Euler);
        r.Field("Quat", Quat);
        r.Field("Numbers", Numbers);
        r.Field("Bits", Bits);
        r.Field("Modes", Modes);
        r.Field("Levels", Levels);
        r.Field("Weights", Weights);
        r.Field("Ordered", Ordered);
        r.Field("Ranges", Ranges);
        r.Field("Span", Span);
        r.Field("Untouched", Untouched);
    }
};

// Sets each field except Untouched, and some only in part: the first level has no Name, the second
// no PlayerNumber, and the two ranges give one bound each.
const char* const k_AllKinds = R"({
  "Flag": true, "Count": -7, "Small": 200, "Speed": 2.5, "Precise": 0.125, "Label": "hello",
  "Mode": "Run", "Raw": 2,
  "V2": [1, 2], "V3": [1, 2, 3], "V4": [1, 2, 3, 4],
  "Tint": [0.5, 0.25, 0, 1], "HexTint": "#FF8000", "HexAlpha": "#00000080",
  "Euler": [0, 90, 0], "Quat": [0, 0, 0.70710678, 0.70710678],
  "Numbers": [3, 1, 2], "Bits": [true, false, true], "Modes": ["Fly", 0],
  "Levels": {"Levels": [{"PlayerNumber": 3}, {"Name": "second"}]},
  "Weights": {"b": 2.5, "a": 1},
  "Ordered": {"zeta": 1, "alpha": 2},
  "Ranges": {"Default": {"Min": 0.5}},
  "Span": {"Max": 4}
})";

// The file name only labels errors and warnings, since the JSON is already parsed. An AssetError
// passes straight through to the caller, and warnings are dropped unless a list is given.
AllKinds ReadAllKinds(const engine::Json& i_Json, std::vector<std::string>* o_Warnings = nullptr)
{
    AllKinds out;
    engine::ReadRecord(i_Json, out, "kinds.json", o_Warnings);
    return out;
}

// Compares each component within 1e-5, because rotating by a rounded 0.70710678 does not land
// exactly on 0 and 1.
bool Near(const glm::vec3& a, const glm::vec3& b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}
bool Near(const glm::vec4& a, const glm::vec4& b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}

// The empty warning list matters as much as the values: it shows that each key in the document was
// claimed by a Field call, at nested levels too.
TEST(Reflector, ReadsEveryFieldKindAndKeepsDefaultsOfAbsentFields)
{
    std::vector<std::string> warnings;
    const AllKinds k = ReadAllKinds(engine::Json::parse(k_AllKinds), &warnings);
    EXPECT_TRUE(warnings.empty());

    EXPECT_TRUE(k.Flag);
    EXPECT_EQ(k.Count, -7);
    EXPECT_EQ(k.Small, 200);
    EXPECT_FLOAT_EQ(k.Speed, 2.5f);
    EXPECT_DOUBLE_EQ(k.Precise, 0.125);
    EXPECT_EQ(k.Label, "hello");
    EXPECT_EQ(k.Mode, eMode::Run);
    EXPECT_EQ(k.Raw, eRaw::C);
    EXPECT_EQ(k.V2, glm::vec2(1, 2));
    EXPECT_EQ(k.V3, glm::vec3(1, 2, 3));
    EXPECT_EQ(k.V4, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(k.Tint, glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));
    // Pairs of hex digits are divided by 255: FF gives 1, 80 gives 128/255 or about 0.502, 00
    // gives 0. Six digits carry no alpha, which becomes 1.
    EXPECT_TRUE(Near(k.HexTint, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // With eight digits the last pair is the alpha, here 80, so 128/255.
    EXPECT_TRUE(Near(k.HexAlpha, {0.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    // 90 degrees about Y turns forward (+Z) into +X; the quaternion [0,0,s,s] is 90 degrees about Z.
    EXPECT_TRUE(Near(k.Euler * glm::vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(Near(k.Quat * glm::vec3(1, 0, 0), {0, 1, 0}));
    EXPECT_EQ(k.Numbers, (std::vector<int>{3, 1, 2})) << "reading replaces the default list";
    EXPECT_EQ(k.Bits, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k.Modes, (std::vector<eMode>{eMode::Fly, eMode::Walk})) << "names and integers both read";
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(k.Levels.Levels.size(), 2u);
    EXPECT_EQ(k.Levels.Levels[0].PlayerNumber, 3);
    EXPECT_EQ(k.Levels.Levels[0].Name, "unnamed") << "a record in a list keeps its defaults";
    EXPECT_EQ(k.Levels.Levels[1].PlayerNumber, 2);
    EXPECT_EQ(k.Levels.Levels[1].Name, "second");
    EXPECT_EQ(k.Weights, (std::map<std::string, float>{{"a", 1.0f}, {"b", 2.5f}}));
    EXPECT_EQ(k.Ordered, (std::vector<std::pair<std::string, int>>{{"zeta", 1}, {"alpha", 2}}))
        << "the pair list keeps the file's order";
    ASSERT_EQ(k.Ranges.count("Default"), 1u);
    EXPECT_FLOAT_EQ(k.Ranges.at("Default").Min, 0.5f);
    EXPECT_FLOAT_EQ(k.Ranges.at("Default").Max, 1.0f);
    EXPECT_FLOAT_EQ(k.Span.Min, 0.0f);
    EXPECT_FLOAT_EQ(k.Span.Max, 4.0f);
    EXPECT_EQ(k.Untouched, 42);
}

// Two passes are compared, JSON to record to JSON and once more, so anything lost or changed by
// writing makes the second output differ from the first.
TEST(Reflector, WritesFieldsInDeclarationOrderAndReadsThemBack)
{
    AllKinds k = ReadAllKinds(engine::Json::parse(k_AllKinds));
    engine::Json written;
    engine::WriteRecord(k, written);

    ASSERT_TRUE(written.is_object());
    // Keys sorted by name would begin with "Bits", so this also pins that the JSON type keeps
    // insertion order.
    EXPECT_EQ(written.begin().key(), "Flag");
    EXPECT_EQ(written.size(), 25u) << "every field is written, absent ones included";
    EXPECT_EQ(written["Mode"], "Run") << "a named enum is written by name";
    EXPECT_EQ(written["Raw"], 2) << "an enum without names is written as its integer";
    EXPECT_EQ(written["Ordered"].begin().key(), "zeta");
    EXPECT_EQ(written["Quat"].size(), 4u) << "rotations are written exactly, as quaternions";

    AllKinds back = ReadAllKinds(written);
    engine::Json rewritten;
    engine::WriteRecord(back, rewritten);
    EXPECT_EQ(rewritten, written);
    // Exact equality works because the quaternion itself is written; going back through Euler
    // angles would bring in rounding.
    EXPECT_EQ(back.Euler, k.Euler);
    EXPECT_EQ(back.HexTint, k.HexTint);
    EXPECT_EQ(back.Ordered, k.Ordered);
}

// Each document holds one mistake, and the read must throw an AssetError with the exact JSON path
// and a text naming what was expected and what was found.
TEST(Reflector, WrongTypesNameTheFileThePathAndBothTypes)
{
    struct Case
    {
        const char* json;
        const char* path;
        const char* expected;
        const char* found;
    };
    // The path stops where the value is checked as a whole: a bad number in a vector is reported
    // at /V2, a bad list element at its index, /Modes/1. A slash inside a key is escaped as ~1, so
    // "a/b" becomes a~1b, and a wrong root has the empty path.
    const Case cases[] = {
        {R"({"Levels": {"Levels": [{}, {}, {"PlayerNumber": "3"}]}})", "/Levels/Levels/2/PlayerNumber",
         "expected integer", "found string \"3\""},
        {R"({"Count": 3.5})", "/Count", "expected integer", "found number 3.5"},
        {R"({"Small": 300})", "/Small", "expected integer in [0, 255]", "found integer 300"},
        {R"({"Flag": 1})", "/Flag", "expected boolean", "found integer 1"},
        {R"({"Label": null})", "/Label", "expected string", "found null"},
        {R"({"V3": [1, 2]})", "/V3", "expected array of 3 numbers", "found array of 2"},
        {R"({"V2": [1, "2"]})", "/V2", "expected array of 2 numbers", "found array of 2"},
        {R"({"HexTint": "#GG0000"})", "/HexTint", "expected colour", "found string \"#GG0000\""},
        {R"({"Quat": [1, 2]})", "/Quat", "expected array of 3 Euler angles or 4 quaternion numbers",
         "found array"},
        {R"({"Mode": "Swim"})", "/Mode", "expected one of Walk, Run, Fly", "found string \"Swim\""},
        {R"({"Raw": "B"})", "/Raw", "expected integer", "found string \"B\""},
        {R"({"Modes": ["Run", true]})", "/Modes/1", "expected integer or enum name", "found boolean true"},
        {R"({"Numbers": {"a": 1}})", "/Numbers", "expected array", "found object"},
        {R"({"Weights": [1]})", "/Weights", "expected object", "found array of 1"},
        {R"({"Span": 5})", "/Span", "expected object", "found integer 5"},
        {R"({"Ranges": {"a/b": {"Max": "x"}}})", "/Ranges/a~1b/Max", "expected number", "found string \"x\""},
        {R"([1, 2])", "", "expected object", "found array of 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        try
        {
            ReadAllKinds(engine::Json::parse(c.json));
            // Reached only when the read did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        }
        catch (const engine::AssetError& e)
        {
            EXPECT_EQ(e.File(), "kinds.json");
            EXPECT_EQ(e.JsonPath(), c.path);
            EXPECT_NE(e.Problem().find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(e.Problem().find(c.found), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start, so the message has to begin with
            // the file name.
            EXPECT_EQ(std::string(e.what()).rfind("kinds.json", 0), 0u) << e.what();
        }
    }
}

// An integer field takes 3.0 because nothing is lost, while 3.5 is refused in the error table. A
// float field takes the integer 2.
TEST(Reflector, AcceptsWholeNumbersWrittenAsDecimals)
{
    const AllKinds k = ReadAllKinds(engine::Json::parse(R"({"Count": 3.0, "Speed": 2, "Small": 255})"));
    EXPECT_EQ(k.Count, 3);
    EXPECT_FLOAT_EQ(k.Speed, 2.0f);
    EXPECT_EQ(k.Small, 255);
}

TEST(Reflector, UnknownKeysAreWarningsAtEveryDepthAndDoNotStopReading)
{
    std::vector<std::string> warnings;
    const AllKinds k =
        ReadAllKinds(engine::Json::parse(R"({"Speeed": 9, "Speed": 3, "Span": {"Mn": 1, "Max": 2},
                                "Levels": {"Levels": [{"Extra": true, "PlayerNumber": 5}]}})"),
                     &warnings);
    EXPECT_FLOAT_EQ(k.Speed, 3.0f);
    EXPECT_FLOAT_EQ(k.Span.Max, 2.0f);
    EXPECT_EQ(k.Levels.Levels.at(0).PlayerNumber, 5);
    // The order in which nested and outer levels report is left open; only the set of messages is
    // fixed.
    EXPECT_THAT(warnings, ::testing::UnorderedElementsAre("kinds.json: /Span/Mn: unknown field",
                                                          "kinds.json: /Levels/Levels/0/Extra: unknown field",
                                                          "kinds.json: /Speeed: unknown field"));
}

// A reference is stored as an object path, which means nothing without a tree to search. Plain
// ReadRecord has no such tree, so null is the one value shown to be accepted and a string must
// throw.
TEST(Reflector, ReferencesOutsideATemplateAreNullOrAnError)
{
    struct Holder
    {
        engine::Ref<engine::GameObject> Target;
        void Reflect(engine::Reflector& r) { r.Field("Target", Target); }
    };
    Holder h;
    EXPECT_NO_THROW(engine::ReadRecord(engine::Json::parse(R"({"Target": null})"), h));
    EXPECT_FALSE(h.Target);
    try
    {
        engine::ReadRecord(engine::Json::parse(R"({"Target": "Body"})"), h, "cfg.json");
        ADD_FAILURE() << "a path needs a template";
    }
    catch (const engine::AssetError& e)
    {
        EXPECT_EQ(e.JsonPath(), "/Target");
        EXPECT_NE(e.Problem().find("needs a template"), std::string::npos) << e.what();
    }
    // The failed read left no target, so the reference is written as null.
    engine::Json out;
    engine::WriteRecord(h, out);
    EXPECT_TRUE(out["Target"].is_null());
}

} // namespace
