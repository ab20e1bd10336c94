/*
 * Checks that object trees are built from JSON templates, copied from live objects and written
 * back to JSON. A TemplateLibrary parses or loads a document, using a ComponentRegistry to turn
 * type names into components, and Instantiate then puts copies into the scene of the test engine.
 * Census components record in the shared g_Log what they see on waking, which lets the tests check
 * that a tree is complete and linked by then. TakeLog reads and empties that log, so each check
 * covers only what happened since the last call. LiveCopyTest adds a hand-built tree for copying
 * objects that no template describes.
 */
#include "engine/assets/Template.h"

#include "support/TempAssets.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/gtc/epsilon.hpp>

#include <string>
#include <vector>

namespace
{

// Shared by all Census components in the process, so the fixture clears it before each test;
// otherwise entries of an earlier test would leak into the next.
std::vector<std::string> g_Log;

class Body : public engine::Component
{
  public:
    float m_Mass = 1.0f;
    void Reflect(engine::Reflector& r) override { r.Field("Mass", m_Mass); }
};

// Covers the kinds of reference: to a component, to an object and to a list of objects. In JSON
// each is an object path; for m_Body the path names the object that holds the Body.
class Brain : public engine::Component
{
  public:
    engine::Ref<Body> m_Body;
    engine::Ref<engine::GameObject> m_Head;
    engine::Ref<engine::GameObject> m_Target;
    std::vector<engine::Ref<engine::GameObject>> m_Limbs;
    void Reflect(engine::Reflector& r) override
    {
        r.Field("Body", m_Body);
        r.Field("Head", m_Head);
        r.Field("Target", m_Target);
        r.Field("Limbs", m_Limbs);
    }
};

// Logs what it can see when it wakes: how many components its whole tree holds, the total mass of
// its bodies and whether every brain's body reference is already set.
class Census : public engine::Component
{
  public:
    // Climbs to the topmost parent first, so even the deepest object reports on the whole tree. In
    // k_Bot the five components and the one mass of 5 give "Head.Awake 5 5 linked"; a smaller
    // count would mean that waking began before the tree was complete.
    void Awake() override
    {
        const engine::GameObject* top = &GetGameObject();
        while (top->Parent())
            top = top->Parent();
        std::size_t components = 0;
        Count(*top, components);
        float mass = 0.0f;
        for (Body* b : top->GetComponentsInChildren<Body>(true))
            mass += b->m_Mass;
        // Stays true when the tree has no Brain, which is why a lone crate logs "linked" too.
        bool linked = true;
        for (Brain* b : top->GetComponentsInChildren<Brain>(true))
            linked = linked && b->m_Body;
        g_Log.push_back(Name() + ".Awake " + std::to_string(components) + " " + std::to_string(int(mass)) +
                        (linked ? " linked" : " unlinked"));
    }
    void OnEnable() override { g_Log.push_back(Name() + ".OnEnable"); }

  private:
    // Adds the components of the object itself and then descends into each child without looking
    // at its active state, so inactive objects are counted.
    static void Count(const engine::GameObject& i_Object, std::size_t& io_Count)
    {
        io_Count += i_Object.ComponentCount();
        for (std::size_t i = 0; i < i_Object.ChildCount(); ++i)
            Count(i_Object.Child(i), io_Count);
    }
};

// Holds a reference to a whole template instead of an object; in JSON it is written as the asset
// path.
class Spawner : public engine::Component
{
  public:
    engine::TemplateRef m_Prefab;
    void Reflect(engine::Reflector& r) override { r.Field("Prefab", m_Prefab); }
};

// Deliberately kept out of the registry, so that copying an object that carries it has to fail.
class Unregistered : public engine::Component
{
};

// Five components in all: Census and Brain on the root, Body and Census on Torso, Census on Head.
// Brain leaves out "Target", and its "Limbs" contain "" to refer to the root. Two tests edit this
// text by searching for the exact spelling of a name, so its spacing matters.
const char* const k_Bot = R"({
  "name": "Bot",
  "components": [
    {"type": "Census"},
    {"type": "Brain", "Body": "Torso", "Head": "Torso/Head", "Limbs": ["Torso", "", "Torso/Head"]}
  ],
  "children": [
    {"name": "Torso", "components": [{"type": "Body", "Mass": 5}, {"type": "Census"}],
     "children": [{"name": "Head", "components": [{"type": "Census"}]}]}
  ]
})";

