/*
 * Exercises the object pool through its whole cycle: pre-building copies under a holder per type,
 * handing them out, taking them back and rebuilding. A test defines its pools before the manager
 * wakes, because waking is when copies are built or an authored pool is adopted. From then on each
 * object moves between the available and active lists of its type, and the tests compare those
 * lists, the object hierarchy and the counts kept by a probe component. The last tests read pool
 * definitions from JSON text and files.
 */
#include "core/GameEvents.h"
#include "core/PoolManager.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "support/TempAssets.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace
{
using engine::GameObject;
using TavrinSDKSlim::ePoolType;
using TavrinSDKSlim::PoolConfig;
using TavrinSDKSlim::PoolManager;
using Names = std::vector<std::string>;

// A pooled object's component: which template it came from, and the hooks it has seen.
class PoolProbe : public engine::Component
{
  public:
    std::string Kind;
    // Counted per object, so a test can tell a real hand-out or return from one that was ignored.
    int enables = 0;
    int disables = 0;
    // Starts at a position no test uses, so a probe that was not enabled cannot pass for a placed
    // one.
    glm::vec3 enabledAt{-1.0f};
    // Shared by all probes and reset by the fixture, since it would otherwise carry over between
    // tests.
    static inline int s_Awakes = 0;

    void Awake() override { ++s_Awakes; }
    void OnEnable() override
    {
        ++enables;
        // Recorded inside the hook, which shows where the object was at the moment it was enabled,
        // not where it was moved later.
        enabledAt = GetTransform().Position();
    }
    void OnDisable() override { ++disables; }
    void Reflect(engine::Reflector& r) override { r.Field("Kind", Kind); }
};

PoolProbe& Probe(GameObject& i_Object)
{
    // The object must carry a probe; the result is not checked for null.
    return *i_Object.GetComponent<PoolProbe>();
}

// Follows child order, which for a freshly built holder is the order in which its copies were
// made.
Names ChildNames(const GameObject& i_Parent)
{
    Names out;
    for (std::size_t i = 0; i < i_Parent.ChildCount(); ++i)
        out.push_back(i_Parent.Child(i).Name());
    return out;
}

class PoolTest : public ::testing::Test
{
  protected:
    PoolTest()
    {
        // Templates name component types as text, so the types are registered before any template
        // is parsed.
        registry.Register<PoolProbe>("PoolProbe");
        registry.Register<PoolManager>("PoolManager");
        PoolProbe::s_Awakes = 0;
    }

    // The kind is pasted into the JSON unescaped, so it must not contain quotes or backslashes. It
    // serves as object name, probe kind and source name alike.
    engine::TemplateRef Item(const std::string& i_Kind)
    {
        return library.ParseText(R"({"name": ")" + i_Kind +
                                     R"(", "components": [{"type": "PoolProbe", "Kind": ")" + i_Kind +
                                     R"("}]})",
                                 i_Kind);
    }
    static PoolConfig Single(engine::TemplateRef i_Template, int i_Quantity)
    {
        PoolConfig c;
        c.Template = std::move(i_Template);
        c.InitialQuantity = i_Quantity;
        return c;
    }
    /// A manager whose definitions are set before it wakes, as a scene would author them.
    PoolManager& MakePool(const std::vector<std::pair<ePoolType, PoolConfig>>& i_Definitions)
    {
        // Held under construction so that the manager does not wake on being added; awake already,
        // it would have built its pools from an empty definition list.
        GameObject& object = t.Scene().CreateUnderConstruction("PoolManager");
        PoolManager& pool = object.AddComponent<PoolManager>();
        for (const auto& [type, config] : i_Definitions)
            pool.PoolItemsDefinition.Set(type, config);
        // The manager wakes here and builds its pools, so they are ready when this returns.
        t.Scene().FinishConstruction(object);
        return pool;
    }
    static GameObject& Holder(PoolManager& i_Pool, ePoolType i_Type)
    {
        // Assumes the type was defined; an undefined one has no entry and the lookup result is
        // used unchecked.
        return *i_Pool.PoolHolderType.Find(i_Type)->Get();
    }
    static std::size_t Available(PoolManager& i_Pool, ePoolType i_Type)
    {
        return i_Pool.AvailableObjects.Find(i_Type)->size();
    }
    static std::size_t Active(PoolManager& i_Pool, ePoolType i_Type)
    {
        return i_Pool.ActiveObjects.Find(i_Type)->size();
    }

    engine::ComponentRegistry registry;
    // Keeps using the registry above it, so the two must stay in this order.
    engine::TemplateLibrary library{registry};
    test::TestEngine t;
};

