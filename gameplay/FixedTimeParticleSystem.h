#pragma once
// A particle effect stepped by the physics clock: while playing, each physics step advances the
// system (children included) by the fixed step, so the effect runs at physics pace whatever the frame
// rate. The system is put on manual stepping so the frame step never advances it as well.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine
{
class ParticleSystem;
}

namespace TavrinSDKSlim
{

class FixedTimeParticleSystem : public engine::Component
{
  public:
    /// The stepped system; the one on the same object when not set.
    engine::Ref<engine::ParticleSystem> ps;
    /// Stepped while true.
    bool playing = false;

    /// Restarts the simulation at time 0 (children included) and starts stepping.
    void Play();
    /// Stops stepping; the particles freeze where they are.
    void Stop() { playing = false; }

    void Awake() override;
    void FixedUpdate() override;
    /// "ps", "playing" (true plays from the first physics step).
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
