#pragma once
// Particle systems: a CPU simulation of point particles, drawn by the window backend.
//
// Sections: [settings] the authored modules, [playback] play/stop/clear/simulate, [state] what a
// renderer or a test reads.
//
// Stepping. By default the system advances in the per-frame step by the frame's scaled time, so a
// paused game freezes its effects. With `ManualStepping` set, the frame step leaves it alone and its
// owner drives it with `Simulate(dt)`: the fixed-step particle component advances it by the physics
// step, so the effect runs at physics pace whatever the frame rate.
//
// One step of `dt` seconds, in order:
//   1. every live particle ages by dt; those at or past their lifetime are removed; the others gain
//      `gravity * GravityModifier * dt` of velocity, then move by `velocity * dt`;
//   2. while emitting, the system clock runs over [t, t + dt): `RateOverTime * dt` particles are
//      added (fractions carry over to the next step) and every burst whose time falls in the span
//      fires; a looping system wraps its clock at `Duration` and fires its bursts again, a
//      non-looping one stops emitting there. New particles start with age 0 at their shape point.
// A system stays "playing" until stopped or, when not looping, until its duration has passed and its
// last particle has died.
//
// Memory. The particle buffer is reserved for `MaxParticles` when the limit is set; emission beyond
// the limit is dropped, so the buffer never grows while the system runs.
//
// Randomness. Each system draws from its own source, reseeded on every restart: from the game-wide
// source when `UseAutoRandomSeed` is set (a seeded test run stays repeatable), else from
// `RandomSeed`, which replays the same effect every time.

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// A value drawn uniformly from [min, max] (a constant when both are equal).
struct FloatRange
{
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float i_Value) : min(i_Value), max(i_Value) {}
    FloatRange(float i_Min, float i_Max) : min(i_Min), max(i_Max) {}
    void Reflect(Reflector& io_Reflector); ///< "Min", "Max"
};

/// A colour drawn uniformly between two colours (a constant when both are equal).
struct ColorRange
{
    Color min = colors::White;
    Color max = colors::White;
    ColorRange() = default;
    ColorRange(const Color& i_Color) : min(i_Color), max(i_Color) {}
    ColorRange(const Color& i_Min, const Color& i_Max) : min(i_Min), max(i_Max) {}
    void Reflect(Reflector& io_Reflector); ///< "Min", "Max"
};

/// A burst of particles at a point of the system's clock.
struct ParticleBurst
{
    float time = 0.0f;       ///< seconds after the start of each loop
    int minCount = 30;       ///< particles per burst, drawn in [minCount, maxCount]
    int maxCount = 30;
    int cycles = 1;          ///< how many times the burst fires per loop
    float interval = 0.01f;  ///< seconds between cycles
    float probability = 1.0f; ///< chance in [0, 1] that each cycle fires

    /// Sets both counts.
    void SetCount(int i_Count) { minCount = maxCount = i_Count; }
    void Reflect(Reflector& io_Reflector);
};

enum class eParticleShape : std::uint8_t
{
    None = 0,       ///< from the origin along +Z
    Sphere = 1,     ///< from inside the sphere, outward
    Hemisphere = 2, ///< the +Z half of the sphere
    Cone = 3,       ///< from a disc in the XY plane, spreading around +Z by up to `angle`
    Circle = 4,     ///< from a disc in the XY plane, outward in the plane
    Box = 5,        ///< from inside a box of `scale`, along +Z
};

/// Where particles start and which way they fly, in the system's local space.
struct ParticleShape
{
    eParticleShape type = eParticleShape::Cone;
    glm::vec3 position{0.0f}; ///< offset of the shape
    glm::vec3 rotation{0.0f}; ///< Euler degrees of the shape
    glm::vec3 scale{1.0f};    ///< box size
    float angle = 25.0f;      ///< cone half-angle in degrees
    float radius = 1.0f;
    float radiusThickness = 1.0f; ///< 0: from the surface (rim) only, 1: from the whole volume
    void Reflect(Reflector& io_Reflector);
};

