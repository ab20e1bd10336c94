#pragma once
// Renderers: the components a window backend draws. Each one is plain data the game reads and
// writes; without a window (tests, --headless) nothing draws them and nothing else changes.
//
// Material slots hold shared materials. `GetMaterial()` turns slot 0 into this renderer's own
// instance the first time it is asked for (a copy of the shared material), so that changing it
// recolours this renderer only; later calls return the same instance until a new shared material
// is set. `SharedMaterial()` never copies.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <vector>

namespace engine
{

class Renderer : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    // -- materials ----------------------------------------------------------------------------------
    /// The material of slot 0 as shared (may be an instance made earlier by GetMaterial), or null.
    const MaterialPtr& SharedMaterial() const;
    /// Puts a shared material into slot 0 (creating the slot); forgets any instance held there.
    void SetSharedMaterial(MaterialPtr i_Material);
    /// This renderer's own instance of slot 0, copied from the shared material on first use; null
    /// when the renderer has no material.
    const MaterialPtr& GetMaterial();
    /// Every slot, as held now.
    const std::vector<MaterialPtr>& SharedMaterials() const { return m_Materials; }
    /// Replaces every slot by shared materials.
    void SetSharedMaterials(std::vector<MaterialPtr> i_Materials);
    /// Own instances of every slot (copied on first use, like GetMaterial).
    const std::vector<MaterialPtr>& GetMaterials();
    /// True when slot `i_Slot` holds this renderer's own instance.
    bool HasInstance(std::size_t i_Slot = 0) const { return i_Slot < m_Owned.size() && m_Owned[i_Slot]; }

    // -- drawing order ------------------------------------------------------------------------------
    /// Order within the sorting layer; higher draws later (on top). Used by sprites and effects.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int i_Order) { m_SortingOrder = i_Order; }
    /// Whether the renderer casts and receives shadows in the window backend.
    bool CastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool i_Cast) { m_CastShadows = i_Cast; }

  private:
    const MaterialPtr& Instance(std::size_t i_Slot);

    std::vector<MaterialPtr> m_Materials;
    std::vector<bool> m_Owned; // parallel to m_Materials: slot holds this renderer's own copy
    int m_SortingOrder = 0;
    bool m_CastShadows = true;
};

} // namespace engine
