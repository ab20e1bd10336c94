#include "engine/render/ParticleSystem.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
const glm::vec3 k_Gravity{0.0f, -9.81f, 0.0f};

float Draw(Random& io_Rng, const FloatRange& i_Range)
{
    return i_Range.min == i_Range.max ? i_Range.min : io_Rng.Range(i_Range.min, i_Range.max);
}

Color Draw(Random& io_Rng, const ColorRange& i_Range)
{
    return i_Range.min == i_Range.max ? i_Range.min : glm::mix(i_Range.min, i_Range.max, io_Rng.Value());
}

/// A direction on the unit sphere; falls back to +Z for the (rare) draw at the centre.
glm::vec3 UnitDirection(Random& io_Rng)
{
    const glm::vec3 p = io_Rng.InsideUnitSphere();
    const float length = glm::length(p);
    return length > 1e-6f ? p / length : glm::vec3(0.0f, 0.0f, 1.0f);
}
} // namespace

ParticleSystem::ParticleSystem() { m_Particles.reserve(m_MaxParticles); }

void ParticleSystem::SetMaxParticles(std::size_t i_Max)
{
    m_MaxParticles = i_Max;
    std::vector<Particle> kept;
    kept.reserve(i_Max);
    const std::size_t n = std::min(i_Max, m_Particles.size());
    kept.assign(m_Particles.begin(), m_Particles.begin() + static_cast<std::ptrdiff_t>(n));
    m_Particles = std::move(kept);
}

template <class F> void ParticleSystem::ForEachDescendant(F&& f)
{
    // Walks the object tree directly: no list of systems is built, so playback allocates nothing.
    auto walk = [&](auto& self, GameObject& i_Object) -> void {
        for (std::size_t i = 0; i < i_Object.ChildCount(); ++i)
        {
            GameObject& child = i_Object.Child(i);
            if (!child.ActiveInHierarchy()) continue;
            for (std::size_t c = 0; c < child.ComponentCount(); ++c)
                if (auto* ps = dynamic_cast<ParticleSystem*>(&child.ComponentAt(c))) f(*ps);
            self(self, child);
        }
    };
    walk(walk, GetGameObject());
}

void ParticleSystem::Restart()
{
    m_Particles.clear();
    m_Time = 0.0f;
    m_RateCarry = 0.0f;
    m_Playing = true;
    m_Emitting = true;
    Reseed();
}

void ParticleSystem::Reseed()
{
    // Only an automatic seed draws from the game-wide source, so a fixed seed leaves its sequence alone.
    if (m_UseAutoRandomSeed)
        m_Rng.Seed(static_cast<std::uint64_t>(Random::Global().Range(0, 0x7FFFFFFF)));
    else
        m_Rng.Seed(m_RandomSeed);
}

void ParticleSystem::Play(bool i_WithChildren)
{
    if (!(m_Playing && m_Emitting))
    {
        // Particles of an earlier run finish their lives; only the clock and emission restart.
        m_Time = 0.0f;
        m_RateCarry = 0.0f;
        m_Playing = true;
        m_Emitting = true;
        Reseed();
    }
    if (i_WithChildren) ForEachDescendant([](ParticleSystem& ps) { ps.Play(false); });
}

void ParticleSystem::Stop(bool i_WithChildren, bool i_Clear)
{
    m_Playing = false;
    m_Emitting = false;
    if (i_Clear) m_Particles.clear();
    if (i_WithChildren) ForEachDescendant([&](ParticleSystem& ps) { ps.Stop(false, i_Clear); });
}

void ParticleSystem::Clear(bool i_WithChildren)
{
    m_Particles.clear();
    if (i_WithChildren) ForEachDescendant([](ParticleSystem& ps) { ps.Clear(false); });
}

