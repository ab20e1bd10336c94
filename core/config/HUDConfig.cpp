#include "core/config/HUDConfig.h"

#include "core/GameConfig.h"
#include "core/StorageManager.h"

namespace TavrinSDKSlim
{

const Animation::EarnObjectUIAnimData*
EarnObjectData::GetEarnObjectUIAnimData(eCoinSenderType i_Type,
                                        const Animation::EarnObjectUIAnimData* i_Own) const
{
    if (i_Type == eCoinSenderType::Override) return i_Own;
    if (const auto* own = EarnObjectUIAnimData.Find(i_Type)) return own;
    return DefaultEarnObjectUIAnimData();
}

const Collectable::CollectableData&
HUDVariablesEditorBase::GetCollectableData(Collectable::eCollectableType i_Type) const
{
    if (const auto* data = CollectableData.Find(i_Type)) return *data;
    throw ConfigError("", std::string("HUD.CollectableData.") + Collectable::ToString(i_Type),
                      "has no entry");
}

void HUDVariablesEditorBase::Validate(const std::string& i_Path, std::vector<ConfigIssue>& o_Issues) const
{
    // The storage reads every type's initial amount from here, so each type needs its entry.
    for (const auto& type : engine::EnumNames<Collectable::eCollectableType>::k_Values)
        if (!CollectableData.Contains(type.value))
            o_Issues.push_back({i_Path + ".CollectableData." + type.name, "has no entry"});
}

int InitialCollectableValue(Collectable::eCollectableType i_Type)
{
    // Tools and tests that run the storage without any configuration see a new player's empty purse;
    // a loaded configuration must name every type.
    const GameConfig* config = GameConfig::Instance();
    if (!config) return 0;
    return config->HUD.GetCollectableData(i_Type).InitialValue;
}

} // namespace TavrinSDKSlim
