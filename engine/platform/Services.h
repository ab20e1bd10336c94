#pragma once
// The registry of the engine's edge services that are not stepped by the frame: audio and haptics.
//
// Each slot holds a service installed by the platform layer (a window build installs its SDL2_mixer
// audio, a phone build its vibrator) or, when nothing is installed, a process-wide null twin, so a
// getter never fails. The registry does not own what is installed: the installer keeps the service
// alive until it is replaced or removed. Tests install recording services for their own scope:
//
//   engine::RecordingHapticsService haptics;
//   engine::ScopedService scoped(haptics);    // restores the previous service when it goes
//
// Game thread only.

namespace engine
{

class AudioService;
class HapticsService;

class Services
{
  public:
    /// The installed audio service, or the null one (NullAudioService, which records requests).
    static AudioService& Audio();
    /// Installs `i_Service` (nullptr: back to the null one); returns what was installed before, or nullptr.
    static AudioService* Install(AudioService* i_Service);

    /// The installed haptics service, or the null one (NullHapticsService, which drops requests).
    static HapticsService& Haptics();
    static HapticsService* Install(HapticsService* i_Service);

    /// The null twins the getters fall back to.
    static AudioService& NullAudio();
    static HapticsService& NullHaptics();
};

/// Installs a service for the lifetime of this object, then puts the previous one back.
template <class S> class ScopedService
{
  public:
    explicit ScopedService(S& i_Service) : m_Previous(Services::Install(&i_Service)) {}
    ~ScopedService() { Services::Install(m_Previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

  private:
    decltype(Services::Install(static_cast<S*>(nullptr))) m_Previous;
};

} // namespace engine
