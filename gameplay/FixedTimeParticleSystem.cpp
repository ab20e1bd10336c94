/*
 * Advances a particle system from FixedUpdate instead of the frame step. Awake must switch it to
 * manual stepping first; Play then rewinds it, and FixedUpdate moves it on while playing is set.
 */
#include "gameplay/FixedTimeParticleSystem.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim
{

namespace
{
void SetManual(engine::ParticleSystem& io_System)
{
    io_System.SetManualStepping(true);
    for (engine::ParticleSystem* child : io_System.GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        child->SetManualStepping(true);
}
} // namespace

void FixedTimeParticleSystem::Awake()
{
    // An authored reference wins over the system on the same object; with neither, Play and
    // FixedUpdate do nothing to any particles.
    if (!ps) ps = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (engine::ParticleSystem* system = ps.Get()) SetManual(*system);
    // An authored "playing" starts from time 0 like Play().
    if (playing) Play();
}

void FixedTimeParticleSystem::Play()
{
    playing = true;
    if (engine::ParticleSystem* system = ps.Get()) system->Simulate(0.0f, true, true);
}

void FixedTimeParticleSystem::FixedUpdate()
{
    if (!playing) return;
    // The last argument is false here, unlike in Play, so the simulation continues instead of
    // restarting at each step.
    if (engine::ParticleSystem* system = ps.Get()) system->Simulate(engine::Time().FixedDeltaTime(), true, false);
}

void FixedTimeParticleSystem::Reflect(engine::Reflector& r)
{
    r.Field("ps", ps);
    r.Field("playing", playing);
}

} // namespace TavrinSDKSlim