// The available list works as a stack: copies 0, 1 and 2 are added in order and taken from the
// end, so 2 comes out first.
TEST_F(PoolTest, WithoutUseListTheLastReturnedObjectComesOutFirst)
{
    PoolManager& pool = MakePool({{ePoolType::Energy, Single(Item("Energy"), 3)}});
    GameObject& holder = Holder(pool, ePoolType::Energy);
    EXPECT_EQ(holder.Parent(), pool.PoolHolder.Get());
    EXPECT_EQ(pool.PoolHolder->Name(), "Pool Holder");
    EXPECT_EQ(ChildNames(holder), (Names{"Energy Pool 0", "Energy Pool 1", "Energy Pool 2"}));

    GameObject* a = pool.Dequeue(ePoolType::Energy);
    GameObject* b = pool.Dequeue(ePoolType::Energy);
    EXPECT_EQ(a->Name(), "Energy Pool 2");
    EXPECT_EQ(b->Name(), "Energy Pool 1");
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(Active(pool, ePoolType::Energy), 2u);

    // Returned as a then b, which leaves b at the end and next to be taken.
    pool.Queue(ePoolType::Energy, *a);
    pool.Queue(ePoolType::Energy, *b);
    EXPECT_EQ(pool.Dequeue(ePoolType::Energy), b);
    EXPECT_EQ(pool.Dequeue(ePoolType::Energy), a);
    EXPECT_EQ(pool.Dequeue(ePoolType::Energy)->Name(), "Energy Pool 0");
    EXPECT_EQ(PoolProbe::s_Awakes, 3); // pre-building woke each copy once; recycling wakes nothing
}

