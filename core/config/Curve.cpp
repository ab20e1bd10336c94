#include "core/config/Curve.h"

namespace TavrinSDKSlim
{

float Curve::Evaluate(float i_Time) const
{
    if (Keys.empty()) return 1.0f;
    if (i_Time <= Keys.front().x) return Keys.front().y;
    if (i_Time >= Keys.back().x) return Keys.back().y;
    for (std::size_t i = 1; i < Keys.size(); ++i)
    {
        const glm::vec2 a = Keys[i - 1];
        const glm::vec2 b = Keys[i];
        if (i_Time > b.x) continue;
        const float span = b.x - a.x;
        // Two keys at one time make a step; the later one holds from that time on.
        if (span <= 0.0f) return b.y;
        return a.y + (b.y - a.y) * ((i_Time - a.x) / span);
    }
    return Keys.back().y;
}

} // namespace TavrinSDKSlim
