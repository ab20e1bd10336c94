// Trigger and collision notifications: their sequence, who receives them, their order, and the
// contact data of a collision.

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::Collider;
using engine::Rigidbody;

// Step length in seconds that the momentum check assumes. It has to equal the engine's fixed step:
// gravity then adds -9.81 * 0.02 = -0.1962 m/s per step.
constexpr float k_Dt = 0.02f;

/// Writes every notification its object receives to a shared log, "<receiver> <kind> <other>".
class Recorder final : public engine::Component
{
  public:
    // Keeps a pointer to the caller's log, so the log must stay in place while notifications can
    // arrive. Recorders sharing one log is what makes the order between receivers visible.
    explicit Recorder(std::vector<std::string>& io_Log) : m_Log(&io_Log) {}
    void OnTriggerEnter(Collider& i_Other) override { Write("enter", i_Other); }
    void OnTriggerStay(Collider& i_Other) override { Write("stay", i_Other); }
    void OnTriggerExit(Collider& i_Other) override { Write("exit", i_Other); }
    void OnCollisionEnter(const engine::Collision& i_Collision) override
    {
        Write("collide", *i_Collision.collider);
        // The log line holds only names; the whole collision is kept so a test can check impulse,
        // normal and velocity after the step.
        collisions.push_back(i_Collision);
    }
    void FixedUpdate() override
    {
        // Sampled ahead of the simulation, so after a step this still holds the velocity the body
        // had going in. Without a body it stays zero.
        if (auto* body = GetComponent<Rigidbody>()) velocityBeforeStep = body->Velocity();
    }
    std::vector<engine::Collision> collisions;
    glm::vec3 velocityBeforeStep{0.0f};

  private:
    void Write(const char* i_Kind, Collider& i_Other)
    {
        m_Log->push_back(Name() + " " + i_Kind + " " + i_Other.Name());
    }
    std::vector<std::string>* m_Log;
};

// Each test calls t.Physics() first, with zero gravity where bodies must stay put or move evenly,
// then builds its scene from Ball and Box and advances it with Step.
struct Contacts : ::testing::Test
{
    // A dynamic sphere: it has a Rigidbody, so gravity and velocity move it. No Recorder is
    // attached, so a test chooses who writes to the log.
    engine::GameObject& Ball(const char* i_Name, const glm::vec3& i_Position, float i_Radius = 0.25f)
    {
        engine::GameObject& o = t.Scene().CreateObject(i_Name);
        o.GetTransform().SetPosition(i_Position);
        o.AddComponent<Rigidbody>();
        o.AddComponent<engine::SphereCollider>().SetRadius(i_Radius);
        return o;
    }
    // A box without a Rigidbody: a fixed obstacle, or a zone when i_Trigger is set.
    engine::GameObject& Box(const char* i_Name, const glm::vec3& i_Position, const glm::vec3& i_Size,
                            bool i_Trigger)
    {
        engine::GameObject& o = t.Scene().CreateObject(i_Name);
        o.GetTransform().SetPosition(i_Position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(i_Size);
        box.SetIsTrigger(i_Trigger);
        return o;
    }
    /// Runs one step and returns what it logged.
    std::vector<std::string> Step()
    {
        // Cleared before the step and not after, so the log still holds the last step's lines once
        // this returns.
        log.clear();
        t.Steps(1);
        return log;
    }
    test::TestEngine t;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(Contacts, TriggerEnterStayExitReachBothSides)
{
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& zone = Box("Zone", glm::vec3(0.0f), glm::vec3(1.0f), true);
    zone.SetTag("Energy");
    zone.AddComponent<Recorder>(log);
    // The ball's front starts at z = -0.75 and the box begins at -0.5. They overlap while the
    // ball's centre is between -0.75 and 0.75, about 15 steps of 0.1 m; 25 steps carry it to 1.5,
    // well clear.
    engine::GameObject& ball = Ball("Ball", glm::vec3(0.0f, 0.0f, -1.0f));
    ball.AddComponent<Recorder>(log);
    // 5 m/s: 0.1 m per step, so the ball (radius 0.25) overlaps the 1 m box for a known span.
    ball.GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f, 0.0f, 5.0f));

