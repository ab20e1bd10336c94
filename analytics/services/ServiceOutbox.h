#pragma once
// The durable outbox every call to an outside analytics service passes through, kept in the
// settings store's database so that a call that returned survives the app being killed.
//
// Layout in the store (all under the prefix "AnalyticsOutbox."):
//   Epoch       text  names this outbox; a new one is drawn whenever the outbox starts from nothing,
//                     so ids never repeat even after the store was wiped
//   Head        int   the oldest position that may still hold a call
//   Next        int   a hint of the next free position; positions at and after it that already hold a
//                     call (a write whose hint update was cut off) are found by looking ahead
//   Dropped     int   calls dropped since the last report, because the outbox was full
//   <position>  text  one call as a JSON line
// A call is committed by the single write of its own entry; every other key only speeds up or
// reports, so being killed between two writes loses nothing and invents nothing.

#include "analytics/services/ServiceCall.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine
{
class KeyValueStore;
}

namespace TavrinSDKSlim::StandIns
{

class ServiceOutbox
{
  public:
    /// Calls kept at most; beyond that the oldest is dropped, and counted.
    static constexpr std::int64_t k_DefaultCapacity = 1000;

    /// Works on `io_Store`, which must outlive this object. `i_EpochSeed` seeds the epoch drawn when the
    /// outbox is new.
    ServiceOutbox(engine::KeyValueStore& io_Store, std::int64_t i_Capacity = k_DefaultCapacity,
                  std::uint64_t i_EpochSeed = std::random_device{}());

    /// Stores `io_Call` under the next position and gives it its id; committed before this returns.
    void Append(ServiceCall& io_Call);
    /// The oldest call still held, or none.
    std::optional<ServiceCall> Front();
    /// Removes the call with `i_Id` once its service has taken it.
    void Remove(const CallId& i_Id);
    /// Calls dropped since the last report, and the id the report of them carries (the position of the
    /// last dropped call: after everything delivered before, before everything still held).
    std::int64_t DroppedCount() const;
    CallId DroppedReportId();
    void ClearDropped();

    /// Positions between the head and the next free one (an upper bound on the calls held).
    std::int64_t Size();
    std::int64_t Capacity() const { return m_Capacity; }
    const std::string& Epoch();

  private:
    std::int64_t Head() const;
    std::int64_t NextFree();
    void EnsureEpoch();

    engine::KeyValueStore& m_Store;
    std::int64_t m_Capacity;
    std::mt19937_64 m_EpochRandom;
    std::string m_Epoch;
};

} // namespace TavrinSDKSlim::StandIns