enum class eSimulationSpace : std::uint8_t
{
    Local = 0, ///< particles move with the object
    World = 1, ///< particles stay where they were emitted
};

/// One live particle.
struct Particle
{
    glm::vec3 position{0.0f}; ///< in the simulation space
    glm::vec3 velocity{0.0f}; ///< units per second, in the simulation space
    glm::vec3 size{1.0f};     ///< start size per axis
    Color color = colors::White;
    float lifetime = 1.0f; ///< seconds
    float age = 0.0f;      ///< seconds
};

class ParticleSystem : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    ParticleSystem();

    // -- [settings] -------------------------------------------------------------------------------
    /// Seconds of one loop.
    float Duration() const { return m_Duration; }
    void SetDuration(float i_Seconds) { m_Duration = i_Seconds > 0.001f ? i_Seconds : 0.001f; }
    bool Looping() const { return m_Looping; }
    void SetLooping(bool i_Looping) { m_Looping = i_Looping; }
    /// Start the system when it is enabled.
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool i_Play) { m_PlayOnAwake = i_Play; }

    /// Seconds a particle lives.
    const FloatRange& StartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(const FloatRange& i_Range) { m_StartLifetime = i_Range; }
    /// Units per second along the shape's direction.
    const FloatRange& StartSpeed() const { return m_StartSpeed; }
    void SetStartSpeed(const FloatRange& i_Range) { m_StartSpeed = i_Range; }
    /// Uniform start size, unless StartSize3D.
    const FloatRange& StartSize() const { return m_StartSize; }
    void SetStartSize(const FloatRange& i_Range) { m_StartSize = i_Range; }
    /// Per-axis start sizes (x, y, z drawn independently) instead of one uniform size.
    bool StartSize3D() const { return m_StartSize3D; }
    void SetStartSize3D(bool i_PerAxis) { m_StartSize3D = i_PerAxis; }
    const FloatRange& StartSizeAxis(int i_Axis) const { return m_StartSizeAxes[i_Axis]; }
    void SetStartSizeAxis(int i_Axis, const FloatRange& i_Range) { m_StartSizeAxes[i_Axis] = i_Range; }
    const ColorRange& StartColor() const { return m_StartColor; }
    void SetStartColor(const ColorRange& i_Color) { m_StartColor = i_Color; }

    /// Multiplier of the world gravity (0, -9.81, 0); 0 leaves particles on straight lines.
    float GravityModifier() const { return m_GravityModifier; }
    void SetGravityModifier(float i_Modifier) { m_GravityModifier = i_Modifier; }
    eSimulationSpace SimulationSpace() const { return m_SimulationSpace; }
    void SetSimulationSpace(eSimulationSpace i_Space) { m_SimulationSpace = i_Space; }
    /// Most particles alive at once; changing it reallocates the buffer and keeps the live ones
    /// that fit.
    std::size_t MaxParticles() const { return m_MaxParticles; }
    void SetMaxParticles(std::size_t i_Max);

    /// Emission on or off (bursts and rate alike).
    bool EmissionEnabled() const { return m_EmissionEnabled; }
    void SetEmissionEnabled(bool i_Enabled) { m_EmissionEnabled = i_Enabled; }
    /// Particles per second.
    float RateOverTime() const { return m_RateOverTime; }
    void SetRateOverTime(float i_Rate) { m_RateOverTime = i_Rate > 0.0f ? i_Rate : 0.0f; }
    /// The bursts, editable in place (the earn message sets its first burst's count).
    std::vector<ParticleBurst>& Bursts() { return m_Bursts; }
    const std::vector<ParticleBurst>& Bursts() const { return m_Bursts; }

    ParticleShape& Shape() { return m_Shape; }
    const ParticleShape& Shape() const { return m_Shape; }

    bool UseAutoRandomSeed() const { return m_UseAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool i_Auto) { m_UseAutoRandomSeed = i_Auto; }
    std::uint32_t RandomSeed() const { return m_RandomSeed; }
    void SetRandomSeed(std::uint32_t i_Seed) { m_RandomSeed = i_Seed; }
    /// When set, the frame step does not advance the system; its owner calls Simulate.
    bool ManualStepping() const { return m_ManualStepping; }
    void SetManualStepping(bool i_Manual) { m_ManualStepping = i_Manual; }

    // -- [playback] -------------------------------------------------------------------------------
    /// Starts emitting from the system's time 0 (a running system just keeps running).
    void Play(bool i_WithChildren = true);
    /// Stops emitting; live particles finish their lives unless `i_Clear`.
    void Stop(bool i_WithChildren = true, bool i_Clear = false);
    /// Removes every live particle; playback state is unchanged.
    void Clear(bool i_WithChildren = true);
    /// Emits `i_Count` particles at once (capped by MaxParticles), playing or not.
    void Emit(int i_Count);
    /// Advances by `i_Dt` seconds. With `i_Restart`, first clears and restarts at time 0 (and plays).
    void Simulate(float i_Dt, bool i_WithChildren = true, bool i_Restart = true);

    // -- [state] ----------------------------------------------------------------------------------
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Playing && m_Emitting; }
    /// Playing or still holding live particles.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    /// Seconds into the current loop.
    float SystemTime() const { return m_Time; }
    std::size_t ParticleCount() const { return m_Particles.size(); }
    std::span<const Particle> Particles() const { return m_Particles; }
    /// Slots reserved in the particle buffer, and its storage (checks that it never reallocates).
    std::size_t Capacity() const { return m_Particles.capacity(); }
    const Particle* Storage() const { return m_Particles.data(); }

    void OnEnable() override;
    void Update() override;

  private:
    template <class F> void ForEachDescendant(F&& f);
    void Restart();
    void Reseed();
    void Step(float i_Dt);
    void EmitSpan(float i_From, float i_To);
    void EmitOne();

    // settings
    float m_Duration = 5.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    FloatRange m_StartLifetime{5.0f};
    FloatRange m_StartSpeed{5.0f};
    FloatRange m_StartSize{1.0f};
    bool m_StartSize3D = false;
    FloatRange m_StartSizeAxes[3] = {FloatRange{1.0f}, FloatRange{1.0f}, FloatRange{1.0f}};
    ColorRange m_StartColor;
    float m_GravityModifier = 0.0f;
    eSimulationSpace m_SimulationSpace = eSimulationSpace::Local;
    std::size_t m_MaxParticles = 1000;
    bool m_EmissionEnabled = true;
    float m_RateOverTime = 10.0f;
    std::vector<ParticleBurst> m_Bursts;
    ParticleShape m_Shape;
    bool m_UseAutoRandomSeed = true;
    std::uint32_t m_RandomSeed = 0;
    bool m_ManualStepping = false;

    // state
    std::vector<Particle> m_Particles;
    Random m_Rng;
    float m_Time = 0.0f;
    float m_RateCarry = 0.0f;
    bool m_Playing = false;
    bool m_Emitting = false;
};

/// How the backend draws a particle system's particles.
class ParticleSystemRenderer : public Renderer
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    enum class eRenderMode : std::uint8_t
    {
        Billboard = 0, ///< camera-facing quads
        Stretch = 1,   ///< quads stretched along the velocity
        Mesh = 2,      ///< one mesh per particle
    };

    eRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(eRenderMode i_Mode) { m_RenderMode = i_Mode; }
    /// Asset path of the particle mesh in Mesh mode.
    const std::string& Mesh() const { return m_Mesh; }
    void SetMesh(std::string i_Path) { m_Mesh = std::move(i_Path); }

  private:
    eRenderMode m_RenderMode = eRenderMode::Billboard;
    std::string m_Mesh;
};

} // namespace engine
