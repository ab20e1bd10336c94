#pragma once
// Where the stand-ins of the outside analytics services hand over their calls. Every call first goes
// into the durable outbox (ServiceOutbox, in the current engine's settings store) and leaves it only
// once it has been taken: recorded in order for tests, and passed to the sink (the --analytics-log
// file). A run that starts with calls left in the outbox delivers them first, in their order. Each
// call carries an id; the hub drops a call whose id it has already taken, so a call delivered just
// before the app was killed and delivered again by the next run is taken once.
//
// Game thread only. The hub is process-wide, like the outside SDKs it stands in for.

#include "analytics/services/ServiceCall.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class KeyValueStore;
}

namespace TavrinSDKSlim::StandIns
{

class ServiceOutbox;

class ServiceHub
{
  public:
    /// Receives each call in order; the call is valid during the callback only. Returning false means the
    /// call could not be taken (the log file refused it): it stays in the outbox and delivery stops until
    /// the next call or DeliverPending.
    using Sink = std::function<bool(const ServiceCall&)>;

    /// The process-wide hub.
    static ServiceHub& Current();

    ServiceHub();
    ~ServiceHub();

    /// Makes the call: stamps frame and game time, commits it to the outbox, then delivers what the
    /// outbox holds. Returns when the call is durable, whether or not it could be delivered yet.
    void Submit(std::string i_Service, std::string i_Call, std::string i_Name, std::vector<ServiceParam> i_Params);
    /// Delivers every call the outbox holds, oldest first (leftovers of an earlier run included).
    void DeliverPending();

    /// While false the services take nothing (a device offline): calls wait in the outbox.
    void SetDelivering(bool i_Delivering);
    bool IsDelivering() const { return m_Delivering; }

    /// Calls Received keeps at most; a long session forgets the oldest half when it passes this.
    static constexpr std::size_t k_ReceivedLimit = 10000;
    /// Every call taken since the last ClearReceived, in order (the latest k_ReceivedLimit at most).
    const std::vector<ServiceCall>& Received() const { return m_Received; }
    void ClearReceived() { m_Received.clear(); }
    /// Also passes each taken call to `i_Sink` (an empty one removes it).
    void SetSink(Sink i_Sink) { m_Sink = std::move(i_Sink); }
    /// Tells the hub that calls up to `i_Id` of its epoch were already taken (by an earlier run).
    void MarkTaken(const CallId& i_Id);

    /// Calls kept in the outbox at most (the default is ServiceOutbox's); applies from the next call.
    void SetCapacity(std::int64_t i_Capacity);
    /// The outbox over the current engine's store.
    ServiceOutbox& Outbox();

    /// Back to a fresh hub: nothing received, delivering, no sink, nothing taken (tests).
    void Reset();

  private:
    /// False when the sink refused the call.
    bool Take(const ServiceCall& i_Call);

    std::vector<ServiceCall> m_Received;
    Sink m_Sink;
    bool m_Delivering = true;
    bool m_InDelivery = false;
    std::int64_t m_Capacity;
    std::map<std::string, std::int64_t> m_LastTaken; // by epoch
    engine::KeyValueStore* m_OutboxStore = nullptr;
    std::unique_ptr<ServiceOutbox> m_Outbox;
};

} // namespace TavrinSDKSlim::StandIns