// Position has to be set before activation, or enable hooks would see the place where the object
// was last parked.
TEST_F(PoolTest, QueueParksTheObjectAndDequeueAtPlacesItBeforeItIsEnabled)
{
    PoolManager& pool = MakePool({{ePoolType::Energy, Single(Item("Energy"), 1)}});
    GameObject& level = t.Scene().CreateObject("Level");
    // Away from the origin, so that returning the item has a real offset to undo.
    level.GetTransform().SetPosition({5, 5, 5});

    GameObject* item = pool.Dequeue(ePoolType::Energy, {0, 2, 3});
    EXPECT_EQ(Probe(*item).enabledAt, glm::vec3(0, 2, 3));
    item->SetParent(&level);
    item->GetTransform().SetLocalEulerAngles({0, 90, 0});

    // Taken as a baseline, since the count may already include a disable from pre-building.
    const int disables = Probe(*item).disables;
    pool.Queue(ePoolType::Energy, *item);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(Probe(*item).disables, disables + 1);
    EXPECT_EQ(item->Parent(), &Holder(pool, ePoolType::Energy));
    // Position and rotation both go back to neutral, so nothing of the level's placement stays
    // with the recycled object.
    EXPECT_EQ(item->GetTransform().Position(), glm::vec3(0.0f));
    // The dot product of two unit quaternions is 1 when they are the same rotation, here the
    // identity.
    EXPECT_NEAR(glm::dot(item->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
    // The number given at pre-building is dropped once an object has been returned.
    EXPECT_EQ(item->Name(), "Energy Pool ");
}

TEST_F(PoolTest, UseListPrebuildsOneCopyOfEveryTemplatePerPassAndPicksAtRandom)
{
    PoolConfig config;
    config.UseList = true;
    config.TemplateList = {Item("Red"), Item("Green"), engine::TemplateRef(),
                           Item("Blue")}; // a none entry is skipped
    config.InitialQuantity = 2;
    PoolManager& pool = MakePool({{ePoolType::CoinUI, config}});

    GameObject& holder = Holder(pool, ePoolType::CoinUI);
    // The number is the pass, not the copy: two passes over three usable templates give six
    // objects, three of them sharing each number.
    EXPECT_EQ(ChildNames(holder), (Names{"CoinUI Pool 0", "CoinUI Pool 0", "CoinUI Pool 0", "CoinUI Pool 1",
                                         "CoinUI Pool 1", "CoinUI Pool 1"}));
    Names kinds;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i)
    {
        kinds.push_back(Probe(holder.Child(i)).Kind);
        EXPECT_FALSE(holder.Child(i).ActiveSelf());
    }
    EXPECT_EQ(kinds, (Names{"Red", "Green", "Blue", "Red", "Green", "Blue"}));

    // Each pick is a uniform index into what is still available, drawn from the game-wide source.
    std::vector<GameObject*> available;
    // A snapshot in list order; the pool's own list shrinks with every pick.
    for (const auto& r : *pool.AvailableObjects.Find(ePoolType::CoinUI))
        available.push_back(r.Get());
    for (int i = 0; i < 6; ++i)
    {
        // A copy of the global generator draws the same next number without advancing the
        // original, which predicts the pool's pick. This holds as long as the pool makes exactly
        // this one draw per hand-out.
        engine::Random replay = engine::Random::Global();
        const auto index = static_cast<std::size_t>(replay.Range(0, static_cast<int>(available.size())));
        EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), available[index]);
        // Erasing keeps the remaining order, so the pool has to do the same; swapping in the last
        // element would make later predictions miss.
        available.erase(available.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// An empty pool with a template builds a copy at hand-out, while one without a template gives
// null.
TEST_F(PoolTest, WithoutInitialQuantityObjectsAreMadeOnDemand)
{
    PoolManager& pool =
        MakePool({{ePoolType::Energy, Single(Item("Energy"), 0)}, {ePoolType::BotPointer, PoolConfig{}}});
    GameObject& holder = Holder(pool, ePoolType::Energy);
    EXPECT_EQ(holder.ChildCount(), 0u);

    GameObject* first = pool.Dequeue(ePoolType::Energy);
    ASSERT_NE(first, nullptr);
    // Copies made on demand carry no number, unlike the pre-built ones.
    EXPECT_EQ(first->Name(), "Energy Pool ");
    EXPECT_EQ(first->Parent(), &holder);
    EXPECT_TRUE(first->ActiveInHierarchy());
    // The first object is still out, so the second request has to build another.
    EXPECT_NE(pool.Dequeue(ePoolType::Energy), first);
    EXPECT_EQ(Active(pool, ePoolType::Energy), 2u);

    // No template and nothing available: none, and nothing recorded.
    EXPECT_EQ(pool.Dequeue(ePoolType::BotPointer), nullptr);
    EXPECT_EQ(Active(pool, ePoolType::BotPointer), 0u);
    // A type that was never defined has nothing to hand out or take back.
    EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), nullptr);
    GameObject& stray = t.Scene().CreateObject("Stray");
    // The stray object must stay active and no list may appear for the type: returning to an
    // undefined pool changes nothing.
    pool.Queue(ePoolType::CoinUI, stray);
    EXPECT_TRUE(stray.ActiveSelf());
    EXPECT_FALSE(pool.AvailableObjects.Contains(ePoolType::CoinUI));
}

