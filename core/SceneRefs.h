#pragma once
// Components that find their parts among their descendants by exact object name ("Canvas Group",
// "Collectable Text", "Title", ...) implement ISceneRefs.
//
// The lookups are the UI's authoring step: the screen registry and the HUD run them over their whole
// subtree, inactive objects included, when they come to life, before any screen is shown. A screen's
// enable step may therefore use the parts of a child component whose own creation hook has not run
// yet (a parent wakes before its children). Components whose lookups only read names also repeat them
// in their creation hook, so one built on its own finds its parts too.

#include "engine/core/GameObject.h"

#include <vector>

namespace TavrinSDKSlim
{

class ISceneRefs
{
  public:
    /// Finds the component's parts by name among its descendants.
    virtual void SetRefs() = 0;

  protected:
    ~ISceneRefs() = default;
};

/// SetRefs on every component implementing ISceneRefs in `i_Root`'s subtree, inactive ones included,
/// in hierarchy order.
inline void SetSceneRefs(engine::GameObject& i_Root)
{
    for (engine::Component* component : i_Root.GetComponentsInChildren<engine::Component>(true))
        if (auto* refs = dynamic_cast<ISceneRefs*>(component)) refs->SetRefs();
}

} // namespace TavrinSDKSlim
