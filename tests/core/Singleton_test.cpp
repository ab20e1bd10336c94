/*
 * Checks how a manager becomes the single instance: created on demand, placed in a scene, or
 * turned away because another one came first. The closing tests cover the deep child lookup and
 * the component that keeps objects alive. Each test builds its own TestEngine and scene first,
 * then reads the result from object references, root counts and the probe's call counters. The
 * instance is reached through static functions, so a test depends on none being left over from an
 * earlier engine.
 */
#include "core/ExtensionMethods.h"
#include "core/KeepAliveObject.h"
#include "core/Singleton.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace TavrinSDKSlim
{
// A manager of the same shape as the SDK's, in the SDK namespace so its full name is checked.
class ProbeManager : public Singleton<ProbeManager>
{
  public:
    // One counter for each hook, so a test can tell which of two managers was really run.
    int awakeEvents = 0, enables = 0, starts = 0, updates = 0;
    void OnAwakeEvent() override
    {
        // The override replaces the base version, so the base step has to be called by hand.
        Singleton::OnAwakeEvent();
        ++awakeEvents;
    }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};
class Neighbour : public engine::Component
{
};
} // namespace TavrinSDKSlim

namespace
{
using TavrinSDKSlim::ProbeManager;

TEST(Singleton, MissingManagerIsCreatedOnANamedObjectAndWokenBeforeReturning)
{
    test::TestEngine t;
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
    EXPECT_EQ(t.Scene().RootCount(), 0u) << "IsInstanceNull creates nothing";

    ProbeManager& first = ProbeManager::Instance();
    EXPECT_EQ(first.GetGameObject().Name(), "[Singleton] TavrinSDKSlim.ProbeManager");
    EXPECT_EQ(first.awakeEvents, 1);
    EXPECT_EQ(&ProbeManager::Instance(), &first);
    EXPECT_EQ(t.Scene().RootCount(), 1u);
    EXPECT_FALSE(ProbeManager::IsInstanceNull());
}

TEST(Singleton, SecondInstanceDestroysItsWholeObject)
{
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("A");
    ProbeManager& first = a.AddComponent<ProbeManager>();
    auto& b = t.Scene().CreateObject("B");
    auto& neighbour = b.AddComponent<TavrinSDKSlim::Neighbour>();
    // A Ref can be tested after its target is destroyed, where the plain reference would dangle.
    engine::Ref<TavrinSDKSlim::Neighbour> neighbourRef(&neighbour);
    ProbeManager& second = b.AddComponent<ProbeManager>();
    EXPECT_TRUE(second.IsDestroyedDuplicate());
    engine::Ref<ProbeManager> secondRef(&second);
    // The loser lives until the end of the frame; until then it must not act as a manager.
    t.Scene().RunStarts();
    // Starts and updates are run by hand instead of through Tick, so the loser is still alive when
    // its counters are read.
    t.Scene().RunUpdate();
    ASSERT_TRUE(secondRef);
    EXPECT_EQ(second.awakeEvents + second.enables + second.starts + second.updates, 0)
        << "nothing else runs for the loser";
    EXPECT_EQ(first.updates, 1);
    // A whole frame carries out the pending destruction, which takes the roots from two (A and B)
    // down to one.
    t.Tick();
    EXPECT_FALSE(neighbourRef) << "components sharing the loser's object go too";
    EXPECT_EQ(&ProbeManager::Instance(), &first);
    EXPECT_EQ(t.Scene().RootCount(), 1u);
}

TEST(Singleton, AFoundInstanceIsRegisteredBeforeItWakes)
{
    test::TestEngine t;
    auto& root = t.Scene().CreateObject("managers");
    root.SetActive(false);
    ProbeManager& placed = root.AddComponent<ProbeManager>();
    root.SetActive(true);
    EXPECT_EQ(&ProbeManager::Instance(), &placed);
    // Switching the object on and then asking for the instance must wake it once in total, not
    // twice.
    EXPECT_EQ(placed.awakeEvents, 1);
}

TEST(Singleton, KeepAliveMovesTheObjectToTheRoot)
{
    test::TestEngine t;
    auto& parent = t.Scene().CreateObject("parent");
    auto& child = t.Scene().CreateUnderConstruction("child", &parent);
    // KeepAlive is set while the child is still under construction, so it is in place before
    // FinishConstruction.
    child.AddComponent<ProbeManager>().KeepAlive = true;
    t.Scene().FinishConstruction(child);
    EXPECT_EQ(child.Parent(), nullptr);
}

TEST(ExtensionMethods, FindDeepChildPrefersDirectChildrenThenDepthFirst)
{
    test::TestEngine t;
    auto& root = t.Scene().CreateObject("root");
    auto& a = t.Scene().CreateObject("a", &root);
    auto& deep = t.Scene().CreateObject("target", &a);
    // Created after the deeper match on purpose: a plain depth-first walk would reach a/target
    // first, so getting this one proves that direct children are tried before going down.
    auto& direct = t.Scene().CreateObject("target", &root);
    EXPECT_EQ(TavrinSDKSlim::ExtensionMethods::FindDeepChild(root, "target"), &direct);
    EXPECT_EQ(TavrinSDKSlim::ExtensionMethods::FindDeepChild(a, "target"), &deep);
    EXPECT_EQ(TavrinSDKSlim::ExtensionMethods::FindDeepChild(root, "missing"), nullptr);
}

TEST(KeepAliveObject, SameNameAndSiblingIndexCountAsTheSameObject)
{
    test::TestEngine t;
    // The keys belong to the class, not to the scene, so the test makes this call at both ends to
    // keep its own key away from other tests.
    TavrinSDKSlim::KeepAliveObject::OnApplicationQuit();
    engine::Ref<engine::GameObject> kept[2];
    for (int copy = 0; copy < 2; ++copy)
    {
        auto& parent = t.Scene().CreateObject("parent" + std::to_string(copy));
        // The fillers take sibling indices 0, 1 and 2, so Music gets index 3 and the key Music_3.
        // The parents' names differ, which shows that they play no part in the key.
        for (int i = 0; i < 3; ++i) t.Scene().CreateObject("filler", &parent);
        auto& object = t.Scene().CreateObject("Music", &parent); // the fourth child
        kept[copy] = &object;
        object.AddComponent<TavrinSDKSlim::KeepAliveObject>();
    }
    t.Tick();
    EXPECT_TRUE(kept[0]);
    EXPECT_FALSE(kept[1]);
    EXPECT_TRUE(TavrinSDKSlim::KeepAliveObject::PersistentKeys().contains("Music_3"));
    TavrinSDKSlim::KeepAliveObject::OnApplicationQuit();
}

} // namespace
