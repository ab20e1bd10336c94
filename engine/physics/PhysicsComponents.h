#pragma once
// Registration of the physics components under the type names templates use.

namespace engine
{
class ComponentRegistry;

/// "Rigidbody", "SphereCollider", "BoxCollider", "CapsuleCollider", "CharacterJoint".
void RegisterPhysicsComponents(ComponentRegistry& io_Registry);

} // namespace engine