class TemplateTest : public ::testing::Test
{
  protected:
    // The members already exist when this body runs, so the library was constructed from a
    // registry that was still empty. The types must be registered here, before a test parses a
    // document that names them.
    TemplateTest()
    {
        registry.Register<Body>("Body");
        registry.Register<Brain>("Brain");
        registry.Register<Census>("Census");
        registry.Register<Spawner>("Spawner");
        g_Log.clear();
    }

    // The fixed name "test.json" is what the error and warning tests expect at the front of
    // messages.
    std::shared_ptr<const engine::Template> Parse(std::string_view i_Text)
    {
        return library.ParseText(i_Text, "test.json");
    }

    // Copies the log before clearing it, so that two calls in a row give the entries and then an
    // empty list.
    std::vector<std::string> TakeLog()
    {
        auto out = g_Log;
        g_Log.clear();
        return out;
    }

    /// The AssetError a load throws, or a failure.
    engine::AssetError LoadError(std::string_view i_Text)
    {
        try
        {
            Parse(i_Text);
        }
        catch (const engine::AssetError& e)
        {
            return e;
        }
        // Not a fatal assertion, since those cannot be used in a function that returns a value.
        // The error returned below has an empty file name, so the caller's check against
        // "test.json" fails as well.
        ADD_FAILURE() << "no error for " << i_Text;
        return engine::AssetError("", "", "");
    }

    // Declared before library, because members are initialised in declaration order and the
    // library takes the registry in its initialiser.
    engine::ComponentRegistry registry;
    test::TestEngine t;
    engine::TemplateLibrary library{registry};
};

bool Near(const glm::vec3& a, const glm::vec3& b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// ---------------------------------------------------------------------------------------------

TEST_F(TemplateTest, BuildsTheTreeWithNamesTagsActivityTransformsAndComponentFlags)
{
    // Rotation comes in two forms, told apart by length: three numbers are Euler angles in
    // degrees, four are a quaternion. Lid leaves out its tag and position and has to fall back to
    // defaults.
    const auto tpl = Parse(R"({
      "name": "Crate", "tag": "Prop",
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
      "components": [{"type": "Census", "enabled": false}],
      "children": [
        {"name": "Lid", "active": false, "transform": {"rotation": [0, 0, 0.70710678, 0.70710678], "scale": [1, 2, 3]}},
        {"name": "Label"}
      ]
    })");
    EXPECT_EQ(tpl->Name(), "Crate");
    EXPECT_TRUE(tpl->Warnings().empty());

    engine::GameObject& crate = engine::Instantiate(*tpl);
    EXPECT_EQ(crate.Name(), "Crate");
    EXPECT_EQ(crate.Tag(), "Prop");
    EXPECT_TRUE(crate.ActiveInHierarchy());
    EXPECT_EQ(crate.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(Near(crate.GetTransform().Forward(), {1, 0, 0})) << "Euler degrees: 90 about Y";
    EXPECT_EQ(crate.GetTransform().LocalScale(), glm::vec3(2)) << "one number is a uniform scale";
    ASSERT_EQ(crate.ChildCount(), 2u);
    const engine::GameObject& lid = crate.Child(0);
    EXPECT_EQ(lid.Name(), "Lid");
    EXPECT_EQ(lid.Tag(), "Untagged");
    EXPECT_FALSE(lid.ActiveSelf());
    EXPECT_TRUE(Near(lid.GetTransform().LocalRotation() * glm::vec3(1, 0, 0), {0, 1, 0}))
        << "a quaternion [x,y,z,w]";
    EXPECT_EQ(lid.GetTransform().LocalScale(), glm::vec3(1, 2, 3));
    EXPECT_EQ(crate.Child(1).Name(), "Label");

    auto* census = crate.GetComponent<Census>();
    ASSERT_NE(census, nullptr);
    EXPECT_FALSE(census->Enabled());
    // One component, no mass, no brain. The missing "Crate.OnEnable" is the point: a disabled
    // component still gets Awake.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Crate.Awake 1 0 linked"}))
        << "a disabled component wakes, unenabled";

    EXPECT_EQ(library.ParseText("{}", "props/Barrel.json")->Name(), "Barrel")
        << "an unnamed root takes the file's stem";
}

TEST_F(TemplateTest, EveryComponentWakesOnlyOnceTheWholeCopyIsBuiltAndLinked)
{
    // Parsing alone is checked first. The log must be empty here, or the entries expected after
    // Instantiate could stem from the trial copy.
    const auto tpl = Parse(k_Bot);
    EXPECT_TRUE(TakeLog().empty()) << "loading builds a trial copy that never wakes";
    EXPECT_EQ(t.Scene().RootCount(), 0u) << "and never touches the scene";

    engine::Instantiate(*tpl);
    // Each object gets Awake and OnEnable before the next one starts, parents before children. All
    // report the same totals, so no Awake ran on a half-built tree.
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"Bot.Awake 5 5 linked", "Bot.OnEnable", "Torso.Awake 5 5 linked",
                                        "Torso.OnEnable", "Head.Awake 5 5 linked", "Head.OnEnable"}));
}

