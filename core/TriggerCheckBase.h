#pragma once
// A reusable trigger watcher: on a trigger collider's object, it raises OnIsActive when an object with
// one of the watched tags enters or stays inside, and OnIsNotActive when one leaves.
//
// The watcher holds a single flag, not a count: the first exit of any watched object clears it even
// while other watched objects remain inside, and the next stay notification of one of those sets it
// again (a stay arrives every physics step, so the flag is at most one step wrong). The arena code
// does not use it; it serves props and tools that only need "something is in there".

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "core/Tags.h"

#include <string_view>
#include <vector>

namespace TavrinSDKSlim
{

class TriggerCheckBase : public engine::Component
{
  public:
    /// Tags whose objects count (authored).
    std::vector<eTags> TagsToCheck;
    /// True from a watched object's enter or stay until the next watched exit.
    bool IsActive = false;
    /// Raised when the flag goes from false to true.
    engine::Event<> OnIsActive;
    /// Raised when the flag goes from true to false.
    engine::Event<> OnIsNotActive;
    /// Watched objects seen entering and not yet seen leaving (checked handles: a destroyed object
    /// reads as none). Empty at construction.
    std::vector<engine::Ref<engine::GameObject>> ObjectsInsideTrigger;

    /// Clears the flag and the list, without raising anything.
    virtual void Reset();
    /// True when the name of any entry of TagsToCheck equals `i_Tag`.
    bool CheckTag(std::string_view i_Tag) const;

    void OnTriggerEnter(engine::Collider& i_Other) override;
    void OnTriggerStay(engine::Collider& i_Other) override;
    void OnTriggerExit(engine::Collider& i_Other) override;

    void Reflect(engine::Reflector& r) override;

  private:
    void Entered(engine::GameObject& i_Object);
};

} // namespace TavrinSDKSlim
