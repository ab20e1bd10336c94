#pragma once
// Spinning props: turn their object around its own axes by a fixed rate.
//
// SimpleRotator turns in the phase its UpdateType chooses (each frame, each physics step, or after
// every per-frame update); SimpleRotatorV2 always turns each frame. One step turns the object by
// RotationVector x Speed x the step's elapsed time, in degrees, in its local space.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace TavrinSDKSlim
{

/// When SimpleRotator turns.
enum class eUpdateType : int
{
    Update = 0,      ///< every frame
    FixedUpdate = 1, ///< every physics step, by the fixed step
    LateUpdate = 2,  ///< every frame, after all per-frame updates
};

class SimpleRotator : public engine::Component
{
  public:
    eUpdateType UpdateType = eUpdateType::Update;
    /// Multiplies RotationVector.
    float Speed = 1.0f;
    /// Degrees per second around the local x, y and z axes (at Speed 1).
    glm::vec3 RotationVector{0.0f, 1.0f, 0.0f};

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    /// "UpdateType" (0, 1, 2 or "Update", "FixedUpdate", "LateUpdate"), "Speed", "RotationVector".
    void Reflect(engine::Reflector& r) override;

  private:
    void Turn(eUpdateType i_Phase);
};

} // namespace TavrinSDKSlim

/// The game's own rotator: turns every frame.
class SimpleRotatorV2 : public engine::Component
{
  public:
    float Speed = 1.0f;
    /// Degrees per second around the local axes (at Speed 1).
    glm::vec3 RotationVector{0.0f, 1.0f, 0.0f};

    void Update() override;
    /// "Speed", "RotationVector".
    void Reflect(engine::Reflector& r) override;
};