// Paths are resolved anew for each copy. If the references were resolved once and shared, the
// second brain would point into the first tree and the loop would fail on b.
TEST_F(TemplateTest, EachCopyReferencesItsOwnObjects)
{
    const auto tpl = Parse(k_Bot);
    engine::GameObject& a = engine::Instantiate(*tpl);
    engine::GameObject& b = engine::Instantiate(*tpl);

    for (engine::GameObject* copy : {&a, &b})
    {
        engine::GameObject* torso = copy->FindPath("Torso");
        engine::GameObject* head = copy->FindPath("Torso/Head");
        // Fatal, because both pointers are dereferenced or compared below and a null would
        // otherwise crash or mislead.
        ASSERT_TRUE(torso && head);
        const Brain* brain = copy->GetComponent<Brain>();
        EXPECT_EQ(brain->m_Body.Get(), torso->GetComponent<Body>());
        EXPECT_EQ(brain->m_Head.Get(), head);
        EXPECT_FALSE(brain->m_Target) << "a field the template leaves out stays none";
        ASSERT_EQ(brain->m_Limbs.size(), 3u);
        EXPECT_EQ(brain->m_Limbs[0].Get(), torso);
        EXPECT_EQ(brain->m_Limbs[1].Get(), copy) << "\"\" is the template's root";
        EXPECT_EQ(brain->m_Limbs[2].Get(), head);
        EXPECT_FLOAT_EQ(torso->GetComponent<Body>()->m_Mass, 5.0f);
    }
    // The loop compares each copy with itself; this line adds that the two bodies are really
    // different objects.
    EXPECT_NE(a.GetComponent<Brain>()->m_Body.Get(), b.GetComponent<Brain>()->m_Body.Get());
}

TEST_F(TemplateTest, AnInactiveRootOrChildWakesNothingUntilActivated)
{
    std::string inactiveRoot = k_Bot;
    // Replaces the 13 characters of "name": "Bot", quotes included, with the same text plus an
    // active flag. If the spelling in k_Bot changed, find would return npos and replace would
    // throw std::out_of_range.
    inactiveRoot.replace(inactiveRoot.find("\"name\": \"Bot\""), 13, R"("name": "Bot", "active": false)");
    engine::GameObject& bot = engine::Instantiate(*Parse(inactiveRoot));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(t.Scene().LiveComponentCount(), 0u);
    // Activation wakes the tree within this call, since the log is read right after it without a
    // frame in between.
    bot.SetActive(true);
    EXPECT_THAT(TakeLog(),
                ::testing::ElementsAre("Bot.Awake 5 5 linked", "Bot.OnEnable", "Torso.Awake 5 5 linked",
                                       "Torso.OnEnable", "Head.Awake 5 5 linked", "Head.OnEnable"));

    std::string inactiveHead = k_Bot;
    // The same edit with 14 characters, as "Head" is one letter longer than "Bot".
    inactiveHead.replace(inactiveHead.find("\"name\": \"Head\""), 14, R"("name": "Head", "active": false)");
    engine::GameObject& other = engine::Instantiate(*Parse(inactiveHead));
    // The sleeping Head has no entries of its own, yet the others still count 5 components because
    // it is already part of the tree.
    EXPECT_THAT(TakeLog(), ::testing::ElementsAre("Bot.Awake 5 5 linked", "Bot.OnEnable",
                                                  "Torso.Awake 5 5 linked", "Torso.OnEnable"));
    other.FindPath("Torso/Head")->SetActive(true);
    EXPECT_THAT(TakeLog(), ::testing::ElementsAre("Head.Awake 5 5 linked", "Head.OnEnable"));
}

