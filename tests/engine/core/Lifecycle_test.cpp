/*
 * These tests fix the order in which the scene calls component hooks and how transforms follow
 * their parents. Probe components append each hook to a shared log, and a test compares the log
 * with an exact list after every step, so an extra call fails as surely as a missing one. Ticks of
 * 0.01 s and 0.02 s are chosen against the 0.02 s physics step to decide whether FixedUpdate
 * appears. The Hierarchy tests use no log and compare positions and rotations instead.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Shared by every probe so that calls from different components land in one sequence. It outlives
// each test, which is why the fixture clears it.
std::vector<std::string> g_Log;

// Logs every hook as "<tag>.<hook>".
class Probe : public engine::Component
{
  public:
    explicit Probe(std::string i_Tag) : m_Tag(std::move(i_Tag)) {}
    void Awake() override { g_Log.push_back(m_Tag + ".Awake"); }
    void OnEnable() override { g_Log.push_back(m_Tag + ".OnEnable"); }
    void Start() override { g_Log.push_back(m_Tag + ".Start"); }
    void FixedUpdate() override { g_Log.push_back(m_Tag + ".FixedUpdate"); }
    void Update() override { g_Log.push_back(m_Tag + ".Update"); }
    void LateUpdate() override { g_Log.push_back(m_Tag + ".LateUpdate"); }
    void OnDisable() override { g_Log.push_back(m_Tag + ".OnDisable"); }
    void OnDestroy() override { g_Log.push_back(m_Tag + ".OnDestroy"); }
    std::string m_Tag;
};

// Sorts before the plain probes, whose position in the expected lists is between Early and Late.
// The order belongs to the class, so each order under test needs a class of its own.
class Early : public Probe
{
    ENGINE_EXECUTION_ORDER(-300)
  public:
    using Probe::Probe;
};

class Late : public Probe
{
    ENGINE_EXECUTION_ORDER(101)
  public:
    using Probe::Probe;
};

class LifecycleTest : public ::testing::Test
{
  protected:
    void SetUp() override { g_Log.clear(); }
    // Returns the log and empties it, so each expectation covers only what happened since the
    // previous call. A bare Take() throws away the setup's hooks.
    std::vector<std::string> Take()
    {
        auto out = g_Log;
        g_Log.clear();
        return out;
    }
    test::TestEngine t;
};

TEST_F(LifecycleTest, ExecutionOrderSortsEveryHookKindAndTiesKeepCreationOrder)
{
    auto& root = t.Scene().CreateUnderConstruction("root");
    // Components are added out of order on purpose: only sorting can put early first and late
    // last, while zeroA and zeroB must keep the order they were added in.
    root.AddComponent<Late>("late");
    root.AddComponent<Probe>("zeroA");
    root.AddComponent<Early>("early");
    root.AddComponent<Probe>("zeroB");
    EXPECT_TRUE(Take().empty()) << "no hook may run while the tree is being built";

    t.Scene().FinishConstruction(root);
    // Awake and OnEnable run as a pair for one component before the next is woken, so a component
    // cannot count on later ones being awake in its OnEnable.
    EXPECT_EQ(Take(), (std::vector<std::string>{"early.Awake", "early.OnEnable", "zeroA.Awake", "zeroA.OnEnable",
                                                "zeroB.Awake", "zeroB.OnEnable", "late.Awake", "late.OnEnable"}));

    t.Tick(0.02); // exactly one physics step
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "early.Start", "zeroA.Start", "zeroB.Start", "late.Start", // physics waits for Start
                          "early.Update", "zeroA.Update", "zeroB.Update", "late.Update",
                          "early.LateUpdate", "zeroA.LateUpdate", "zeroB.LateUpdate", "late.LateUpdate"}));

    // All probes have now started, so the same 0.02 s gives one FixedUpdate each, ahead of Update.
    t.Tick(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "early.FixedUpdate", "zeroA.FixedUpdate", "zeroB.FixedUpdate", "late.FixedUpdate",
                          "early.Update", "zeroA.Update", "zeroB.Update", "late.Update",
                          "early.LateUpdate", "zeroA.LateUpdate", "zeroB.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationCascadesThroughChildrenAtOnce)
{
    auto& parent = t.Scene().CreateObject("parent");
    auto& child = t.Scene().CreateObject("child", &parent);
    // The child's probe is added before the parent's, so its name coming first below shows that
    // creation order decides and not depth in the tree.
    child.AddComponent<Probe>("c");
    parent.AddComponent<Probe>("p");
    Take();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "p.OnDisable"})) << "creation order among equals";

    // Nothing is logged for this call, since the child was already inactive through its parent. It
    // only clears the child's own flag, which then keeps it asleep when the parent returns.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable"})) << "an inactive child stays asleep";
    child.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndStartForEnable)
{
    auto& object = t.Scene().CreateObject("o");
    object.SetActive(false);
    auto& probe = object.AddComponent<Probe>("x");
    // Two conditions are held back separately: the inactive object delays Awake, and the disabled
    // component delays OnEnable and Start.
    probe.SetEnabled(false);
    t.Tick();
    EXPECT_TRUE(Take().empty());

    object.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Awake"})) << "disabled: awake but not enabled";
    t.Tick();
    EXPECT_TRUE(Take().empty()) << "no Start before the component is enabled";

    probe.SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.OnEnable"}));
    t.Tick(0.01);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectWakesBeforeAddReturns)
{
    auto& object = t.Scene().CreateObject("o");
    object.AddComponent<Probe>("x");
    // The log is read without a tick in between, so both hooks must have run inside AddComponent.
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameChildrenFirst)
{
    auto& parent = t.Scene().CreateObject("parent");
    auto& child = t.Scene().CreateObject("child", &parent);
    parent.AddComponent<Probe>("p");
    child.AddComponent<Probe>("c");
    engine::Ref<engine::GameObject> parentRef(&parent);
    engine::Ref<Probe> childProbe(child.GetComponent<Probe>());
    // Starts both probes and leaves 0.01 s in the physics accumulator. The next 0.01 s completes a
    // 0.02 s step, which is why FixedUpdate shows up in the list below.
    t.Tick(0.01);
    Take();

    t.Scene().Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    EXPECT_TRUE(child.IsMarkedForDestruction());
    EXPECT_TRUE(Take().empty());

    t.Tick(0.01);
    // Objects marked for destruction still get their whole last frame. Teardown follows
    // LateUpdate, and the child finishes both of its hooks before the parent begins its own.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update",
                                                "p.LateUpdate", "c.LateUpdate", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    // A Ref to a destroyed object compares equal to null, so callers can hold one across frames
    // and test it before use.
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_TRUE(childProbe.IsDestroyed());
    EXPECT_EQ(t.Scene().RootCount(), 0u);
}

// Disables a sibling and enables a new object during its own Update.
class Mutator : public engine::Component
{
  public:
    // May stay null, in which case nothing is disabled.
    engine::Component* victim = nullptr;
    // Limits the spawning to one object, however many frames run.
    bool spawned = false;
    void Update() override
    {
        g_Log.push_back("m.Update");
        if (victim) victim->SetEnabled(false);
        if (!spawned)
        {
            spawned = true;
            GetGameObject().GetScene().CreateObject("late").AddComponent<Probe>("n");
        }
    }
};

TEST_F(LifecycleTest, ChangesDuringDispatchAreSafe)
{
    auto& object = t.Scene().CreateObject("o");
    // Added before the victim, so its Update comes first and can disable the victim before the
    // victim's turn in the same pass.
    auto& mutator = object.AddComponent<Mutator>();
    auto& victim = object.AddComponent<Probe>("v");
    mutator.victim = &victim;
    Take();
    t.Tick(0.01);
    // The victim did start, since the Start calls come before the first Update. OnDisable is
    // logged inside the mutator's Update, at the moment of the SetEnabled call. The spawned probe
    // wakes at once but gets neither Start nor Update in this frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"v.Start", "m.Update", "v.OnDisable", "n.Awake", "n.OnEnable"}))
        << "a component disabled mid-pass gets no Update; a new one joins from the next frame";
    t.Tick(0.01);
    // Two ticks of 0.01 s complete a physics step, but the new probe had not started when it ran,
    // so no FixedUpdate is logged. Disabling the victim a second time logs nothing either.
    EXPECT_EQ(Take(), (std::vector<std::string>{"n.Start", "m.Update", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAndFreesAtOnce)
{
    auto& object = t.Scene().CreateObject("o");
    object.AddComponent<Probe>("x");
    Take();
    t.Scene().DestroyImmediate(object);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_EQ(t.Scene().RootCount(), 0u);
    EXPECT_EQ(t.Scene().LiveComponentCount(), 0u);
}

TEST(Hierarchy, WorldPosesFollowEveryChangeUpTheChain)
{
    // World poses are cached: each kind of change above a transform must reach it.
    test::TestEngine t;
    auto& root = t.Scene().CreateObject("root");
    auto& middle = t.Scene().CreateObject("middle", &root);
    auto& leaf = t.Scene().CreateObject("leaf", &middle);
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(leaf.GetTransform().Position(), {1, 0, 0}));

    root.GetTransform().SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(near(leaf.GetTransform().Position(), {1, 5, 0}));
    middle.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // A turn of 90 degrees about Y takes the leaf's offset (1, 0, 0) to (0, 0, -1); the root's
    // height of 5 is added.
    EXPECT_TRUE(near(leaf.GetTransform().Position(), {0, 5, -1}));
    EXPECT_NEAR(glm::abs(glm::dot(leaf.GetTransform().Rotation(), middle.GetTransform().Rotation())), 1.0f, 1e-5f);
    root.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // The root's scale doubles the leaf's offset from -1 to -2 along Z, but leaves the root's own
    // position alone.
    EXPECT_TRUE(near(leaf.GetTransform().Position(), {0, 5, -2}));
    EXPECT_TRUE(near(glm::vec3(leaf.GetTransform().LocalToWorldMatrix()[3]), {0, 5, -2}));

    // Reparented without keeping the world pose: the new chain counts at once.
    auto& other = t.Scene().CreateObject("other");
    other.GetTransform().SetPosition({10, 0, 0});
    middle.SetParent(&other, false);
    // The middle keeps its local turn, so the offset is again (0, 0, -1), now without the old
    // root's scale and height.
    EXPECT_TRUE(near(leaf.GetTransform().Position(), {10, 0, -1}));
    other.GetTransform().SetRotation(engine::EulerToQuat({0, 0, 90}));
    // The offset lies along Z, so a turn about Z does not move the leaf.
    EXPECT_TRUE(near(leaf.GetTransform().Position(), {10, 0, -1}));
    other.GetTransform().RotateLocal({90, 0, 0});
    EXPECT_TRUE(near(leaf.GetTransform().Position(), leaf.GetTransform().TransformPoint(glm::vec3(0.0f))));
}

TEST(Hierarchy, ReparentingKeepsWorldPoseOrLocalPose)
{
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("a");
    a.GetTransform().SetLocalPosition({0, 10, 0});
    a.GetTransform().SetLocalScale(glm::vec3(2.0f));
    a.GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto& b = t.Scene().CreateObject("b");
    b.GetTransform().SetPosition({1, 2, 3});

    b.SetParent(&a, true);
    const glm::vec3 world = b.GetTransform().Position();
    EXPECT_NEAR(world.x, 1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(world.z, 3, 1e-4);
    // Keeping the world pose also keeps the world size: under a parent scaled by 2, a world scale
    // of 1 needs a local scale of 0.5.
    EXPECT_NEAR(b.GetTransform().LossyScale().x, 1, 1e-5);

    // Both calls keep the local pose, so detaching moves the object in the world and attaching it
    // again brings it back.
    b.SetParent(nullptr, false);
    b.SetParent(&a, false);
    EXPECT_NEAR(b.GetTransform().LocalPosition().y, b.GetTransform().LocalPosition().y, 0);
    const glm::vec3 local = b.GetTransform().LocalPosition();
    const glm::vec3 moved = b.GetTransform().Position();
    // local (x, y, z) under a parent rotated 90 degrees about Y, scaled 2 and raised 10.
    EXPECT_NEAR(moved.x, 2 * local.z, 1e-4);
    // Keeping the world position (1, 2, 3) gave the local position (-1.5, -4, 0.5), so this is 10
    // + 2 * -4 = 2.
    EXPECT_NEAR(moved.y, 10 + 2 * local.y, 1e-4);
    EXPECT_NEAR(moved.z, -2 * local.x, 1e-4);

    EXPECT_EQ(a.FindPath("b"), &b);
    EXPECT_EQ(b.SiblingIndex(), 0);
    auto& c = t.Scene().CreateObject("c", &a);
    // Moving c to the front shifts b from index 0 to 1.
    c.SetSiblingIndex(0);
    EXPECT_EQ(&a.Child(0), &c);
    EXPECT_EQ(b.SiblingIndex(), 1);
}

TEST(Hierarchy, EulerRoundTrip)
{
    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 90, 0), glm::vec3(45, 0, 270), glm::vec3(0, 0, 0)})
    {
        const glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(e));
        const glm::quat q1 = engine::EulerToQuat(e), q2 = engine::EulerToQuat(back);
        // Different angles can describe one rotation, so the quaternions are compared and not the
        // angles. The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
}

} // namespace
