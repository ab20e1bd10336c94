#pragma once
// A marker in a level where a character or an energy item appears.
//
// A level keeps two lists of these: player spawn points, each occupied by one character for the
// whole level, and energy spawn points, each occupied by an energy item until the item is collected.
// The marker's mesh is an authoring aid: it is hidden as soon as the point is enabled.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class SpawnPoint : public engine::Component
{
  public:
    /// True when nothing occupies the point.
    bool IsFree() const { return !m_SpawnedObject; }
    /// The occupant, or nullptr. A destroyed occupant reads as none, so its point is free again.
    engine::GameObject* SpawnedObject() const { return m_SpawnedObject.Get(); }
    /// Marks the point as occupied by `i_Object` (nullptr frees it). The point does not own it.
    void Spawn(engine::GameObject* i_Object) { m_SpawnedObject = i_Object; }
    /// Frees the point.
    void Release() { m_SpawnedObject.Reset(); }

    /// The marker's renderer (authoring aid), or nullptr.
    engine::MeshRenderer* Renderer() const { return m_Renderer.Get(); }

    /// Hides the marker.
    void OnEnable() override;

    /// Authored fields: "m_Renderer" (path to the marker's mesh renderer), "m_SpawnedObject".
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::MeshRenderer> m_Renderer;
    engine::Ref<engine::GameObject> m_SpawnedObject;
};