// The position and rotation passed to Instantiate are in world space, even with a moved and scaled
// parent, so the local transform has to be worked out from them.
TEST_F(TemplateTest, PlacesACopyAtAWorldPoseUnderAParent)
{
    engine::GameObject& holder = t.Scene().CreateObject("Holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    holder.GetTransform().SetLocalScale(glm::vec3(2));
    const glm::quat turn = engine::EulerToQuat({0, 90, 0});

    engine::GameObject& bot = engine::Instantiate(*Parse(k_Bot), glm::vec3(4, 1, 0), turn, &holder);
    EXPECT_EQ(bot.Parent(), &holder);
    EXPECT_TRUE(Near(bot.GetTransform().Position(), {4, 1, 0}));
    EXPECT_TRUE(Near(bot.GetTransform().Forward(), turn * glm::vec3(0, 0, 1)));
    // The parent sits at x = 10 with scale 2 and no rotation: (4 - 10) / 2 = -3 and 1 / 2 = 0.5.
    EXPECT_TRUE(Near(bot.GetTransform().LocalPosition(), {-3, 0.5f, 0}));
}

// The same arm is nested twice with different overrides. What an entry leaves out comes from the
// nested root: LeftArm replaces the position but keeps scale 2, RightArm keeps the position (0, 1,
// 0) and changes only its name and active flag.
TEST_F(TemplateTest, NestedTemplatesKeepTheirOwnReferencesAndTakeOverrides)
{
    test::TempAssets assets;
    assets.Write("parts/Arm.json", R"({
      "name": "Arm", "tag": "Limb", "transform": {"position": [0, 1, 0], "scale": 2},
      "components": [{"type": "Brain", "Body": "Hand"}],
      "children": [{"name": "Hand", "components": [{"type": "Body", "Mass": 2}]}]
    })");
    // The outer paths use the overriding names, "LeftArm/Hand", while the path "Hand" inside
    // Arm.json knows nothing of them.
    assets.Write("bots/Bot.json", R"({
      "name": "Bot",
      "components": [{"type": "Brain", "Body": "LeftArm/Hand", "Limbs": ["LeftArm", "RightArm"]}],
      "children": [
        {"template": "parts/Arm.json", "name": "LeftArm", "transform": {"position": [-1, 0, 0]}},
        {"template": "parts/Arm.json", "name": "RightArm", "active": false}
      ]
    })");

    const auto tpl = library.Load("bots/Bot.json");
    EXPECT_EQ(tpl->AssetPath(), "bots/Bot.json");
    EXPECT_EQ(library.Load("bots/Bot.json"), tpl) << "cached by path";
    EXPECT_TRUE(library.IsCached("parts/Arm.json"));
    // Two entries, the bot and the arm: loading the outer document cached the nested one as well,
    // and its second use added nothing.
    EXPECT_EQ(library.CachedCount(), 2u);

    engine::GameObject& bot = engine::Instantiate(*tpl);
    engine::GameObject* left = bot.FindChild("LeftArm");
    engine::GameObject* right = bot.FindChild("RightArm");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetTransform().LocalPosition(), glm::vec3(-1, 0, 0)) << "overridden";
    EXPECT_EQ(left->GetTransform().LocalScale(), glm::vec3(2)) << "kept from the nested root";
    EXPECT_EQ(left->Tag(), "Limb");
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_EQ(right->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_FALSE(right->ActiveSelf());

    Body* leftHand = left->FindPath("Hand")->GetComponent<Body>();
    Body* rightHand = right->FindPath("Hand")->GetComponent<Body>();
    EXPECT_EQ(left->GetComponent<Brain>()->m_Body.Get(), leftHand)
        << "a nested path starts at the nested root";
    EXPECT_EQ(right->GetComponent<Brain>()->m_Body.Get(), rightHand);
    const Brain* botBrain = bot.GetComponent<Brain>();
    EXPECT_EQ(botBrain->m_Body.Get(), leftHand) << "the outer template reaches into the nested copy";
    EXPECT_THAT(botBrain->m_Limbs, ::testing::ElementsAre(left, right));

    // A document may be nothing but another template with overrides.
    const auto big =
        library.ParseText(R"({"template": "parts/Arm.json", "transform": {"scale": 3}})", "BigArm.json");
    // The name comes from the nested root and not from the file stem "BigArm", which applies only
    // when no name is given at all.
    EXPECT_EQ(big->Name(), "Arm");
    engine::GameObject& arm = engine::Instantiate(*big);
    EXPECT_EQ(arm.Name(), "Arm");
    EXPECT_EQ(arm.GetTransform().LocalScale(), glm::vec3(3));
    EXPECT_EQ(arm.GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(arm.GetComponent<Brain>()->m_Body.Get(), arm.FindPath("Hand")->GetComponent<Body>());
}

// Loading a.json needs b.json, which needs a.json again while it is still being loaded. The
// message must spell out that whole chain, and neither document may stay in the cache.
TEST_F(TemplateTest, ATemplateThatNestsItselfIsRejected)
{
    test::TempAssets assets;
    assets.Write("a.json", R"({"name": "A", "children": [{"template": "b.json"}]})");
    assets.Write("b.json", R"({"name": "B", "children": [{"template": "a.json"}]})");
    try
    {
        library.Load("a.json");
        ADD_FAILURE() << "no error";
    }
    catch (const engine::AssetError& e)
    {
        EXPECT_NE(std::string(e.what()).find("template nests itself: a.json -> b.json -> a.json"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(library.CachedCount(), 0u);
}

// The errors come out of parsing alone, so a broken document is refused before a copy is
// requested. That includes references which can only be checked against the built tree, such as a
// path with no object or an object without the wanted component.
TEST_F(TemplateTest, LoadErrorsNameThePathAndLeaveTheSceneAlone)
{
    struct Case
    {
        const char* json;
        const char* path;
        const char* problem;
    };
    // An error points to the innermost value at fault: a wrong type name ends in /type, but a
    // missing one can only point to the component. The path "" is valid for an object, so for a
    // Body it fails later, when the root turns out to have no such component.
    const Case cases[] = {
        {R"({"components": [{"type": "Rocket"}]})", "/components/0/type",
         "unknown component type \"Rocket\""},
        {R"({"components": [{"Mass": 1}]})", "/components/0", "a component needs a \"type\""},
        {R"({"components": [{"type": "Body", "Mass": "heavy"}]})", "/components/0/Mass",
         "expected number, found string \"heavy\""},
        {R"({"children": [{"components": []}]})", "/children/0", "an object needs a \"name\""},
        {R"({"children": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Brain", "Body": "C"}]}]}]})",
         "/children/0/children/0/components/0/Body", "no object at path \"C\""},
        {R"({"components": [{"type": "Brain", "Body": ""}]})", "/components/0/Body",
         "object \"\" has no Body component"},
        {R"({"components": [{"type": "Brain", "Limbs": [1]}]})", "/components/0/Limbs/0",
         "expected object path string or null, found integer 1"},
        {R"({"transform": {"scale": "big"}})", "/transform/scale", "expected number or array of 3 numbers"},
        {R"({"transform": {"position": [1, 2]}})", "/transform/position", "expected array of 3 numbers"},
        {R"({"children": {"name": "A"}})", "/children", "expected array, found object"},
        {R"({"active": "yes"})", "/active", "expected boolean"},
        {R"({"children": [{"template": "missing/Part.json"}]})", "/children/0/template",
         "cannot load template \"missing/Part.json\""},
        // Names from the file are written with their control characters escaped: one line, always.
        {R"({"components": [{"type": "No\nSuch"}]})", "/components/0/type",
         "unknown component type \"No\\nSuch\""},
    };
    // Nothing is written into it, so the nested load of missing/Part.json finds no file.
    test::TempAssets assets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        const engine::AssetError e = LoadError(c.json);
        EXPECT_EQ(e.File(), "test.json");
        EXPECT_EQ(e.JsonPath(), c.path);
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        // The JSON text "No\nSuch" decodes to a real line break, which must come back in the
        // message as a backslash and an n.
        EXPECT_EQ(std::string_view(e.what()).find('\n'), std::string_view::npos) << e.what();
    }
    // Checked after all cases, so a leftover object or an Awake from any failed load would show
    // here.
    EXPECT_EQ(t.Scene().RootCount(), 0u);
    EXPECT_TRUE(TakeLog().empty());
}

