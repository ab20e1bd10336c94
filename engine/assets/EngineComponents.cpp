#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiToolkitComponents.h"

namespace engine
{

void RegisterEngineComponents(ComponentRegistry& io_Registry)
{
    // each engine module adds its components here
    RegisterRenderComponents(io_Registry);
    RegisterUiToolkitComponents(io_Registry);
}

} // namespace engine
