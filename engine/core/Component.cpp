/*
 * Forwards a component's requests to its game object, that object's scene and the current routine
 * scheduler; name and transform lookups need the component to be attached first, because
 * m_GameObject is null until then.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine
{

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }

const std::string& Component::Name() const { return m_GameObject->Name(); }

void Component::SetEnabled(bool i_Enabled)
{
    if (m_Enabled == i_Enabled) return;
    m_Enabled = i_Enabled;
    // Without an active object only the flag changes; GameObject::Attach or a later activation
    // brings in the scene.
    if (!m_GameObject || !m_GameObject->ActiveInHierarchy() || m_Destroyed) return;
    Scene& scene = m_GameObject->GetScene();
    if (i_Enabled)
        scene.Activate(*this);
    else
        scene.MakeDead(*this);
}

RoutineHandle Component::StartRoutine(Routine i_Routine)
{
    return RoutineScheduler::Current().Start(std::move(i_Routine), ObjectRef(this));
}

void Component::StopRoutine(RoutineHandle i_Handle) { RoutineScheduler::Current().Stop(i_Handle); }

void Component::StopAllRoutines() { RoutineScheduler::Current().StopOwnedBy(this); }

} // namespace engine