// A misspelt key is skipped and the load goes on. The warnings stay with the template, one for
// each level: object, transform, component and child.
TEST_F(TemplateTest, UnknownKeysAreWarningsOfTheTemplate)
{
    const auto tpl = Parse(R"({
      "name": "A", "colour": "red",
      "transform": {"positon": [1, 2, 3]},
      "components": [{"type": "Body", "Mas": 3}],
      "children": [{"name": "B", "comps": []}]
    })");
    EXPECT_THAT(tpl->Warnings(),
                ::testing::UnorderedElementsAre("test.json: /colour: unknown field",
                                                "test.json: /transform/positon: unknown field",
                                                "test.json: /components/0/Mas: unknown field",
                                                "test.json: /children/0/comps: unknown field"));
    engine::Instantiate(*tpl);
    // Building a copy reads the same data again, so the count would grow if these reads reported
    // too.
    EXPECT_EQ(tpl->Warnings().size(), 4u) << "copies add no warnings";
}

// ---------------------------------------------------------------------------------------------
// Live copies
// ---------------------------------------------------------------------------------------------

class LiveCopyTest : public TemplateTest
{
  protected:
    // Player { Brain, Census(disabled) } with children Torso { Body }, Part, Part, Hidden (inactive);
    // the brain points inside the tree (body, root, the second Part, Hidden) and outside it (Enemy).
    LiveCopyTest()
        : enemy(t.Scene().CreateObject("Enemy")), player(t.Scene().CreateObject("Player")),
          torso(t.Scene().CreateObject("Torso", &player)), part1(t.Scene().CreateObject("Part", &player)),
          part2(t.Scene().CreateObject("Part", &player)), hidden(t.Scene().CreateObject("Hidden", &player))
    {
        player.SetTag("Player");
        player.GetTransform().SetLocalPosition({3, 0, 0});
        hidden.SetActive(false);
        Body& body = torso.AddComponent<Body>();
        body.m_Mass = 9.0f;
        Brain& brain = player.AddComponent<Brain>();
        brain.m_Body = &body;
        brain.m_Head = &player;
        brain.m_Target = &enemy;
        brain.m_Limbs = {&part2, &hidden};
        // Added to an object that is already in the scene and then disabled. Whatever that logged
        // is thrown away on the next line, so the tests see only entries from the copies.
        player.AddComponent<Census>().SetEnabled(false);
        TakeLog();
    }