    std::vector<Log> steps;
    for (int i = 0; i < 25; ++i)
        steps.push_back(Step());

    int enters = 0, stays = 0, exits = 0;
    int firstEnter = -1, lastStay = -1, exitStep = -1;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
    {
        const Log& s = steps[static_cast<std::size_t>(i)];
        // Steps before the ball arrives and after it has left log nothing.
        if (s.empty()) continue;
        ASSERT_EQ(s.size(), 2u) << "one notification per side";
        // "Zone " is five characters long, so the kind starts at index 5. In "Zone enter Ball" the
        // next space is at 10, which gives the 5 characters "enter".
        const std::string kind = s[0].substr(5, s[0].find(' ', 5) - 5);
        EXPECT_EQ(s[0], "Zone " + kind + " Ball") << "the zone was created first: lower id, first side";
        EXPECT_EQ(s[1], "Ball " + kind + " Zone");
        if (kind == "enter") ++enters, firstEnter = i;
        if (kind == "stay") ++stays, lastStay = i;
        if (kind == "exit") ++exits, exitStep = i;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Looser than the expected 15 or so, so that a step gained or lost at either edge does not
    // matter.
    EXPECT_GE(stays, 10);
    EXPECT_LT(firstEnter, lastStay);
    // The exit comes in the very next step after the last stay, with no silent step between them.
    EXPECT_EQ(exitStep, lastStay + 1);
    // A collider answers tag questions with the tag of the object it sits on.
    EXPECT_TRUE(zone.GetComponent<engine::BoxCollider>()->CompareTag("Energy"));
}

TEST_F(Contacts, EnablingInsideATriggerEntersAtTheNextStep)
{
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    // Only the zone records, so each notification shows up as one line instead of two.
    Box("Sphere Zone", glm::vec3(0.0f), glm::vec3(4.0f), true).AddComponent<Recorder>(log);
    engine::GameObject& item = Ball("Item", glm::vec3(0.5f, 0.0f, 0.0f));
    auto* collider = item.GetComponent<engine::SphereCollider>();
    // The ball lies well inside the 4 m zone from the start, so the silence of the next two steps
    // is due to the disabled collider alone.
    collider->SetEnabled(false);
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(Step(), Log{});

    collider->SetEnabled(true);
    EXPECT_EQ(Step(), (Log{"Sphere Zone enter Item"}));
    EXPECT_EQ(Step(), (Log{"Sphere Zone stay Item"}));

    collider->SetEnabled(false);
    EXPECT_EQ(Step(), Log{}) << "a disabled collider leaves without an exit";
    collider->SetEnabled(true);
    // Leaving by being disabled also forgets the pair, so coming back is an enter and not a stay.
    EXPECT_EQ(Step(), (Log{"Sphere Zone enter Item"}));
}

TEST_F(Contacts, ADisabledTriggerIsGoneUntilEnabledAgainAndANewOneTakesItsPlace)
{
    // Switched-off triggers are kept by the physics backend for reuse: while off they must touch
    // nothing and be hit by no ray, and whoever reuses one must get its own pose and size.
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& zone = Box("Zone", glm::vec3(0.0f), glm::vec3(1.0f), true);
    zone.AddComponent<Recorder>(log);
    Ball("Ball", glm::vec3(0.0f));
    auto* box = zone.GetComponent<engine::BoxCollider>();
    const auto rayDown = [&] {
        engine::RaycastHit hit;
        // The last argument lets the ray hit triggers too. Coming from above it meets the zone's
        // top at y = 0.5 before the ball's at 0.25, so "Ball" is returned only when the zone is
        // out of the way.
        return t.physics->Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 10.0f, hit, true)
                   ? hit.collider->Name()
                   : std::string("nothing");
    };
    EXPECT_EQ(Step(), (Log{"Zone enter Ball"}));
    EXPECT_EQ(rayDown(), "Zone");

    box->SetEnabled(false);
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(rayDown(), "Ball");

