/*
 * Answers opacity, interaction and raycast queries by walking from an object to its topmost
 * ancestor and combining the groups met. ForEachGroup alone decides which groups count; nothing is
 * cached, so a change shows in the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine
{

namespace
{
/// Calls `f` for every enabled group that applies to the object, nearest first.
template <class F> void ForEachGroup(const GameObject& i_Object, F&& f)
{
    for (const GameObject* o = &i_Object; o; o = o->Parent())
    {
        bool stop = false;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i)
            if (const auto* g = dynamic_cast<const CanvasGroup*>(&o->ComponentAt(i)); g && g->Enabled())
            {
                f(*g);
                // The walk stops only after this object's components are done, so its other groups
                // still count.
                stop = stop || g->IgnoreParentGroups();
            }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject& i_Object)
{
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(i_Object, [&](const CanvasGroup& g) { alpha *= g.m_Alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& i_Object)
{
    bool interactable = true;
    ForEachGroup(i_Object, [&](const CanvasGroup& g) { interactable = interactable && g.m_Interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& i_Object)
{
    bool blocks = true;
    ForEachGroup(i_Object, [&](const CanvasGroup& g) { blocks = blocks && g.m_BlocksRaycasts; });
    return blocks;
}

} // namespace engine