TEST_F(PoolTest, ReserveBuildsInactiveCopiesAheadSoDequeueBuildsNone)
{
    PoolManager& pool =
        MakePool({{ePoolType::Energy, Single(Item("Energy"), 2)}, {ePoolType::BotPointer, PoolConfig{}}});
    GameObject& holder = Holder(pool, ePoolType::Energy);
    // The number is a target for the available list, not an amount to add: with 2 present, 3 more
    // are built.
    pool.Reserve(ePoolType::Energy, 5);
    EXPECT_EQ(Available(pool, ePoolType::Energy), 5u);
    EXPECT_EQ(holder.ChildCount(), 5u);
    for (std::size_t i = 0; i < holder.ChildCount(); ++i)
        EXPECT_FALSE(holder.Child(i).ActiveSelf());
    pool.Reserve(ePoolType::Energy, 3); // already enough: nothing more
    EXPECT_EQ(holder.ChildCount(), 5u);

    // Taking all five leaves the holder's child count at 5, because handed-out objects stay under
    // the holder until someone moves them.
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(pool.Dequeue(ePoolType::Energy), nullptr);
    EXPECT_EQ(holder.ChildCount(), 5u) << "every hand-out came from the reserve";
    // Without a template, or for an undefined type, there is nothing to build.
    pool.Reserve(ePoolType::BotPointer, 3);
    EXPECT_EQ(Available(pool, ePoolType::BotPointer), 0u);
    pool.Reserve(ePoolType::CoinUI, 3);
    EXPECT_FALSE(pool.AvailableObjects.Contains(ePoolType::CoinUI));
}

// The reset goes through the same return path as Queue, so objects are deactivated and brought
// back under their holder wherever the level had put them.
TEST_F(PoolTest, GameResetTakesEveryHandedOutObjectBackWhileTheManagerIsEnabled)
{
    PoolManager& pool = MakePool({{ePoolType::Energy, Single(Item("Energy"), 4)},
                                  {ePoolType::BotPointer, Single(Item("Pointer"), 0)}});
    GameObject& level = t.Scene().CreateObject("Level");
    std::vector<GameObject*> handedOut;
    // Four come from the pre-built stock and six are made on demand; the reset has to collect both
    // kinds.
    for (int i = 0; i < 10; ++i)
    {
        handedOut.push_back(pool.Dequeue(ePoolType::Energy, {0, float(i), 1}));
        handedOut.back()->SetParent(&level); // the level keeps its energy items under itself
    }
    for (int i = 0; i < 3; ++i)
        handedOut.push_back(pool.Dequeue(ePoolType::BotPointer));

    TavrinSDKSlim::GameManagerV1::GameEvents::OnGameReset.Raise();

    for (std::size_t i = 0; i < handedOut.size(); ++i)
    {
        // The first ten entries are energy items and the last three are pointers, matching the two
        // loops above.
        const ePoolType type = i < 10 ? ePoolType::Energy : ePoolType::BotPointer;
        EXPECT_FALSE(handedOut[i]->ActiveInHierarchy()) << i;
        EXPECT_EQ(handedOut[i]->Parent(), &Holder(pool, type)) << i;
    }
    EXPECT_EQ(level.ChildCount(), 0u);
    EXPECT_EQ(Active(pool, ePoolType::Energy), 0u);
    // All ten are kept, so the pool stays at its largest size instead of shrinking back to the
    // initial 4.
    EXPECT_EQ(Available(pool, ePoolType::Energy), 10u);
    EXPECT_EQ(Available(pool, ePoolType::BotPointer), 3u);
    // Walking each list from its end returns the first handed-out object last: it comes out first again.
    EXPECT_EQ(pool.Dequeue(ePoolType::Energy), handedOut[0]);

    // Disabling ends the subscription, so the item taken out just before stays active through the
    // next reset.
    pool.SetEnabled(false);
    TavrinSDKSlim::GameManagerV1::GameEvents::OnGameReset.Raise();
    EXPECT_TRUE(handedOut[0]->ActiveInHierarchy());
}

// The lists hold an object at most once. A double entry would let two callers receive the same
// object.
TEST_F(PoolTest, ReturningTwiceOrReturningAStrangerKeepsOneEntry)
{
    PoolManager& pool = MakePool({{ePoolType::Energy, Single(Item("Energy"), 1)}});
    GameObject* item = pool.Dequeue(ePoolType::Energy);
    pool.Queue(ePoolType::Energy, *item);
    const int disables = Probe(*item).disables;
    pool.Queue(ePoolType::Energy, *item);
    EXPECT_EQ(Available(pool, ePoolType::Energy), 1u);
    // The repeated return is ignored altogether and the object is not disabled a second time.
    EXPECT_EQ(Probe(*item).disables, disables);

    GameObject& stranger = t.Scene().CreateObject("Stranger");
    // An object the pool did not make is accepted and from then on handed out like its own.
    pool.Queue(ePoolType::Energy, stranger);
    pool.Queue(ePoolType::Energy, stranger);
    EXPECT_EQ(Available(pool, ePoolType::Energy), 2u);
    EXPECT_EQ(pool.Dequeue(ePoolType::Energy), &stranger);
    EXPECT_EQ(pool.Dequeue(ePoolType::Energy), item);
}

