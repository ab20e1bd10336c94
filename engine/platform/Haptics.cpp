/*
 * Names haptic patterns and records requests in a ring whose size is fixed at construction. Play
 * overwrites the oldest slot once the ring is full, and the readers walk backwards from the next
 * write slot.
 */
#include "engine/platform/Haptics.h"

#include "engine/runtime/Engine.h"

#include <algorithm>
#include <array>

namespace engine
{

std::string_view HapticPatternName(HapticPattern i_Pattern)
{
    static constexpr std::array<std::string_view, 10> k_Names{"Selection",    "Success",     "Warning",
                                                              "Failure",      "LightImpact", "MediumImpact",
                                                              "HeavyImpact",  "RigidImpact", "SoftImpact",
                                                              "None"};
    // A negative value becomes a huge unsigned index, so the single bound check below catches both
    // ends.
    const auto index = static_cast<std::size_t>(i_Pattern);
    return index < k_Names.size() ? k_Names[index] : std::string_view("Unknown");
}

RecordingHapticsService::RecordingHapticsService(std::size_t i_Capacity) : m_Ring(std::max<std::size_t>(i_Capacity, 1))
{
}

void RecordingHapticsService::Play(HapticPattern i_Pattern, bool i_DefaultToRegularVibrate,
                                   bool i_AllowVibrationOnLegacyDevices)
{
    const double now = Engine::HasCurrent() ? Time().UnscaledTime() : 0.0;
    m_Ring[m_Next] = HapticRequest{i_Pattern, i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices, now};
    m_Next = (m_Next + 1) % m_Ring.size();
    m_Count = std::min(m_Count + 1, m_Ring.size());
    ++m_Total;
}

const HapticRequest& RecordingHapticsService::Recent(std::size_t i_Index) const
{
    const std::size_t n = m_Ring.size();
    // Adding n before subtracting keeps the unsigned sum from wrapping below zero. With n = 4,
    // m_Next = 1 and index 2, the slot is (1 + 4 - 1 - 2) % 4 = 2.
    return m_Ring[(m_Next + n - 1 - i_Index % n) % n];
}

std::vector<HapticRequest> RecordingHapticsService::Latest(std::size_t i_Max) const
{
    const std::size_t n = std::min(i_Max, m_Count);
    std::vector<HapticRequest> out;
    out.reserve(n);
    for (std::size_t i = n; i-- > 0;) out.push_back(Recent(i));
    return out;
}

void RecordingHapticsService::Clear()
{
    // Old entries stay in the ring; the zero count is what hides them from Last and Latest.
    m_Next = 0;
    m_Count = 0;
    m_Total = 0;
}

} // namespace engine
