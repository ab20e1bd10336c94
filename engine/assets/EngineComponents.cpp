/*
 * Fills a registry with the engine's built-in components, listing physics and audio types directly
 * and leaving rendering and interface types to their own modules. The strings are the keys
 * templates use, so changing one breaks data that names it.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiToolkitComponents.h"

namespace engine
{

void RegisterEngineComponents(ComponentRegistry& io_Registry)
{
    // Physics
    io_Registry.Register<Rigidbody>("Rigidbody");
    io_Registry.Register<SphereCollider>("SphereCollider");
    io_Registry.Register<BoxCollider>("BoxCollider");
    io_Registry.Register<CapsuleCollider>("CapsuleCollider");
    io_Registry.Register<CharacterJoint>("CharacterJoint");
    // Rendering and interface: each module lists its own (engine/render/RenderComponents.h,
    // engine/ui/UiToolkitComponents.h)
    RegisterRenderComponents(io_Registry);
    // Shares one registry with the calls around it, so a name already taken by another type throws
    // std::logic_error.
    RegisterUiToolkitComponents(io_Registry);
    // Audio
    io_Registry.Register<AudioSource>("AudioSource");
}

} // namespace engine