// One definition and one holder match, so the authored objects are adopted. The initial quantity
// of 5 is not topped up: the two authored copies are all there is.
TEST_F(PoolTest, PoolBuiltAheadIsReusedWhenItHasOneHolderPerDefinition)
{
    // The manager's own template carries the pool built at authoring time; its objects never woke.
    const auto manager = library.ParseText(R"({
        "name": "PoolManager",
        "components": [{"type": "PoolManager", "PoolHolder": "Pool Holder",
                        "PoolItemsDefinition": {"Energy": {"Template": null, "InitialQuantity": 5}}}],
        "children": [{"name": "Pool Holder", "children": [{"name": "Energy", "children": [
            {"name": "Energy Pool 0", "active": false, "components": [{"type": "PoolProbe", "Kind": "first"}]},
            {"name": "Energy Pool 1", "active": false, "components": [{"type": "PoolProbe", "Kind": "second"}]}]}]}]
    })",
                                           "PoolManager");
    GameObject& root = engine::Instantiate(*manager);
    PoolManager& pool = *root.GetComponent<PoolManager>();

    GameObject& holder = Holder(pool, ePoolType::Energy);
    EXPECT_EQ(&holder, root.FindPath("Pool Holder/Energy"));
    EXPECT_EQ(holder.ChildCount(), 2u);
    // The authored copies are inactive, so adopting them wakes nothing; the first hand-out does.
    EXPECT_EQ(PoolProbe::s_Awakes, 0);
    GameObject* item = pool.Dequeue(ePoolType::Energy);
    // Adopted objects are taken from the end of the list too, so the second one comes first.
    EXPECT_EQ(Probe(*item).Kind, "second");
    EXPECT_EQ(PoolProbe::s_Awakes, 1);
}

// One old holder against two definitions does not match, and the pool is built from scratch.
TEST_F(PoolTest, PoolBuiltAheadIsRebuiltWhenTheHolderCountDiffers)
{
    GameObject& object = t.Scene().CreateUnderConstruction("PoolManager");
    PoolManager& pool = object.AddComponent<PoolManager>();
    GameObject& oldHolder = t.Scene().CreateObject("Pool Holder", &object);
    GameObject& oldEnergy = t.Scene().CreateObject("Energy", &oldHolder);
    // A reference of this kind becomes empty when its object is destroyed, so it can be tested
    // safely after the rebuild.
    engine::Ref<GameObject> stale(&t.Scene().CreateObject("Energy Pool 0", &oldEnergy));
    GameObject& extra = t.Scene().CreateObject("Notes", &object);
    engine::Ref<GameObject> staleExtra(&extra);
    pool.PoolHolder = &oldHolder;
    pool.PoolItemsDefinition.Set(ePoolType::Energy, Single(Item("Energy"), 2));
    pool.PoolItemsDefinition.Set(ePoolType::BotPointer, Single(Item("Pointer"), 1));
    // Waking compares the counts here and removes the old children before building new ones.
    t.Scene().FinishConstruction(object);

    EXPECT_FALSE(stale); // every child of the manager is gone, not only the old holder
    EXPECT_FALSE(staleExtra);
    ASSERT_EQ(object.ChildCount(), 1u);
    EXPECT_EQ(pool.PoolHolder.Get(), &object.Child(0));
    EXPECT_EQ(ChildNames(*pool.PoolHolder), (Names{"Energy", "BotPointer"}));
    EXPECT_EQ(ChildNames(Holder(pool, ePoolType::Energy)), (Names{"Energy Pool 0", "Energy Pool 1"}));
    EXPECT_EQ(ChildNames(Holder(pool, ePoolType::BotPointer)), (Names{"BotPointer Pool 0"}));
}

