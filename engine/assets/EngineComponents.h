#pragma once

namespace engine
{
class ComponentRegistry;

/// Registers the engine's own components (physics, render, UI, audio) under their type names.
void RegisterEngineComponents(ComponentRegistry& io_Registry);

} // namespace engine
