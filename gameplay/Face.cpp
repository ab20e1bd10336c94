/*
 * Turns a body's velocity into a smoothed look offset for the face and its pupils. OnEnable fixes
 * the rest positions, and Update places everything relative to them, so offsets never add up from
 * frame to frame.
 */
#include "gameplay/Face.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

#include <cmath>

namespace
{
// ln(100): the exponent that leaves 1 % of the turn after m_TurnSeconds.
constexpr float k_LnHundred = 4.605170186f;
} // namespace

void Face::OnEnable()
{
    // Taken once only: on a later enable the face may still be shifted by its last look, and that
    // shift would become part of the rest.
    if (!m_HasRest)
    {
        m_HasRest = true;
        m_FaceRest = GetTransform().LocalPosition();
        m_PupilRest.clear();
        for (const engine::Ref<engine::GameObject>& pupil : m_Pupils)
            m_PupilRest.push_back(pupil ? pupil->GetTransform().LocalPosition() : glm::vec3(0.0f));
    }
    m_Look = m_Goal = glm::vec2(0.0f);
}

void Face::Update()
{
    if (const engine::Rigidbody* body = m_Body.Get())
    {
        const glm::vec3 local = GetTransform().InverseTransformDirection(body->Velocity());
        const glm::vec2 across(local.x, local.y);
        const float speed = glm::length(across);
        if (speed > m_MinSpeed && speed > 0.0f) m_Goal = across / speed;
    }
    const float dt = engine::Time().DeltaTime();
    // Exponential easing is independent of frame length: with m_TurnSeconds 0.3, one 0.15 s frame
    // leaves 10 % of the turn and two leave 1 %, the same as a single 0.3 s frame.
    const float step = m_TurnSeconds > 0.0f ? 1.0f - std::exp(-k_LnHundred * dt / m_TurnSeconds) : 1.0f;
    m_Look += (m_Goal - m_Look) * step;

    GetTransform().SetLocalPosition(m_FaceRest + glm::vec3(m_Look * m_Reach, 0.0f));
    for (std::size_t i = 0; i < m_Pupils.size() && i < m_PupilRest.size(); ++i)
        if (engine::GameObject* pupil = m_Pupils[i].Get())
            pupil->GetTransform().SetLocalPosition(m_PupilRest[i] + glm::vec3(m_Look * m_PupilReach, 0.0f));
}

void Face::Reflect(engine::Reflector& r)
{
    r.Field("m_Body", m_Body);
    r.Field("m_Pupils", m_Pupils);
    r.Field("m_Reach", m_Reach);
    r.Field("m_PupilReach", m_PupilReach);
    r.Field("m_MinSpeed", m_MinSpeed);
    r.Field("m_TurnSeconds", m_TurnSeconds);
}
