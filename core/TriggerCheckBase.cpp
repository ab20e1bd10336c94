/*
 * Turns physics trigger callbacks into one latched flag and two change events. Enter and stay
 * share one path, Entered(), which acts only while the flag is false; exit acts only while it is
 * true. The two events therefore alternate unless Reset() or outside code changes the public flag.
 */
#include "core/TriggerCheckBase.h"

#include "engine/assets/Reflector.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace TavrinSDKSlim
{

void TriggerCheckBase::Reset()
{
    IsActive = false;
    ObjectsInsideTrigger.clear();
}

bool TriggerCheckBase::CheckTag(std::string_view i_Tag) const
{
    return std::any_of(TagsToCheck.begin(), TagsToCheck.end(), [&](eTags t) { return TagName(t) == i_Tag; });
}

void TriggerCheckBase::Entered(engine::GameObject& i_Object)
{
    // Once the flag is set, the stay calls of later physics steps return here, so OnIsActive is
    // raised once per activation.
    if (!CheckTag(i_Object.Tag()) || IsActive) return;
    IsActive = true;
    const bool present = std::any_of(ObjectsInsideTrigger.begin(), ObjectsInsideTrigger.end(),
                                     [&](const engine::Ref<engine::GameObject>& o) { return o == &i_Object; });
    if (!present) ObjectsInsideTrigger.emplace_back(&i_Object);
    // Raised last, so handlers see the flag and list already updated.
    OnIsActive.Raise();
}

void TriggerCheckBase::OnTriggerEnter(engine::Collider& i_Other) { Entered(i_Other.GetGameObject()); }

void TriggerCheckBase::OnTriggerStay(engine::Collider& i_Other) { Entered(i_Other.GetGameObject()); }

void TriggerCheckBase::OnTriggerExit(engine::Collider& i_Other)
{
    engine::GameObject& object = i_Other.GetGameObject();
    if (!CheckTag(object.Tag()) || !IsActive) return;
    IsActive = false;
    std::erase_if(ObjectsInsideTrigger, [&](const engine::Ref<engine::GameObject>& o) { return o == &object; });
    OnIsNotActive.Raise();
}

void TriggerCheckBase::Reflect(engine::Reflector& r)
{
    r.Field("TagsToCheck", TagsToCheck);
    r.Field("IsActive", IsActive);
}

} // namespace TavrinSDKSlim
