#pragma once
// Internal to engine/physics: the null twin of the Bullet backend (NullPhysicsBackend.cpp).

#include "engine/physics/PhysicsBackend.h"

#include <memory>

namespace engine::detail
{

/// Bodies move by the velocities the layer gives them and nothing else: no contacts, no triggers,
/// joints accepted and ignored, rays hit nothing. For runs that need no collisions at all.
std::unique_ptr<PhysicsBackend> CreateNullPhysicsBackend();

} // namespace engine::detail
