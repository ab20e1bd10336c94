#pragma once
// Canvas groups: opacity and input switches for a whole UI subtree (a screen fades in and out
// through the group on its "Canvas Group" child; a closing screen blocks its buttons).
//
// Groups nest: the effective alpha of an element is the product of the alphas of every enabled group
// on it and its ancestors, and it is interactable (or hit by the pointer) only if every such group
// allows it. A group with IgnoreParentGroups set ends the walk: groups above it do not count.

#include "engine/core/Component.h"

namespace engine
{

class GameObject;

class CanvasGroup : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    /// Opacity multiplier in [0, 1] (values outside are clamped).
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float i_Alpha) { m_Alpha = i_Alpha < 0.0f ? 0.0f : (i_Alpha > 1.0f ? 1.0f : i_Alpha); }
    /// False makes every selectable below (buttons) non-interactable.
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool i_Interactable) { m_Interactable = i_Interactable; }
    /// False lets the pointer pass through every graphic below, to whatever lies beneath.
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool i_Blocks) { m_BlocksRaycasts = i_Blocks; }
    /// True: groups above this one do not affect the subtree.
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool i_Ignore) { m_IgnoreParentGroups = i_Ignore; }

    /// Product of the alphas of the groups that apply to `i_Object` (1 when none).
    static float AlphaAt(const GameObject& i_Object);
    /// False when any group that applies to `i_Object` is not interactable.
    static bool InteractableAt(const GameObject& i_Object);
    /// False when any group that applies to `i_Object` does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject& i_Object);

  private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
