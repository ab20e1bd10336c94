/*
 * Turns props by a rate times the elapsed time, which keeps the angular speed independent of the
 * frame rate. SimpleRotator hands all three engine callbacks to Turn, and Turn lets through only
 * the phase equal to UpdateType, so a component turns in one phase at a time. SimpleRotatorV2 has
 * no phase choice.
 */
#include "gameplay/SimpleRotator.h"

#include "engine/assets/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

ENGINE_ENUM_NAMES(TavrinSDKSlim::eUpdateType, {TavrinSDKSlim::eUpdateType::Update, "Update"},
                  {TavrinSDKSlim::eUpdateType::FixedUpdate, "FixedUpdate"},
                  {TavrinSDKSlim::eUpdateType::LateUpdate, "LateUpdate"});

namespace TavrinSDKSlim
{

// With Speed 2, RotationVector (0, 90, 0) and a step of 0.02 s, one call turns 3.6 degrees around
// local y.
void SimpleRotator::Turn(eUpdateType i_Phase)
{
    if (UpdateType != i_Phase) return;
    // DeltaTime reads the fixed step inside a physics step and the frame's time elsewhere.
    GetTransform().RotateLocal(RotationVector * Speed * engine::Time().DeltaTime());
}

void SimpleRotator::Update() { Turn(eUpdateType::Update); }
void SimpleRotator::FixedUpdate() { Turn(eUpdateType::FixedUpdate); }
void SimpleRotator::LateUpdate() { Turn(eUpdateType::LateUpdate); }

void SimpleRotator::Reflect(engine::Reflector& r)
{
    r.Field("UpdateType", UpdateType);
    r.Field("Speed", Speed);
    r.Field("RotationVector", RotationVector);
}

} // namespace TavrinSDKSlim

void SimpleRotatorV2::Update()
{
    GetTransform().RotateLocal(RotationVector * Speed * engine::Time().DeltaTime());
}

void SimpleRotatorV2::Reflect(engine::Reflector& r)
{
    r.Field("Speed", Speed);
    r.Field("RotationVector", RotationVector);
}
