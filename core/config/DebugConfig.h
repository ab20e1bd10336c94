#pragma once
// Developer switches, `GameConfig::Debug`. Every exposed switch is true only in a development build
// with m_DebugMode set and, apart from DebugMode itself, its own field set; a release build therefore
// creates none of the developer aids, whatever the asset says.

#include "core/config/AssetPath.h"
#include "engine/assets/Reflector.h"

#include <optional>
#include <vector>

namespace TavrinSDKSlim
{

/// SDK layer of the debug record; holds all of its fields.
struct DebugVariablesEditorBase
{
    /// Master switch of the developer aids.
    bool m_DebugMode = false;
    /// Exposed as GodMode; read by no gameplay operation.
    bool m_GodMode = false;
    /// Exposed as EmulateLowFPS.
    bool m_EmulateLowFPS = false;
    /// Two frame rates; not read.
    std::vector<int> LowFPSValues{0, 0};
    /// Not read.
    AssetPath IphoneXDiagramTemplate;
    /// Create a frame-rate counter at start-up.
    bool m_ShowFPSCounter = false;
    /// Template of the frame-rate counter.
    AssetPath FPSCounterTemplate;
    /// Create the developer game-loop buttons at start-up and show them.
    bool m_ShowGameLoopButtons = false;
    /// Template of those buttons.
    AssetPath GameLoopButtonsTemplate;

    bool DebugMode() const { return IsDevelopmentBuild() && m_DebugMode; }
    bool GodMode() const { return DebugMode() && m_GodMode; }
    bool EmulateLowFPS() const { return DebugMode() && m_EmulateLowFPS; }
    bool ShowFPSCounter() const { return DebugMode() && m_ShowFPSCounter; }
    bool ShowGameLoopButtons() const { return DebugMode() && m_ShowGameLoopButtons; }

    /// Changes the low-frame-rate switch; when EmulateLowFPS then reads false, the engine's target
    /// frame rate goes back to the default 60.
    void SetEmulateLowFPS(bool i_Value);

    /// Called by the game manager at start-up: creates the frame-rate counter and the game-loop
    /// buttons from their templates, at the scene root, when ShowFPSCounter and ShowGameLoopButtons
    /// are true. The scene owns what is created.
    void InitOnGameManagerAwakeEvent() const;

    /// Whether this is a development build (a build without NDEBUG), unless a test has overridden it.
    static bool IsDevelopmentBuild();
    /// Makes IsDevelopmentBuild return `i_Value`; std::nullopt restores the build's own answer.
    static void OverrideDevelopmentBuild(std::optional<bool> i_Value)
    {
        s_DevelopmentBuildOverride = i_Value;
    }

    /// The target frame rate restored when low-frame-rate emulation ends.
    static constexpr int k_DefaultFrameRate = 60;

    void Reflect(engine::Reflector& r)
    {
        r.Field("m_DebugMode", m_DebugMode);
        r.Field("m_GodMode", m_GodMode);
        r.Field("m_EmulateLowFPS", m_EmulateLowFPS);
        r.Field("LowFPSValues", LowFPSValues);
        r.Field("IphoneXDiagramTemplate", IphoneXDiagramTemplate);
        r.Field("m_ShowFPSCounter", m_ShowFPSCounter);
        r.Field("FPSCounterTemplate", FPSCounterTemplate);
        r.Field("m_ShowGameLoopButtons", m_ShowGameLoopButtons);
        r.Field("GameLoopButtonsTemplate", GameLoopButtonsTemplate);
    }

  protected:
    DebugVariablesEditorBase() = default;

  private:
    static inline std::optional<bool> s_DevelopmentBuildOverride;
};

} // namespace TavrinSDKSlim

struct DebugVariablesEditor : TavrinSDKSlim::DebugVariablesEditorBase
{
};
