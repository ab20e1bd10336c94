#pragma once
// Installs an edge service for the lifetime of a scope, then puts the previous one back.
//
//   engine::RecordingHapticsService haptics;
//   engine::ScopedService scoped(haptics);
//
// Each service module declares `InstallService(ItsService*)` next to its service (found by
// argument-dependent lookup), returning what was installed before.

namespace engine
{

template <class S> class ScopedService
{
  public:
    explicit ScopedService(S& i_Service) : m_Previous(InstallService(&i_Service)) {}
    ~ScopedService() { InstallService(m_Previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

  private:
    decltype(InstallService(static_cast<S*>(nullptr))) m_Previous;
};

} // namespace engine