void ParticleSystem::Emit(int i_Count)
{
    for (int i = 0; i < i_Count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float i_Dt, bool i_WithChildren, bool i_Restart)
{
    if (i_Restart) Restart();
    Step(i_Dt);
    if (i_WithChildren) ForEachDescendant([&](ParticleSystem& ps) { ps.Simulate(i_Dt, false, i_Restart); });
}

void ParticleSystem::OnEnable()
{
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::Update()
{
    if (!m_ManualStepping && IsAlive()) Step(engine::Time().DeltaTime());
}

void ParticleSystem::Step(float i_Dt)
{
    if (i_Dt < 0.0f) i_Dt = 0.0f;

    // 1. age and move. Gravity is a world direction; a local simulation needs it in local axes.
    glm::vec3 gravity = k_Gravity * m_GravityModifier;
    if (m_SimulationSpace == eSimulationSpace::Local && m_GravityModifier != 0.0f)
        gravity = GetTransform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < m_Particles.size();)
    {
        Particle& p = m_Particles[i];
        p.age += i_Dt;
        if (p.age >= p.lifetime)
        {
            p = m_Particles.back(); // order does not matter to the renderer: swap-remove
            m_Particles.pop_back();
            continue;
        }
        p.velocity += gravity * i_Dt;
        p.position += p.velocity * i_Dt;
        ++i;
    }

    // 2. emission over [t, t + dt), wrapping at the end of each loop.
    if (m_Playing && m_Emitting)
    {
        float remaining = i_Dt;
        while (remaining > 0.0f)
        {
            const float left = m_Duration - m_Time;
            // A loop cut into float steps (50 x 0.02) sums a hair short of its duration; that hair
            // must not hold the end of the loop over to the next step.
            const bool reachesEnd = remaining + 1e-5f >= left;
            const float span = reachesEnd ? std::max(left, 0.0f) : remaining;
            EmitSpan(m_Time, m_Time + span);
            remaining -= reachesEnd ? left : span;
            if (!reachesEnd)
            {
                m_Time += span;
                break;
            }
            if (!m_Looping)
            {
                m_Time = m_Duration;
                m_Emitting = false;
                break;
            }
            m_Time = 0.0f;
        }
    }

    if (m_Playing && !m_Emitting && !m_Looping && m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::EmitSpan(float i_From, float i_To)
{
    if (!m_EmissionEnabled) return;
    m_RateCarry += m_RateOverTime * (i_To - i_From);
    const int fromRate = static_cast<int>(std::floor(m_RateCarry));
    m_RateCarry -= static_cast<float>(fromRate);
    Emit(fromRate);

    for (const ParticleBurst& burst : m_Bursts)
        for (int cycle = 0; cycle < burst.cycles; ++cycle)
        {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            if (at < i_From || at >= i_To) continue;
            if (burst.probability < 1.0f && m_Rng.Value() > burst.probability) continue;
            const int count =
                burst.minCount == burst.maxCount ? burst.minCount : m_Rng.Range(burst.minCount, burst.maxCount + 1);
            Emit(count);
        }
}

void ParticleSystem::EmitOne()
{
    if (m_Particles.size() >= m_MaxParticles) return;

    // A start point and direction in the shape's own frame.
    glm::vec3 point(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    const ParticleShape& s = m_Shape;
    const float inner = 1.0f - glm::clamp(s.radiusThickness, 0.0f, 1.0f);
    switch (s.type)
    {
    case eParticleShape::None:
        break;
    case eParticleShape::Sphere:
    case eParticleShape::Hemisphere:
    {
        direction = UnitDirection(m_Rng);
        if (s.type == eParticleShape::Hemisphere) direction.z = std::abs(direction.z);
        point = direction * s.radius * m_Rng.Range(inner, 1.0f);
        break;
    }
    case eParticleShape::Cone:
    {
        // A point of the unit disc picks both the start point on the base and how far the
        // direction leans out: the rim leans by the full angle, the centre goes straight up.
        glm::vec2 q = m_Rng.InsideUnitCircle();
        const float r = glm::length(q);
        if (r > 1e-6f && inner > 0.0f) q *= glm::mix(inner, 1.0f, r) / r;
        point = glm::vec3(q * s.radius, 0.0f);
        const float lean = glm::radians(s.angle) * glm::length(q);
        const glm::vec2 out = glm::length(q) > 1e-6f ? glm::normalize(q) : glm::vec2(0.0f);
        direction = glm::vec3(out * std::sin(lean), std::cos(lean));
        break;
    }
    case eParticleShape::Circle:
    {
        glm::vec2 q = m_Rng.InsideUnitCircle();
        const float r = glm::length(q);
        if (r > 1e-6f && inner > 0.0f) q *= glm::mix(inner, 1.0f, r) / r;
        point = glm::vec3(q * s.radius, 0.0f);
        direction = r > 1e-6f ? glm::vec3(glm::normalize(q), 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        break;
    }
    case eParticleShape::Box:
    {
        const float x = m_Rng.Range(-0.5f, 0.5f);
        const float y = m_Rng.Range(-0.5f, 0.5f);
        point = glm::vec3(x, y, m_Rng.Range(-0.5f, 0.5f)) * s.scale;
        break;
    }
    }
    const glm::quat shapeRotation = EulerToQuat(s.rotation);
    point = s.position + shapeRotation * point;
    direction = shapeRotation * direction;

    Particle p;
    const float speed = Draw(m_Rng, m_StartSpeed);
    if (m_SimulationSpace == eSimulationSpace::World)
    {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(point);
        p.velocity = t.TransformDirection(direction) * speed;
    }
    else
    {
        p.position = point;
        p.velocity = direction * speed;
    }
    p.lifetime = std::max(Draw(m_Rng, m_StartLifetime), 0.0f);
    if (m_StartSize3D)
        p.size = glm::vec3(Draw(m_Rng, m_StartSizeAxes[0]), Draw(m_Rng, m_StartSizeAxes[1]),
                           Draw(m_Rng, m_StartSizeAxes[2]));
    else
        p.size = glm::vec3(Draw(m_Rng, m_StartSize));
    p.color = Draw(m_Rng, m_StartColor);
    m_Particles.push_back(p);
}

} // namespace engine