    // Back on somewhere else: nothing there; moved back: it enters again.
    zone.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    // The zone was moved while off. At z = 3 it spans 2.5 to 3.5, out of reach of the ball's 0.25
    // radius; an enter here would mean the old pose was used.
    box->SetEnabled(true);
    EXPECT_EQ(Step(), Log{});
    zone.GetTransform().SetPosition(glm::vec3(0.0f));
    EXPECT_EQ(Step(), (Log{"Zone enter Ball"}));

    // Off again, and a bigger trigger of the same kind appears 3 m away: it reaches the ball.
    box->SetEnabled(false);
    EXPECT_EQ(Step(), Log{});
    // Spans z 0 to 6, so its near face cuts through the ball. With the 1 m size of the disabled
    // zone it would begin at 2.5 and miss.
    Box("Big", glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(6.0f), true).AddComponent<Recorder>(log);
    EXPECT_EQ(Step(), (Log{"Big enter Ball"}));
    EXPECT_EQ(rayDown(), "Big");
}

TEST_F(Contacts, PreparedObjectsLeaveNoTraceAndBehaveOnceEnabled)
{
    // An inactive copy whose simulation objects were built ahead: nothing of them may show before
    // it is enabled, and once enabled it must stand where it was placed.
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    Box("Zone", glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(1.0f), true).AddComponent<Recorder>(log);
    engine::GameObject& item = Ball("Item", glm::vec3(0.0f));
    // Both sides are now triggers; the item's body is what still lets them notify each other.
    item.GetComponent<Collider>()->SetIsTrigger(true);
    item.SetActive(false);
    t.physics->Prepare(item);
    t.physics->Prepare(item); // twice: two spare objects, still nothing to see
    engine::RaycastHit hit;
    // Triggers are included in this ray, so a miss shows that the prepared objects are absent and
    // not merely filtered out.
    EXPECT_FALSE(t.physics->Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 10.0f, hit, true));
    EXPECT_EQ(Step(), Log{});

    // Placed after Prepare, so the prepared objects must take the pose at activation, not the one
    // they were built with.
    item.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    item.SetActive(true);
    EXPECT_EQ(Step(), (Log{"Zone enter Item"}));
    ASSERT_TRUE(t.physics->Raycast(glm::vec3(0.0f, 5.0f, 3.0f), glm::vec3(0.0f, -1.0f, 0.0f), 10.0f, hit, true));
    // Both are under the ray, but the zone's top at 0.5 is above the item's at 0.25.
    EXPECT_EQ(hit.collider->Name(), "Zone");
}

TEST_F(Contacts, NotificationsFollowColliderIds)
{
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    Box("Zone", glm::vec3(0.0f), glm::vec3(10.0f), true).AddComponent<Recorder>(log);
    // Created in this order, so their ids ascend; placed in the reverse order along z.
    for (const char* name : {"A", "B", "C"})
    {
        engine::GameObject& ball = Ball(name, glm::vec3(0.0f));
        ball.AddComponent<Recorder>(log);
        // Kept off until all three are placed, so that they enter in the same step and their order
        // can be compared.
        ball.GetComponent<Collider>()->SetEnabled(false);
    }
    t.Steps(1);
    float z = 3.0f;
    for (const char* name : {"A", "B", "C"})
    {
        engine::GameObject* ball = t.Scene().Find(name);
        // z goes from 3 to 1, -1 and -3 for A, B and C. All lie inside the 10 m zone, and 2 m
        // apart they do not touch each other.
        ball->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z -= 2.0f));
        ball->GetComponent<Collider>()->SetEnabled(true);
    }
    // Pairs are sorted by collider id, not by place along z, and within a pair the lower id is
    // told first. The zone is the oldest, so it leads each pair.
    EXPECT_EQ(Step(), (Log{"Zone enter A", "A enter Zone", "Zone enter B", "B enter Zone", "Zone enter C",
                           "C enter Zone"}));
}

