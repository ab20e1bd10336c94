#pragma once
// The one place where every module's component registration is called: the executable, the tests and
// the benchmarks start from it.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers the engine's and the game's components (call once at start-up; repeating is harmless).
void RegisterGameComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
