// Template fields of the render components, and their registration. Field names are the names of
// the properties in the headers; enums are authored by value name.

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Reflector.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ReflectEnum.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine
{

namespace
{
// Each number in these tables is an enumerator's underlying value, because ReflectEnum casts the
// field to a number before handing it over with the table. Renumbering an enum in its header means
// changing its table here as well, or a name would select a different value.
constexpr EnumEntry k_ClearFlags[] = {{0, "Skybox"}, {1, "SolidColor"}, {2, "Depth"}, {3, "Nothing"}};
constexpr EnumEntry k_LightTypes[] = {{0, "Directional"}, {1, "Point"}, {2, "Spot"}};
constexpr EnumEntry k_OutlineModes[] = {{0, "OutlineAll"}, {1, "OutlineVisible"}, {2, "OutlineHidden"}};
constexpr EnumEntry k_Shapes[] = {{0, "None"}, {1, "Sphere"}, {2, "Hemisphere"},
                                  {3, "Cone"}, {4, "Circle"}, {5, "Box"}};
constexpr EnumEntry k_Spaces[] = {{0, "Local"}, {1, "World"}};
constexpr EnumEntry k_ParticleRenderModes[] = {{0, "Billboard"}, {1, "Stretch"}, {2, "Mesh"}};
} // namespace

// Only the concrete component types get a template name. Renderer and StripRenderer have no entry;
// their fields reach a template through the Reflect methods of the types registered here.
void RegisterRenderComponents(ComponentRegistry& io_Registry)
{
    io_Registry.Register<MeshRenderer>("MeshRenderer");
    io_Registry.Register<MeshFilter>("MeshFilter");
    io_Registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    io_Registry.Register<SpriteRenderer>("SpriteRenderer");
    io_Registry.Register<LineRenderer>("LineRenderer");
    io_Registry.Register<TrailRenderer>("TrailRenderer");
    io_Registry.Register<ParticleSystem>("ParticleSystem");
    io_Registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    io_Registry.Register<Outline>("Outline");
    io_Registry.Register<Animator>("Animator");
    io_Registry.Register<Camera>("Camera");
    io_Registry.Register<Light>("Light");
}

// The part common to the drawing components: their own Reflect methods call this first and then
// add their fields. A new field here therefore appears in each of their templates, and its name
// must not clash with theirs.
void Renderer::Reflect(Reflector& r)
{
    ReflectMaterials(r, "Materials", m_Materials);
    // Slots just read hold the template's materials, not copies made by Instance, so each flag
    // goes back to false. The assign also keeps m_Owned as long as m_Materials: three materials
    // read give three false flags. Without it, Instance could index past the flags or take a
    // shared material for this renderer's own.
    if (r.IsReading()) m_Owned.assign(m_Materials.size(), false);
    r.Field("SortingOrder", m_SortingOrder);
    r.Field("CastShadows", m_CastShadows);
}

void MeshRenderer::Reflect(Reflector& r)
{
    Renderer::Reflect(r);
    r.Field("Mesh", m_Mesh);
}

void SkinnedMeshRenderer::Reflect(Reflector& r)
{
    Renderer::Reflect(r);
    r.Field("Mesh", m_Mesh);
    r.Field("Bones", m_Bones);
    r.Field("RootBone", m_RootBone);
    r.Field("UpdateWhenOffscreen", m_UpdateWhenOffscreen);
    r.Field("Inflate", m_Inflate);
    // The field was written directly, bypassing the setter. Passing the value back through
    // SetInflate gives a template value the same treatment as one set from code.
    if (r.IsReading()) SetInflate(m_Inflate);
}

void SpriteRenderer::Reflect(Reflector& r)
{
    Renderer::Reflect(r);
    r.Field("Sprite", m_Sprite);
    r.Field("Color", m_Color);
    r.Field("FlipX", m_FlipX);
    r.Field("FlipY", m_FlipY);
}

// The width and colour fields that LineRenderer and TrailRenderer have in common, kept in one
// place so that both use the same names.
void StripRenderer::ReflectRamp(Reflector& r)
{
    r.Field("StartWidth", m_StartWidth);
    r.Field("EndWidth", m_EndWidth);
    r.Field("StartColor", m_StartColor);
    r.Field("EndColor", m_EndColor);
}

void LineRenderer::Reflect(Reflector& r)
{
    Renderer::Reflect(r);
    r.Field("Positions", m_Positions);
    ReflectRamp(r);
    r.Field("UseWorldSpace", m_UseWorldSpace);
    r.Field("Loop", m_Loop);
}

void TrailRenderer::Reflect(Reflector& r)
{
    Renderer::Reflect(r);
    r.Field("Time", m_Time);
    r.Field("MinVertexDistance", m_MinVertexDistance);
    ReflectRamp(r);
    r.Field("Emitting", m_Emitting);
    // The capacity is reached through accessors, so a local stands in for the field. It starts at
    // the current capacity: writing stores that number, and a read that leaves it unchanged
    // compares equal and skips SetCapacity.
    std::size_t capacity = Capacity();
    r.Field("Capacity", capacity);
    if (r.IsReading() && capacity != Capacity()) SetCapacity(capacity);
}

void FloatRange::Reflect(Reflector& r)
{
    r.Field("Min", min);
    r.Field("Max", max);
}

void ColorRange::Reflect(Reflector& r)
{
    r.Field("Min", min);
    r.Field("Max", max);
}

void ParticleBurst::Reflect(Reflector& r)
{
    r.Field("Time", time);
    r.Field("MinCount", minCount);
    r.Field("MaxCount", maxCount);
    r.Field("Cycles", cycles);
    r.Field("Interval", interval);
    r.Field("Probability", probability);
}

void ParticleShape::Reflect(Reflector& r)
{
    ReflectEnum(r, "Type", type, k_Shapes);
    r.Field("Position", position);
    r.Field("Rotation", rotation);
    r.Field("Scale", scale);
    r.Field("Angle", angle);
    r.Field("Radius", radius);
    r.Field("RadiusThickness", radiusThickness);
}

void ParticleSystem::Reflect(Reflector& r)
{
    r.Field("Duration", m_Duration);
    r.Field("Looping", m_Looping);
    r.Field("PlayOnAwake", m_PlayOnAwake);
    r.Field("StartLifetime", m_StartLifetime);
    r.Field("StartSpeed", m_StartSpeed);
    r.Field("StartSize", m_StartSize);
    r.Field("StartSize3D", m_StartSize3D);
    // The three axes are stored as one array but authored as separate fields, index 0 being X, 1 Y
    // and 2 Z.
    r.Field("StartSizeX", m_StartSizeAxes[0]);
    r.Field("StartSizeY", m_StartSizeAxes[1]);
    r.Field("StartSizeZ", m_StartSizeAxes[2]);
    r.Field("StartColor", m_StartColor);
    r.Field("GravityModifier", m_GravityModifier);
    ReflectEnum(r, "SimulationSpace", m_SimulationSpace, k_Spaces);
    // Works like the trail's capacity: the local carries the number, and SetMaxParticles runs only
    // when a read brought a different one, so the member is never overwritten behind the setter's
    // back.
    std::size_t maxParticles = m_MaxParticles;
    r.Field("MaxParticles", maxParticles);
    if (r.IsReading() && maxParticles != m_MaxParticles) SetMaxParticles(maxParticles);
    r.Field("EmissionEnabled", m_EmissionEnabled);
    r.Field("RateOverTime", m_RateOverTime);
    r.Field("Bursts", m_Bursts);
    r.Field("Shape", m_Shape);
    r.Field("UseAutoRandomSeed", m_UseAutoRandomSeed);
    r.Field("RandomSeed", m_RandomSeed);
    r.Field("ManualStepping", m_ManualStepping);
    // Runs once the other fields are in place, so SetDuration sees the system as the template
    // describes it.
    if (r.IsReading()) SetDuration(m_Duration);
}

// The mesh is read and written whatever the render mode, so switching modes in a template does not
// lose it.
void ParticleSystemRenderer::Reflect(Reflector& r)
{
    Renderer::Reflect(r);
    ReflectEnum(r, "RenderMode", m_RenderMode, k_ParticleRenderModes);
    r.Field("Mesh", m_Mesh);
}

void Outline::Reflect(Reflector& r)
{
    r.Field("Width", m_Width);
    r.Field("Color", m_Color);
    ReflectEnum(r, "Mode", m_Mode, k_OutlineModes);
}

void Animator::Reflect(Reflector& r)
{
    r.Field("Speed", m_Speed);
    r.Field("State", m_State);
}

void Camera::Reflect(Reflector& r)
{
    r.Field("FieldOfView", m_FieldOfView);
    r.Field("NearClipPlane", m_Near);
    r.Field("FarClipPlane", m_Far);
    r.Field("Orthographic", m_Orthographic);
    r.Field("OrthographicSize", m_OrthographicSize);
    ReflectEnum(r, "ClearFlags", m_ClearFlags, k_ClearFlags);
    r.Field("BackgroundColor", m_BackgroundColor);
    r.Field("Depth", m_Depth);
    // Packs the two vectors of the viewport into one authored field. A right half-screen view with
    // position (0.5, 0) and size (0.5, 1) becomes [0.5, 0, 0.5, 1].
    glm::vec4 viewport(m_Viewport.position, m_Viewport.size);
    r.Field("ViewportRect", viewport); // [x, y, width, height] as screen fractions
    r.Field("FollowTarget", m_Follow);
    r.Field("LookAtTarget", m_LookAt);
    r.Field("FollowOffset", m_FollowOffset);
    r.Field("Damping", m_Damping);
    // Only reading changes the camera. This block comes after the last field because it unpacks
    // the local viewport and passes the field of view and damping, already stored raw, through
    // their setters.
    if (r.IsReading())
    {
        m_Viewport = {glm::vec2(viewport), glm::vec2(viewport.z, viewport.w)};
        SetFieldOfView(m_FieldOfView);
        SetDamping(m_Damping);
        m_SnapPending = true; // a fresh copy starts on its target
    }
}

void Light::Reflect(Reflector& r)
{
    // Range and SpotAngle below are handled for each light type, so they survive a change of Type.
    ReflectEnum(r, "Type", m_Type, k_LightTypes);
    r.Field("Color", m_Color);
    r.Field("Intensity", m_Intensity);
    r.Field("Range", m_Range);
    r.Field("SpotAngle", m_SpotAngle);
    r.Field("Shadows", m_Shadows);
}

} // namespace engine