TEST_F(Contacts, CollisionReportsTheImpulseThatStoppedTheBall)
{
    // Has to match the gravity of the default settings used by t.Physics() below.
    const float g = -9.81f;
    t.Physics();
    // Centre at -0.5 and 1 m thick, so the top surface is at y = 0.
    engine::GameObject& floor =
        Box("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(10.0f, 1.0f, 10.0f), false);
    auto& floorLog = floor.AddComponent<Recorder>(log);
    engine::GameObject& ball = Ball("Ball", glm::vec3(0.0f, 2.0f, 0.0f), 0.5f);
    auto& body = *ball.GetComponent<Rigidbody>();
    const float mass = 2.0f;
    body.SetMass(mass);
    auto& ballLog = ball.AddComponent<Recorder>(log);

    glm::vec3 before(0.0f), after(0.0f);
    // The ball's underside starts 1.5 m up and needs about 0.55 s, or 28 steps, to land; 100 is
    // only a limit. The loop stops right after the contact step, so before and after enclose
    // exactly that step.
    for (int i = 0; i < 100 && ballLog.collisions.empty(); ++i)
    {
        t.Steps(1);
        before = ballLog.velocityBeforeStep;
        after = body.Velocity();
    }
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    const engine::Collision& hit = ballLog.collisions[0];

    // Momentum over the step of the contact: m·(after − before) = J + m·g·dt. (The contact may
    // begin just before the surfaces meet, so the ball need not stop within this one step.)
    const glm::vec3 expected = mass * (after - before - glm::vec3(0.0f, g * k_Dt, 0.0f));
    // Guards the comparison below: with an impulse near zero it could pass without the floor
    // having pushed at all.
    EXPECT_GT(expected.y, 1.0f);
    EXPECT_NEAR(hit.impulse.y, expected.y, 1e-3f);
    EXPECT_NEAR(hit.impulse.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.impulse.z, 0.0f, 1e-4f);

    EXPECT_EQ(hit.collider.Get(), floor.GetComponent<Collider>());
    // The floor has no Rigidbody, so the ball is told of a collider but of no body.
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_EQ(hit.thisCollider.Get(), ball.GetComponent<Collider>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4f) << "from the floor towards the ball";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    // Gravity is applied before the contact is solved, so the impact speed includes this step's
    // share of it.
    EXPECT_NEAR(hit.relativeVelocity.y, before.y + g * k_Dt, 1e-3f);

    // The floor gets the same contact seen from its side: the other collider and body are the
    // ball's, and impulse and normal change sign.
    const engine::Collision& seen = floorLog.collisions[0];
    EXPECT_EQ(seen.collider.Get(), ball.GetComponent<Collider>());
    EXPECT_EQ(seen.rigidbody.Get(), &body);
    EXPECT_NEAR(seen.impulse.y, -hit.impulse.y, 1e-6f);
    EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 1e-4f);

    // Resting on the floor is not a new contact.
    log.clear();
    t.Steps(20);
    EXPECT_EQ(log, Log{});
    // At rest the centre is one radius, 0.5 m, above the floor.
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);
}

TEST_F(Contacts, CompoundChildrenCarryTheBodyAndNotifyBothObjects)
{
    t.Physics();
    Box("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(10.0f, 1.0f, 10.0f), false);
    engine::GameObject& root = t.Scene().CreateObject("Root");
    root.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    // The root has a body but no collider of its own; its shape comes from the two feet added
    // below.
    auto& body = root.AddComponent<Rigidbody>();
    root.AddComponent<Recorder>(log);
    for (float z : {-1.0f, 1.0f})
    {
        engine::GameObject& foot = t.Scene().CreateObject(z < 0 ? "Left" : "Right", &root);
        foot.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, z));
        foot.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        foot.AddComponent<Recorder>(log);
    }
    Log all;
    for (int i = 0; i < 60; ++i)
    {
        Log s = Step();
        // Step clears the shared log, so the lines of each step are gathered here to be counted
        // over the whole fall.
        all.insert(all.end(), s.begin(), s.end());
    }
    // Both feet belong to the root's single body, and the floor, having none, is not counted.
    ASSERT_EQ(t.physics->BodyCount(), 1u);
    EXPECT_NEAR(body.Position().y, 0.25f, 0.03f) << "rests on both feet";
    EXPECT_NEAR(root.FindChild("Left")->GetTransform().Position().y, 0.25f, 0.03f);
    // Each foot's contact goes to the foot and to the body's object, and to the floor's side.
    auto count = [&](const std::string& line) { return std::count(all.begin(), all.end(), line); };
    EXPECT_EQ(count("Left collide Floor"), 1);
    EXPECT_EQ(count("Right collide Floor"), 1);
    // The root hears of each foot's contact separately, hence two lines for one landing.
    EXPECT_EQ(count("Root collide Floor"), 2);
}

