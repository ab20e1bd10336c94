#pragma once
// KickObject: a character's receiver of kick waves. It sits on a trigger collider tagged "KickObject"
// that follows the character's centre; another character's KickArea calls Trigger when its growing
// wave reaches it, and the owning character, subscribed to OnTriggered, takes the hit.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

class KickObject : public engine::Component
{
  public:
    /// Raised by Trigger with the wave's centre (world position), its power (the kicker's energy
    /// fraction in [0, 1]) and the kicker's character id.
    engine::Event<glm::vec3, float, int> OnTriggered;

    /// The owner's character id.
    int Id() const { return m_Id; }

    /// Takes the owner's character id (called by the owner's initialization).
    void Initialize(int i_Id) { m_Id = i_Id; }
    /// A wave centred at `i_Center` with power `i_Power` from character `i_DamageDealerId` reached
    /// this receiver: raises OnTriggered with the same values.
    void Trigger(const glm::vec3& i_Center, float i_Power, int i_DamageDealerId)
    {
        OnTriggered.Raise(i_Center, i_Power, i_DamageDealerId);
    }

    void Reflect(engine::Reflector& r) override;

  private:
    int m_Id = 0;
};
