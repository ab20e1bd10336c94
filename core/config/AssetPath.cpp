/*
 * Passes an asset path through a plain string, assigning it back only when reading.
 */
#include "core/config/AssetPath.h"

namespace engine
{

template <> void Reflector::Value<TavrinSDKSlim::AssetPath>(TavrinSDKSlim::AssetPath& io_Value)
{
    std::string path = io_Value.Path();
    Scalar(path);
    if (IsReading()) io_Value = TavrinSDKSlim::AssetPath(std::move(path));
}

} // namespace engine
