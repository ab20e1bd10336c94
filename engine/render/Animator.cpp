/*
 * Each update adds the frame's delta times the speed to the state time.
 */
#include "engine/render/Animator.h"

#include "engine/runtime/Engine.h"

namespace engine
{

void Animator::Update() { m_StateTime += engine::Time().DeltaTime() * m_Speed; }

} // namespace engine