    // References to objects that the scene owns. They are initialised in this order, and player
    // must precede its children because it is passed as their parent. The order also fixes the
    // child indices: Torso 0, the two Parts 1 and 2, Hidden 3.
    engine::GameObject& enemy;
    engine::GameObject& player;
    engine::GameObject& torso;
    engine::GameObject& part1;
    engine::GameObject& part2;
    engine::GameObject& hidden;
};

// A reference into the copied tree must move to the matching object of the copy, whereas one that
// leads out of it keeps its target.
TEST_F(LiveCopyTest, CopiesFieldsAndStateAndRemapsOnlyTheReferencesInsideTheTree)
{
    engine::GameObject& copy = engine::Instantiate(player);
    ASSERT_NE(&copy, &player);
    EXPECT_EQ(copy.Name(), "Player");
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(3, 0, 0));
    ASSERT_EQ(copy.ChildCount(), 4u);
    engine::GameObject& copyTorso = copy.Child(0);
    // Index 2 is the second Part; a lookup by name could not tell it from the first.
    engine::GameObject& copyPart2 = copy.Child(2);
    engine::GameObject& copyHidden = copy.Child(3);
    EXPECT_FALSE(copyHidden.ActiveSelf());
    ASSERT_NE(copyTorso.GetComponent<Body>(), nullptr);
    EXPECT_FLOAT_EQ(copyTorso.GetComponent<Body>()->m_Mass, 9.0f) << "the live value, not a default";
    EXPECT_FALSE(copy.GetComponent<Census>()->Enabled());

    const Brain* brain = copy.GetComponent<Brain>();
    EXPECT_EQ(brain->m_Body.Get(), copyTorso.GetComponent<Body>());
    EXPECT_EQ(brain->m_Head.Get(), &copy);
    EXPECT_EQ(brain->m_Target.Get(), &enemy) << "outside the tree: the same target";
    EXPECT_THAT(brain->m_Limbs, ::testing::ElementsAre(&copyPart2, &copyHidden))
        << "the second of two same-named children is found by its index";
    // Three components (Brain, Census, Body) and the mass of 9. There is no OnEnable because the
    // disabled state was copied too.
    EXPECT_THAT(TakeLog(), ::testing::ElementsAre("Player.Awake 3 9 linked"))
        << "the copy wakes once it is whole";

    // Copies the copy, so the remapping has to work from references that were themselves remapped.
    // The given pose replaces the local position (3, 0, 0).
    engine::GameObject& again = engine::Instantiate(copy, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(again.GetComponent<Brain>()->m_Target.Get(), &enemy);
    EXPECT_EQ(again.GetComponent<Brain>()->m_Body.Get(), again.Child(0).GetComponent<Body>());
}

