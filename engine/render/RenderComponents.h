#pragma once
// Registration of the render components under their template type names: "MeshRenderer", "MeshFilter",
// "SkinnedMeshRenderer", "SpriteRenderer", "LineRenderer", "TrailRenderer", "ParticleSystem",
// "ParticleSystemRenderer", "Outline", "Animator", "Camera", "Light". The executable calls
// it (registering twice is harmless).

namespace engine
{

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& io_Registry);

} // namespace engine
