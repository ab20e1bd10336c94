#pragma once
// The registry of the platform's edge services that are not stepped by the frame: haptics (the audio
// service has its own slot, engine::AudioServices).
//
// Each slot holds a service installed by the platform layer (a phone build installs its vibrator) or,
// when nothing is installed, a process-wide null twin, so a getter never fails. The registry does not own what is installed: the installer keeps the service
// alive until it is replaced or removed. Tests install recording services for their own scope:
//
//   engine::RecordingHapticsService haptics;
//   engine::ScopedService scoped(haptics);    // restores the previous service when it goes
//
// Game thread only.

#include "engine/core/ScopedService.h"

namespace engine
{

class HapticsService;

class Services
{
  public:
    /// The installed haptics service, or the null one (NullHapticsService, which drops requests).
    static HapticsService& Haptics();
    /// Installs `i_Service` (nullptr: back to the null one); returns what was installed before, or nullptr.
    static HapticsService* Install(HapticsService* i_Service);

    /// The null twin the getter falls back to.
    static HapticsService& NullHaptics();
};

/// The hook engine::ScopedService uses.
inline HapticsService* InstallService(HapticsService* i_Service) { return Services::Install(i_Service); }


} // namespace engine
