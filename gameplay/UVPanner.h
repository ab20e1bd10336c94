#pragma once
// Scrolling textures.
//
// UVPanner scrolls by editing texture coordinates: at start it gives its mesh holder a private copy
// of the shared mesh, scales every coordinate by UVScale, then each frame adds
// UVPanDirection x AnimationSpeed x the frame's time to every coordinate. The window backend draws
// meshes untextured, so on this platform the effect shows only where a textured mesh pass reads
// the holder's copy; the data is kept exact either way.
//
// UVPannerPerformance scrolls by moving the material's texture offset instead, touching no mesh:
// each frame it first applies m_TextureOffset to the texture property TextureName, then advances the
// offset by AnimationDir x AnimationSpeed x the frame's time (the applied offset trails by one frame).
// The window backend reads a sprite's "_MainTex" offset and scale, so a sprite scrolls on screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class MeshFilter;
}

namespace TavrinSDKSlim
{

class UVPanner : public engine::Component
{
  public:
    float AnimationSpeed = 1.0f;
    glm::vec2 UVPanDirection{1.0f, 0.0f};
    glm::vec2 UVScale{1.0f, 1.0f};
    /// The mesh holder; the one on the same object when not set.
    engine::Ref<engine::MeshFilter> MeshFilter;

    void Start() override;
    void Update() override;
    /// "AnimationSpeed", "UVPanDirection", "UVScale", "MeshFilter".
    void Reflect(engine::Reflector& r) override;

    /// The coordinates as last written to the mesh copy.
    const std::vector<glm::vec2>& UVs() const { return m_UVs; }

  private:
    void WriteBack();
    engine::Ref<engine::MeshFilter> m_Mesh; // the holder whose private copy this panner edits
    std::vector<glm::vec2> m_UVs;
};

class UVPannerPerformance : public engine::Component
{
  public:
    /// The material whose texture is moved; empty takes the own material of the renderer on the same
    /// object (an instance, so the shared asset's other users do not scroll with it).
    engine::MaterialPtr Material;
    /// The texture property, e.g. "_MainTex".
    std::string TextureName = "_MainTex";
    float AnimationSpeed = 1.0f;
    glm::vec2 AnimationDir{1.0f, 0.0f};

    void Awake() override;
    void Update() override;
    /// "Material" (asset path), "TextureName", "AnimationSpeed", "AnimationDir".
    void Reflect(engine::Reflector& r) override;

    /// The offset the next frame applies.
    glm::vec2 TextureOffset() const { return m_TextureOffset; }

  private:
    glm::vec2 m_TextureOffset{0.0f};
};

} // namespace TavrinSDKSlim