// A key may be the type's name or its number, and 5 reads as Energy. Order matters because the
// holders are created in the order of the definitions.
TEST_F(PoolTest, DefinitionsReadByTypeNameInAuthoredOrder)
{
    const engine::Json authored = engine::Json::parse(
        R"({"BotPointer": {"InitialQuantity": 2}, "5": {"UseList": true, "TemplateList": []}})");
    TavrinSDKSlim::EnumMap<ePoolType, PoolConfig> definitions;
    std::vector<std::string> warnings;
    engine::Reflector::ForReading(authored, "Pools.json", &warnings).Value(definitions);
    EXPECT_EQ(definitions.Keys, (std::vector<ePoolType>{ePoolType::BotPointer, ePoolType::Energy}));
    EXPECT_EQ(definitions.Values[0].InitialQuantity, 2);
    EXPECT_TRUE(definitions.Values[1].UseList);
    EXPECT_TRUE(warnings.empty());

    engine::Json written;
    engine::Reflector::ForWriting(written).Value(definitions);
    // Writing gives names even where a number was read, and keeps the authored order.
    EXPECT_EQ(written.begin().key(), "BotPointer");
    EXPECT_EQ((++written.begin()).key(), "Energy");

    // The first text has an unknown name. The second names one type twice, once as Energy and once
    // as 5, which is an error and not a silent overwrite.
    for (const char* bad : {R"({"Energy": {}, "Coins": {}})", R"({"Energy": {}, "5": {}})"})
    {
        try
        {
            engine::Reflector::ForReading(engine::Json::parse(bad), "Pools.json", nullptr).Value(definitions);
            ADD_FAILURE() << bad;
        }
        catch (const engine::AssetError& e)
        {
            EXPECT_EQ(e.File(), "Pools.json");
            // The path points at the offending key itself, so an author can find it in the file.
            EXPECT_TRUE(e.JsonPath() == "/Coins" || e.JsonPath() == "/5") << e.JsonPath();
        }
    }
}

// A definitions file of its own, naming template files by asset path, as the arena's data does.
TEST_F(PoolTest, DefinitionsFileLoadsItsTemplatesAndBuildsThePool)
{
    test::TempAssets assets;
    auto write = [&](const char* i_Path, const char* i_Text) { assets.Write(i_Path, i_Text); };
    // The template files give no object name; the names checked below come from the pool and its
    // type.
    write("items/Energy.json", R"({"components": [{"type": "PoolProbe", "Kind": "energy"}]})");
    write("ui/Coin.json", R"({"components": [{"type": "PoolProbe", "Kind": "coin"}]})");
    write("config/Pools.json", R"({
        "Energy": {"Template": "items/Energy.json", "InitialQuantity": 2},
        "CoinUI": {"UseList": true, "TemplateList": ["ui/Coin.json", null], "InitialQuantity": 1, "Colour": 3}
    })");

    std::vector<std::string> warnings;
    const auto definitions = PoolManager::LoadDefinitions("config/Pools.json", &warnings);
    // An unknown field gives a warning and loading goes on, whereas an unknown type is an error.
    EXPECT_EQ(warnings.size(), 1u); // "Colour" is nobody's field
    PoolManager& pool = MakePool({{definitions.Keys[0], definitions.Values[0]}, {definitions.Keys[1], definitions.Values[1]}});
    EXPECT_EQ(ChildNames(*pool.PoolHolder), (Names{"Energy", "CoinUI"}));
    EXPECT_EQ(ChildNames(Holder(pool, ePoolType::Energy)), (Names{"Energy Pool 0", "Energy Pool 1"}));
    // The null entry is skipped when building, so one coin is the only candidate and the random
    // pick is certain.
    EXPECT_EQ(Probe(*pool.Dequeue(ePoolType::CoinUI)).Kind, "coin");
}

} // namespace
