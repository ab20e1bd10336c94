#include "engine/render/Animator.h"

#include "engine/core/Engine.h"

namespace engine
{

void Animator::Update() { m_StateTime += engine::Time().DeltaTime() * m_Speed; }

} // namespace engine
