/*
 * Decides whether developer aids may run, creates the enabled ones from their templates and
 * restores the frame rate when emulation ends.
 */
#include "core/config/DebugConfig.h"

#include "core/Debug.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim
{

bool DebugVariablesEditorBase::IsDevelopmentBuild()
{
    return s_DevelopmentBuildOverride.value_or(Debug::isDebugBuild());
}

void DebugVariablesEditorBase::SetEmulateLowFPS(bool i_Value)
{
    m_EmulateLowFPS = i_Value;
    // Tests the gated getter, not the field just set, so passing true while DebugMode is off also
    // restores 60.
    if (!EmulateLowFPS() && engine::Engine::HasCurrent())
        engine::Time().SetTargetFrameRate(k_DefaultFrameRate);
}

void DebugVariablesEditorBase::InitOnGameManagerAwakeEvent() const
{
    if (ShowFPSCounter() && FPSCounterTemplate)
        engine::Instantiate(*engine::LoadTemplate(FPSCounterTemplate.Path()));
    if (ShowGameLoopButtons() && GameLoopButtonsTemplate)
        engine::Instantiate(*engine::LoadTemplate(GameLoopButtonsTemplate.Path()));
}

} // namespace TavrinSDKSlim