// Written JSON can express only what lies inside the tree: a path for objects below the root, ""
// for the root itself and null for Enemy.
TEST_F(LiveCopyTest, WritingATreeGivesPathsInsideAndNullOutside)
{
    engine::Json json;
    library.Write(player, json);
    const engine::Json& brain = json["components"][0];
    EXPECT_EQ(brain["type"], "Brain");
    EXPECT_EQ(brain["Body"], "Torso");
    EXPECT_EQ(brain["Head"], "");
    EXPECT_TRUE(brain["Target"].is_null());
    // Two children are called Part, so the second is written by its child index as "#2". Hidden
    // has a unique name and is written by it.
    EXPECT_EQ(brain["Limbs"], engine::Json::parse(R"(["#2", "Hidden"])"));
    EXPECT_EQ(json["components"][1], engine::Json::parse(R"({"type": "Census", "enabled": false})"));

    // The written tree is itself a template.
    engine::GameObject& copy = engine::Instantiate(*library.Parse(json, "written"));
    EXPECT_EQ(copy.GetComponent<Brain>()->m_Body.Get(), copy.Child(0).GetComponent<Body>());
    // The link to Enemy was lost in writing, unlike in a direct live copy, which keeps it.
    EXPECT_FALSE(copy.GetComponent<Brain>()->m_Target);
}

// One template was loaded from a file and has an asset path; the other was parsed from text and
// has none. Writing keeps only the first, but a live copy must keep both, so it cannot rely on the
// written path alone.
TEST_F(LiveCopyTest, TemplateFieldsSurviveACopyWithOrWithoutAnAssetPath)
{
    test::TempAssets assets;
    assets.Write("props/Crate.json", R"({"name": "Crate"})");
    const auto fromFile = library.Load("props/Crate.json");
    const auto fromCode = library.ParseText(R"({"name": "Made"})", "code");
    Spawner& a = part1.AddComponent<Spawner>();
    Spawner& b = part2.AddComponent<Spawner>();
    a.m_Prefab = fromFile;
    b.m_Prefab = fromCode;

    engine::Json json;
    library.Write(player, json);
    EXPECT_EQ(json["children"][1]["components"][0]["Prefab"], "props/Crate.json");
    EXPECT_TRUE(json["children"][2]["components"][0]["Prefab"].is_null())
        << "no path to write outside a copy";

    engine::GameObject& copy = engine::Instantiate(player);
    // Compares the shared pointers, so the copy has to hold the very same template and not an
    // equal one loaded again.
    EXPECT_EQ(copy.Child(1).GetComponent<Spawner>()->m_Prefab.Shared(), fromFile);
    EXPECT_EQ(copy.Child(2).GetComponent<Spawner>()->m_Prefab.Shared(), fromCode);
}

TEST_F(LiveCopyTest, AComponentOfAnUnregisteredTypeCannotBeCopied)
{
    part1.AddComponent<Unregistered>();
    // Taken just before the attempt, so that the last check shows whether a partly built copy was
    // left behind in the scene.
    const std::size_t roots = t.Scene().RootCount();
    try
    {
        engine::Instantiate(player);
        ADD_FAILURE() << "no error";
    }
    catch (const engine::AssetError& e)
    {
        // The path describes the place in the live tree: part1 is child 1 of the player and the
        // component is its first.
        EXPECT_EQ(e.JsonPath(), "/children/1/components/0");
        EXPECT_NE(e.Problem().find("Unregistered is not registered"), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.Scene().RootCount(), roots);
}

} // namespace
