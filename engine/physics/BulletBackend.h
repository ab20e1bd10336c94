#pragma once
// Internal to engine/physics: the physics backend over the Bullet library (BulletBackend.cpp).

#include "engine/physics/PhysicsBackend.h"

#include <memory>

namespace engine::detail
{

/// A Bullet discrete dynamics world with a sequential-impulse solver of `i_SolverIterations`
/// iterations per step. Bullet's own gravity and damping stay off: the layer above applies them.
std::unique_ptr<PhysicsBackend> CreateBulletBackend(int i_SolverIterations);

} // namespace engine::detail
