#pragma once
// A character's face: two eyes on the head that look where the body goes.
//
// The face object sits on the head's front (its local +Z faces the camera once the character is laid
// into the play plane) and its eyes are its children, each with a pupil. Every frame the body's
// velocity, read in the face's own axes, gives the look: its direction across the face (x, y) when
// the body moves faster than m_MinSpeed; a slower body keeps looking where it last went. The look
// eases toward that direction, 99 % of the way in m_TurnSeconds of game time, however the frames
// fall; the face then slides m_Reach local units that way on the head and each pupil m_PupilReach
// further inside its eye, so the eyes turn to the move direction without any change to the head's
// bodies or colliders.
//
// Lifetime: the rest positions are taken when the face is first enabled; a pooled character that
// comes back looks straight ahead again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>

#include <vector>

class Face : public engine::Component
{
  public:
    /// Takes the rest positions (first time only) and looks straight ahead.
    void OnEnable() override;
    /// Eases the look toward the body's move direction and places the face and pupils.
    void Update() override;

    /// The current look across the face: (0, 0) straight ahead, length up to 1 toward the move
    /// direction, in the face's local x, y.
    glm::vec2 Look() const { return m_Look; }

    /// Authored fields: "m_Body" (the rigidbody whose velocity leads the look), "m_Pupils" (paths),
    /// "m_Reach", "m_PupilReach" (local units), "m_MinSpeed" (units per second), "m_TurnSeconds".
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Rigidbody> m_Body;
    std::vector<engine::Ref<engine::GameObject>> m_Pupils;
    float m_Reach = 0.05f;
    float m_PupilReach = 0.02f;
    float m_MinSpeed = 0.4f;
    float m_TurnSeconds = 0.3f;

    bool m_HasRest = false;
    glm::vec3 m_FaceRest{0.0f};
    std::vector<glm::vec3> m_PupilRest;
    glm::vec2 m_Look{0.0f};
    glm::vec2 m_Goal{0.0f};
};
