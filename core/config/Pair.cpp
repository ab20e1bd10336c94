/*
 * Blends a pair's two ends by a clamped coefficient and serialises the pair by handing its
 * glm::vec2 base to the reflector.
 */
#include "core/config/Pair.h"

#include <algorithm>

namespace TavrinSDKSlim
{

float Pair::Lerp(float i_Coef) const
{
    const float c = std::clamp(i_Coef, 0.0f, 1.0f);
    return x + (y - x) * c;
}

} // namespace TavrinSDKSlim

namespace engine
{

template <> void Reflector::Value<TavrinSDKSlim::Pair>(TavrinSDKSlim::Pair& io_Value)
{
    glm::vec2& value = io_Value;
    Scalar(value);
}

} // namespace engine
