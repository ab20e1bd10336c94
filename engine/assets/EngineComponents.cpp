#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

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
    // Rendering
    io_Registry.Register<Camera>("Camera");
    io_Registry.Register<Light>("Light");
    io_Registry.Register<MeshRenderer>("MeshRenderer");
    io_Registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    io_Registry.Register<SpriteRenderer>("SpriteRenderer");
    io_Registry.Register<LineRenderer>("LineRenderer");
    io_Registry.Register<TrailRenderer>("TrailRenderer");
    io_Registry.Register<ParticleSystem>("ParticleSystem");
    io_Registry.Register<Outline>("Outline");
    io_Registry.Register<Animator>("Animator");
    // Interface
    io_Registry.Register<Canvas>("Canvas");
    io_Registry.Register<CanvasScaler>("CanvasScaler");
    io_Registry.Register<CanvasGroup>("CanvasGroup");
    io_Registry.Register<RectTransform>("RectTransform");
    io_Registry.Register<Image>("Image");
    io_Registry.Register<Text>("Text");
    io_Registry.Register<RichText>("RichText");
    io_Registry.Register<Button>("Button");
    // Audio
    io_Registry.Register<AudioSource>("AudioSource");
}

} // namespace engine
