#pragma once
// The level label every screen that shows the level writes when it is enabled.

#include "core/StorageManager.h"
#include "engine/ui/TextBase.h"

#include <string>

namespace TavrinSDKSlim
{

/// "LEVEL " followed by the stored current level.
inline std::string LevelLabelText()
{
    return "LEVEL " + std::to_string(StorageManager::Instance().CurrentLevel());
}

/// Writes LevelLabelText() into `i_Label` when there is one.
inline void ShowLevelLabel(engine::TextBase* i_Label)
{
    if (i_Label) i_Label->SetText(LevelLabelText());
}

} // namespace TavrinSDKSlim
