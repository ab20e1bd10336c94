#pragma once
// Haptic feedback: the patterns a phone's vibrator can play, the service that plays them, and the
// two implementations without a vibrator.
//
// The game asks for a pattern; what it feels like, and whether the device can do it at all, is the
// platform's business. The two flags travel with every request unchanged, so a phone backend can map
// them onto its own library: `defaultToRegularVibrate` asks for a plain vibration where the pattern is
// not supported, `allowVibrationOnLegacyDevices` lets old devices without a haptic engine vibrate.
//
// Implementations:
//   NullHapticsService       drops every request (the default until a platform installs another)
//   RecordingHapticsService  keeps the last N requests for tests and the developer overlay; it is the
//                            desktop implementation, since a desktop has no vibrator

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

/// The patterns of the haptics library. Configuration stores the numbers, so they never change.
enum class HapticPattern : int
{
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

/// The enumerator's name ("LightImpact"); "Unknown" for a number outside the list.
std::string_view HapticPatternName(HapticPattern i_Pattern);

/// One request as the service received it.
struct HapticRequest
{
    HapticPattern pattern = HapticPattern::None;
    bool defaultToRegularVibrate = false;
    bool allowVibrationOnLegacyDevices = false;
    /// Seconds of real time of the running engine when the request came (0 without an engine).
    double realTime = 0.0;
};

class HapticsService
{
  public:
    virtual ~HapticsService() = default;
    /// Plays a pattern now. Requests are never queued: a device that is busy may drop it.
    virtual void Play(HapticPattern i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices) = 0;
};

class NullHapticsService final : public HapticsService
{
  public:
    void Play(HapticPattern, bool, bool) override {}
};

/// Keeps the most recent requests in a fixed ring, so a long session never grows it.
class RecordingHapticsService final : public HapticsService
{
  public:
    /// `i_Capacity`: how many of the latest requests are kept (at least one).
    explicit RecordingHapticsService(std::size_t i_Capacity = 64);

    void Play(HapticPattern i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices) override;

    /// Requests received since construction or the last Clear, including those no longer kept.
    std::uint64_t TotalCount() const { return m_Total; }
    /// How many requests are kept now (at most the capacity).
    std::size_t Count() const { return m_Count; }
    std::size_t Capacity() const { return m_Ring.size(); }
    /// The `i_Index`-th most recent kept request: 0 is the latest. Requires i_Index < Count().
    const HapticRequest& Recent(std::size_t i_Index) const;
    /// The latest request, or nullptr when none was received.
    const HapticRequest* Last() const { return m_Count ? &Recent(0) : nullptr; }
    /// Up to `i_Max` of the latest kept requests, oldest first.
    std::vector<HapticRequest> Latest(std::size_t i_Max) const;
    /// The kept requests, oldest first.
    std::vector<HapticRequest> Requests() const { return Latest(m_Count); }
    void Clear();

  private:
    std::vector<HapticRequest> m_Ring;
    std::size_t m_Next = 0; // slot the next request goes to
    std::size_t m_Count = 0;
    std::uint64_t m_Total = 0;
};

} // namespace engine