TEST_F(Contacts, ABodysOwnTriggerIgnoresItsOwnColliders)
{
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& root = Ball("Root", glm::vec3(0.0f), 0.5f);
    root.AddComponent<Recorder>(log);
    engine::GameObject& sense = t.Scene().CreateObject("Sense", &root);
    auto& trigger = sense.AddComponent<engine::SphereCollider>();
    // Encloses the root's own 0.5 m sphere completely, so the two overlap from the first step on.
    trigger.SetRadius(1.0f);
    trigger.SetIsTrigger(true);
    sense.AddComponent<Recorder>(log);
    EXPECT_EQ(trigger.AttachedRigidbody(), root.GetComponent<Rigidbody>());
    EXPECT_EQ(Step(), Log{});
    // Its near surface is at 1.2 - 0.25 = 0.95, inside the trigger's reach of 1.0 but clear of the
    // root's solid sphere at 0.5.
    Ball("Other", glm::vec3(0.0f, 0.0f, 1.2f)).AddComponent<Recorder>(log);
    // The trigger's object and the object holding its body are both told, while the other ball
    // gets a single line for the pair.
    EXPECT_EQ(Step(), (Log{"Sense enter Other", "Root enter Other", "Other enter Sense"}));
}

TEST_F(Contacts, TriggerFollowsItsObjectAsItGrows)
{
    // A wave: a trigger without a body, scaled up from nothing, reaches a trigger on a body.
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& wave = t.Scene().CreateObject("Wave");
    auto& ring = wave.AddComponent<engine::SphereCollider>();
    ring.SetIsTrigger(true);
    // Starts with no extent at all, so the trigger must cope with a zero scale before it grows.
    wave.GetTransform().SetLocalScale(glm::vec3(0.0f));
    wave.AddComponent<Recorder>(log);
    engine::GameObject& receiver = Ball("Receiver", glm::vec3(0.0f, 3.0f, 0.0f), 0.25f);
    receiver.GetComponent<Collider>()->SetIsTrigger(true);

    int enteredAt = -1;
    for (int i = 1; i <= 20 && enteredAt < 0; ++i)
    {
        wave.GetTransform().SetLocalScale(glm::vec3(0.5f * static_cast<float>(i))); // radius 0.25·i
        if (!Step().empty()) enteredAt = i;
    }
    // The surfaces meet when 0.25·i ≥ 3 − 0.25.
    EXPECT_EQ(enteredAt, 11);
    // The loop ended on the step that entered, so the log still holds that step's line.
    EXPECT_EQ(log, (Log{"Wave enter Receiver"}));
}

TEST_F(Contacts, RaycastFindsTheClosestSolidCollider)
{
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    // Lies between the ray's origin and the wall, so it would be the first hit if triggers counted
    // by default.
    Box("Near Zone", glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(1.0f), true);
    engine::GameObject& wall = Box("Wall", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(1.0f), false);
    engine::RaycastHit hit;
    ASSERT_TRUE(t.physics->Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 100.0f, hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
    // The wall is 1 m deep around z = 5, so its near face is at 4.5 and its normal points back at
    // the origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    ASSERT_TRUE(t.physics->Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 100.0f, hit, true));
    EXPECT_EQ(hit.collider->Name(), "Near Zone");
    // The ray ends at 4.0, short of the wall's face at 4.5, and the zone in between is a trigger
    // and is skipped.
    EXPECT_FALSE(t.physics->Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 4.0f, hit));
}

} // namespace
