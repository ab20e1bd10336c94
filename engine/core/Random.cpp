#include "engine/core/Random.h"

namespace engine
{

void Random::Seed(std::uint64_t i_Seed)
{
    m_Seed = i_Seed;
    std::seed_seq seq{static_cast<std::uint32_t>(i_Seed), static_cast<std::uint32_t>(i_Seed >> 32)};
    m_Engine.seed(seq);
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly: a closed range, as callers expect.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float i_Min, float i_Max) { return i_Min + (i_Max - i_Min) * Value(); }

int Random::Range(int i_Min, int i_MaxExclusive)
{
    if (i_MaxExclusive <= i_Min) return i_Min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(i_MaxExclusive) - i_Min);
    // Multiply-shift maps 32 random bits onto the span without a modulo; the bias is below 2^-32 * span.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(i_Min) + static_cast<std::int64_t>(scaled));
}

glm::vec3 Random::InsideUnitSphere()
{
    for (;;)
    {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle()
{
    for (;;)
    {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random& Random::Global()
{
    static Random s_Global;
    return s_Global;
}

} // namespace engine
