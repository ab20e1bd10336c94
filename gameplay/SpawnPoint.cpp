/*
 * Hides the point's marker mesh on enable, tolerating a missing renderer, and exposes both
 * references to authoring.
 */
#include "gameplay/SpawnPoint.h"

#include "engine/assets/Reflector.h"

void SpawnPoint::OnEnable()
{
    if (engine::MeshRenderer* marker = m_Renderer.Get()) marker->SetEnabled(false);
}

void SpawnPoint::Reflect(engine::Reflector& r)
{
    r.Field("m_Renderer", m_Renderer);
    r.Field("m_SpawnedObject", m_SpawnedObject);
}
