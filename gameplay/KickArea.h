#pragma once
// KickArea: a character's kick shock wave. A trigger volume with a ring sprite that, once released,
// grows from nothing to a size set by the kicker's energy; every other character whose KickObject
// it reaches is hit with the wave's power. The ring fades in, then out, on its own timeline.
//
// Timeline of Release(c), all lerps by c from FightData:
//   growth  scale 0 → KickAreaMinMaxScale over KickAreaMinMaxDuration (ease KickEase); the collider
//           is enabled for exactly this span, so the wave hurts only while it grows
//   ring    alpha 0 → KickAreaMinMaxFade over KickAreaMinMaxFadeDuration, then → 0 over
//           FadeDuration, then hidden
// A second release before the first ended starts new tweens beside the running ones; both drive the
// same scale and alpha until they end, and the first growth to end disables the collider.
//
// Template: the component, its trigger collider and its sprite normally share one object, a child
// of the character's moving centre, so that the ring and the volume grow together.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Character;

namespace engine
{
class Collider;
class SpriteRenderer;
} // namespace engine

class KickArea : public engine::Component
{
  public:
    /// Takes the owner's character id; hides the ring and disables the collider.
    void Initialize(int i_Id);
    /// Releases a wave of power `i_EnergyCoef` (the kicker's energy fraction, [0, 1]).
    void Release(float i_EnergyCoef);

    /// Power of the last released wave.
    float EnergyCoef() const { return m_EnergyCoef; }
    /// The owner's character id.
    int Id() const { return m_Id; }

    /// A collider entered the growing wave: a receiver of another character is hit once per entry.
    void OnTriggerEnter(engine::Collider& i_Other) override;

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::SpriteRenderer> m_Sprite;
    engine::Ref<engine::Collider> m_Collider;
    float m_EnergyCoef = 0.0f;
    int m_Id = 0;
};
