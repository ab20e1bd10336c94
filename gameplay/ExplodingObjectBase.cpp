/*
 * Swaps a whole model for loose rigid-body pieces, blasts them and swaps back. Awake resolves the
 * two models and makes sure there are two parallel lists, bodies and rest positions, which Explode
 * walks with one shared index, so both must keep the same order. ExplodingObject drives this from
 * game events between OnEnable and OnDisable, and disabling also restores the whole model.
 */
#include "gameplay/ExplodingObjectBase.h"

#include "core/ExtensionMethods.h"
#include "core/GameEvents.h"
#include "engine/assets/Reflector.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace TavrinSDKSlim
{

void ExplodingObjectBase::SetRefs()
{
    Model = engine::Ref<engine::GameObject>(ExtensionMethods::FindDeepChild(GetGameObject(), "Model"));
    ExplodedModel = engine::Ref<engine::GameObject>(ExtensionMethods::FindDeepChild(GetGameObject(), "Exploded Model"));
    BuildPieceLists();
}

// Both lists are emptied before the model is checked, so a prop without an exploded model ends up
// with no pieces rather than stale ones. Only direct children become pieces.
void ExplodingObjectBase::BuildPieceLists()
{
    ExplodedModelPieces.clear();
    ExplodedModelPiecesPos.clear();
    engine::GameObject* exploded = ExplodedModel.Get();
    if (!exploded) return;
    for (std::size_t i = 0; i < exploded->ChildCount(); ++i)
    {
        engine::GameObject& piece = exploded->Child(i);
        engine::Rigidbody* body = piece.GetComponent<engine::Rigidbody>();
        if (!body) body = &piece.AddComponent<engine::Rigidbody>();
        m_DummyPiece = engine::Ref<engine::Rigidbody>(body);
        ExplodedModelPieces.push_back(m_DummyPiece);
        body->SetIsKinematic(true);
        ExplodedModelPiecesPos.push_back(piece.GetTransform().LocalPosition());
    }
    m_DummyPiece.Reset();
}

void ExplodingObjectBase::Awake()
{
    if (!Model || !ExplodedModel) SetRefs();
    if (!Model || !ExplodedModel) return;
    Model->SetActive(true);
    ExplodedModel->SetActive(false);
    // Lists authored in the template, or just filled by SetRefs, are kept; a rebuild would
    // overwrite authored positions.
    if (!ExplodedModelPieces.empty()) return;
    BuildPieceLists();
}

void ExplodingObjectBase::OnDisable() { ResetObject(); }

// Changes visibility only: the hidden pieces keep their scattered poses until the next Explode
// puts them back.
void ExplodingObjectBase::ResetObject()
{
    if (Model) Model->SetActive(true);
    if (ExplodedModel) ExplodedModel->SetActive(false);
}

void ExplodingObjectBase::OnCoreLoop_Reset() { ResetObject(); }

void ExplodingObjectBase::Explode(const glm::vec3& i_ExplosionCenter)
{
    if (!ExplodedModel) return;
    if (Model) Model->SetActive(false);
    ExplodedModel->SetActive(true);
    engine::Random& random = engine::Random::Global();
    for (std::size_t i = 0; i < ExplodedModelPieces.size(); ++i)
    {
        engine::Rigidbody* body = ExplodedModelPieces[i].Get();
        // An empty reference is skipped without shifting the index: with pieces 0, 1 and 2, losing
        // 1 still leaves piece 2 reading position 2.
        if (!body) continue;
        engine::Transform& t = body->GetTransform();
        if (i < ExplodedModelPiecesPos.size()) t.SetLocalPosition(ExplodedModelPiecesPos[i]);
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        // Turned dynamic only once pose and motion are reset, and before the impulses below, which
        // need a dynamic body.
        body->SetIsKinematic(false);
        const float force = random.Range(ExplosionForceRange.x, ExplosionForceRange.y);
        const float up = random.Range(ExplosionUpModifierRange.x, ExplosionUpModifierRange.y);
        body->AddExplosionForce(force, i_ExplosionCenter, ExplosionRadius, up, engine::ForceMode::Impulse);
        body->AddForce(glm::vec3(random.Range(-HorizontalForce, HorizontalForce), 0.0f, 0.0f), engine::ForceMode::Impulse);
        // Drawn in separate statements because C++ leaves the evaluation order of function
        // arguments unspecified, and a seeded run needs x, y, z in a fixed sequence.
        const float a = random.Range(-Torque, Torque);
        const float b = random.Range(-Torque, Torque);
        const float d = random.Range(-Torque, Torque);
        body->AddTorque(glm::vec3(a, b, d), engine::ForceMode::Impulse);
    }
}

void ExplodingObjectBase::Reflect(engine::Reflector& r)
{
    r.Field("Model", Model);
    r.Field("ExplodedModel", ExplodedModel);
    r.Field("ExplodedModelPieces", ExplodedModelPieces);
    r.Field("ExplodedModelPiecesPos", ExplodedModelPiecesPos);
    r.Field("ExplosionForceRange", ExplosionForceRange);
    r.Field("ExplosionUpModifierRange", ExplosionUpModifierRange);
    r.Field("HorizontalForce", HorizontalForce);
    r.Field("Torque", Torque);
    r.Field("ExplosionRadius", ExplosionRadius);
    r.Field("ExplosionSound", ExplosionSound);
}

} // namespace TavrinSDKSlim

void ExplodingObject::OnEnable()
{
    ExplodingObjectBase::OnEnable();
    using TavrinSDKSlim::GameManagerV1::GameEvents;
    // The centre is read when the event fires, so a crate that has moved blasts from where it is
    // then. Both handlers capture this, and OnDisable removes them by the same key.
    GameEvents::OnLevelCompleted.Add(this, [this] { Explode(GetTransform().Position()); });
    GameEvents::OnGameReset.Add(this, [this] { OnCoreLoop_Reset(); });
}

void ExplodingObject::OnDisable()
{
    using TavrinSDKSlim::GameManagerV1::GameEvents;
    GameEvents::OnLevelCompleted.Remove(this);
    GameEvents::OnGameReset.Remove(this);
    ExplodingObjectBase::OnDisable();
}
