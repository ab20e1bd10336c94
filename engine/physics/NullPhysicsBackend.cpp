// The null physics backend: integrates dynamic poses from their velocities, derives kinematic
// velocities from their moves, and detects nothing.

#include "engine/physics/NullPhysicsBackend.h"

#include <vector>

namespace engine::detail
{
namespace
{

// Keeps its objects in one vector, where a handle is an index and freed indices are reused before
// the vector grows. Callers write poses and velocities into these slots between steps, Step
// advances dynamic objects and works out kinematic velocities, and the getters read the results
// back. Joints receive a handle but leave no state behind. An object handle must come from
// CreateObject and not yet be destroyed, because it is used directly as an index.
class NullPhysicsBackend final : public PhysicsBackend
{
  public:
    PhysicsHandle CreateObject(const ObjectDesc& i_Desc, const glm::vec3& i_Position,
                               const glm::quat& i_Rotation, const ShapeDesc* i_Shapes,
                               std::size_t i_ShapeCount) override
    {
        // The most recently freed slot goes out first: after creating 0, 1 and 2 and destroying 1,
        // the next object is 1 again.
        PhysicsHandle handle;
        if (!m_Free.empty())
        {
            handle = m_Free.back();
            m_Free.pop_back();
        }
        else
        {
            handle = static_cast<PhysicsHandle>(m_Objects.size());
            m_Objects.emplace_back();
        }
        // Taken only after the vector has grown, because emplace_back may move the elements and
        // leave an earlier reference dangling.
        Object& o = m_Objects[handle];
        o = Object{};
        o.desc = i_Desc;
        o.shapes.assign(i_Shapes, i_Shapes + i_ShapeCount);
        o.position = o.previous = i_Position;
        o.rotation = o.previousRotation = i_Rotation;
        return handle;
    }
    void DestroyObject(PhysicsHandle i_Object) override
    {
        // A default Object is Static, so Step does not move the freed slot while it waits for
        // reuse.
        m_Objects[i_Object] = Object{};
        m_Free.push_back(i_Object);
    }
    void SetShapes(PhysicsHandle i_Object, const ShapeDesc* i_Shapes, std::size_t i_ShapeCount) override
    {
        m_Objects[i_Object].shapes.assign(i_Shapes, i_Shapes + i_ShapeCount);
    }
    void SetProperties(PhysicsHandle i_Object, const ObjectDesc& i_Desc) override
    {
        m_Objects[i_Object].desc = i_Desc;
    }
    glm::vec3 LocalInertia(PhysicsHandle i_Object) const override
    {
        const Object& o = m_Objects[i_Object];
        return ComputeLocalInertia(o.desc.mass, o.shapes.data(), o.shapes.size());
    }
    void SetPose(PhysicsHandle i_Object, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                 bool i_Teleport) override
    {
        Object& o = m_Objects[i_Object];
        o.position = i_Position;
        o.rotation = i_Rotation;
        // A plain move of a kinematic object keeps the old previous pose, and Step turns the
        // difference into a velocity. In the other cases both poses must match so that the
        // placement implies no motion.
        if (i_Teleport || o.desc.kind != ObjectKind::Kinematic)
        {
            o.previous = i_Position;
            o.previousRotation = i_Rotation;
        }
    }
    void GetPose(PhysicsHandle i_Object, glm::vec3& o_Position, glm::quat& o_Rotation) const override
    {
        o_Position = m_Objects[i_Object].position;
        o_Rotation = m_Objects[i_Object].rotation;
    }
    void SetVelocity(PhysicsHandle i_Object, const glm::vec3& i_Linear, const glm::vec3& i_Angular) override
    {
        Object& o = m_Objects[i_Object];
        // Kinematic velocities are derived in Step, so a value set here would be overwritten.
        if (o.desc.kind != ObjectKind::Dynamic) return;
        // A factor of 0 on an axis removes that component before it is stored, so GetVelocity
        // returns the masked value too.
        o.linear = i_Linear * o.desc.linearFactor;
        o.angular = i_Angular * o.desc.angularFactor;
    }
    void GetVelocity(PhysicsHandle i_Object, glm::vec3& o_Linear, glm::vec3& o_Angular) const override
    {
        o_Linear = m_Objects[i_Object].linear;
        o_Angular = m_Objects[i_Object].angular;
    }
    bool IsSleeping(PhysicsHandle) const override { return false; }
    void WakeUp(PhysicsHandle) override {}

    // Joint handles are counted apart from object handles, so the same number can name one of
    // each.
    PhysicsHandle CreateJoint(const JointDesc&) override { return m_NextJoint++; }
    void SetJointPivots(PhysicsHandle, const glm::vec3&, const glm::vec3&) override {}
    void DestroyJoint(PhysicsHandle) override {}

    void Step(float i_Dt) override
    {
        for (Object& o : m_Objects)
        {
            if (o.desc.kind == ObjectKind::Dynamic)
            {
                o.position += o.linear * i_Dt;
                // The angular velocity as a pure quaternion; multiplied on the left it turns about
                // world axes. The sum below is a first-order step that drifts off unit length,
                // hence the normalize.
                const glm::quat spin(0.0f, o.angular.x, o.angular.y, o.angular.z);
                o.rotation = glm::normalize(o.rotation + 0.5f * i_Dt * spin * o.rotation);
            }
            else if (o.desc.kind == ObjectKind::Kinematic && i_Dt > 0.0f)
            {
                // A move from x = 0 to x = 0.1 in a step of 0.02 s gives 5 m/s.
                o.linear = (o.position - o.previous) / i_Dt;
                const glm::quat delta = o.rotation * glm::inverse(o.previousRotation);
                o.angular = glm::axis(delta) * glm::angle(delta) / i_Dt;
                // NaN never equals itself, so one NaN component is enough to zero the whole
                // vector.
                if (!(o.angular == o.angular)) o.angular = glm::vec3(0.0f); // no rotation: axis undefined
            }
            // Closes the move for this step; a kinematic object that is not moved again gets zero
            // linear velocity next time.
            o.previous = o.position;
            o.previousRotation = o.rotation;
        }
    }
    void CollectContacts(std::vector<RawContact>&) const override {}
    bool Raycast(const glm::vec3&, const glm::vec3&, bool, RayHitDesc&) const override { return false; }

  private:
    struct Object
    {
        ObjectDesc desc;
        std::vector<ShapeDesc> shapes;
        glm::vec3 position{0.0f}, previous{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}, previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 linear{0.0f}, angular{0.0f};
    };
    std::vector<Object> m_Objects;
    std::vector<PhysicsHandle> m_Free;
    PhysicsHandle m_NextJoint = 0;
};

} // namespace

std::unique_ptr<PhysicsBackend> CreateNullPhysicsBackend()
{
    return std::make_unique<NullPhysicsBackend>();
}

} // namespace engine::detail
