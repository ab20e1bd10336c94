#pragma once
// A breakable prop: a whole model and, hidden beside it, the same model in loose pieces. Explode()
// swaps the two and blasts the pieces apart; ResetObject() puts the whole model back.
//
// The object has two children, "Model" and "Exploded Model"; every child of "Exploded Model" is a
// piece with a rigid body (one is added when a piece has none). At creation the pieces are made
// kinematic and their local positions recorded, so each blast starts from the authored layout:
// a second Explode() first returns every piece to its recorded pose, still, then blasts again.
//
// A blast, per piece in order: the recorded local position, identity rotation, no velocity, dynamic;
// an explosion impulse of strength uniform in ExplosionForceRange at the given centre, with radius
// ExplosionRadius and an upward modifier uniform in ExplosionUpModifierRange; a sideways impulse
// (h, 0, 0), h uniform in [-HorizontalForce, HorizontalForce]; and a torque impulse with each
// component uniform in [-Torque, Torque], drawn x, y, z. Draws use the seeded global random source.
//
// The game's ExplodingObject blasts at the level's completion and is whole again on the game reset.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine
{
class Rigidbody;
}

namespace TavrinSDKSlim
{

class ExplodingObjectBase : public engine::Component
{
  public:
    engine::Ref<engine::GameObject> Model;
    engine::Ref<engine::GameObject> ExplodedModel;
    std::vector<engine::Ref<engine::Rigidbody>> ExplodedModelPieces;
    std::vector<glm::vec3> ExplodedModelPiecesPos;
    glm::vec2 ExplosionForceRange{5.0f, 10.0f};
    glm::vec2 ExplosionUpModifierRange{0.0f, 1.0f};
    float HorizontalForce = 1.0f;
    float Torque = 1.0f;
    float ExplosionRadius = 5.0f;
    /// The blast's sound asset; the code does not play it.
    std::string ExplosionSound;

    /// Finds "Model" and "Exploded Model" among the descendants and rebuilds both piece lists.
    virtual void SetRefs();
    void Awake() override;
    void OnDisable() override;
    /// Hides the model, shows the pieces and blasts them from `i_ExplosionCenter` (world position).
    virtual void Explode(const glm::vec3& i_ExplosionCenter);
    /// Shows the whole model and hides the pieces.
    virtual void ResetObject();
    /// The game reset: ResetObject().
    virtual void OnCoreLoop_Reset();
    /// The fields above by name; "Model", "ExplodedModel" are paths, the lists are rebuilt at creation
    /// when not authored.
    void Reflect(engine::Reflector& r) override;

  private:
    void BuildPieceLists();
    engine::Ref<engine::Rigidbody> m_DummyPiece; // scratch for the piece being set up
};

} // namespace TavrinSDKSlim

/// The arena's breakable crate: blasts from its own centre when the level is completed, whole again
/// on the game reset.
class ExplodingObject : public TavrinSDKSlim::ExplodingObjectBase
{
  public:
    void OnEnable() override;
    void OnDisable() override;
};
