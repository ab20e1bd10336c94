#pragma once
// The game's log facade. Every operation does nothing, so the shipped game writes no log lines;
// only the build flag and the engine logger accessor forward to the engine.

#include <string_view>

namespace engine
{
class Object;
}

class Debug
{
  public:
    template <class... A> static void Log(A&&...) {}
    template <class... A> static void LogWarning(A&&...) {}
    template <class... A> static void LogError(A&&...) {}
    template <class... A> static void LogException(A&&...) {}
    template <class... A> static void LogFormat(A&&...) {}
    template <class... A> static void LogWarningFormat(A&&...) {}
    template <class... A> static void LogErrorFormat(A&&...) {}
    template <class... A> static void Assert(A&&...) {}
    template <class... A> static void AssertFormat(A&&...) {}
    template <class... A> static void DrawLine(A&&...) {}
    template <class... A> static void DrawRay(A&&...) {}
    static void Break() {}
    static void ClearDeveloperConsole() {}
    static void LogInfo(std::string_view, const engine::Object* = nullptr) {}

    /// True in development builds (configured with -DARENA_DEVELOPMENT=ON).
    static bool isDebugBuild();
    /// Switches the engine's own informational logging on or off.
    static void SetEngineLoggerEnabled(bool i_Enabled);
    static bool EngineLoggerEnabled();
};
