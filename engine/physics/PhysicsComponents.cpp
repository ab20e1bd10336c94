// The physics components, by the type names templates use.

#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine
{

// Binds each component class to the string that templates use for it; the strings are therefore
// part of the template format, and changing one here means changing the templates that mention it
// as well.
void RegisterPhysicsComponents(ComponentRegistry& io_Registry)
{
    io_Registry.Register<Rigidbody>("Rigidbody");
    io_Registry.Register<SphereCollider>("SphereCollider");
    io_Registry.Register<BoxCollider>("BoxCollider");
    io_Registry.Register<CapsuleCollider>("CapsuleCollider");
    io_Registry.Register<CharacterJoint>("CharacterJoint");
}

} // namespace engine
