#pragma once
// Registration of the physics components: "Rigidbody", "SphereCollider", "BoxCollider",
// "CapsuleCollider", "CharacterJoint".

namespace engine
{
class ComponentRegistry;
}

namespace engine
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterPhysicsComponents(ComponentRegistry& io_Registry);

} // namespace engine
