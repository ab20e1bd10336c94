/*
 * Stamps each submitted call, commits it to the outbox over the current engine's store, and then
 * drains that outbox through the sink into the received list. A call is removed from the outbox
 * only after Take accepts it, so a refusal or a stop in delivery leaves it queued. Take remembers
 * the highest position accepted per epoch and uses it to recognise repeats.
 */
#include "analytics/services/ServiceHub.h"

#include "analytics/services/ServiceOutbox.h"
#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim::StandIns
{

ServiceHub& ServiceHub::Current()
{
    static ServiceHub s_Hub;
    return s_Hub;
}

ServiceHub::ServiceHub() : m_Capacity(ServiceOutbox::k_DefaultCapacity) {}
// Defined here because unique_ptr needs the complete ServiceOutbox type to destroy it.
ServiceHub::~ServiceHub() = default;

ServiceOutbox& ServiceHub::Outbox()
{
    // Tests make a new engine (and store) per case; the outbox follows the store in use.
    engine::KeyValueStore& store = engine::Engine::Current().Store();
    if (!m_Outbox || m_OutboxStore != &store)
    {
        m_Outbox = std::make_unique<ServiceOutbox>(store, m_Capacity);
        m_OutboxStore = &store;
    }
    return *m_Outbox;
}

void ServiceHub::Submit(std::string i_Service, std::string i_Call, std::string i_Name,
                        std::vector<ServiceParam> i_Params)
{
    ServiceCall call;
    call.service = std::move(i_Service);
    call.call = std::move(i_Call);
    call.name = std::move(i_Name);
    call.params = std::move(i_Params);
    const engine::Clock& clock = engine::Engine::Current().GetClock();
    call.frame = clock.FrameCount();
    call.time = clock.Time();
    // Append also fills in the call's id. It runs before delivery, so the call is already stored
    // if the sink refuses it.
    Outbox().Append(call);
    DeliverPending();
}

void ServiceHub::DeliverPending()
{
    // A sink or a test reacting to a call may make another; the running loop delivers it in order.
    if (!m_Delivering || m_InDelivery) return;
    m_InDelivery = true;
    ServiceOutbox& outbox = Outbox();
    // The loss report goes out before the held calls. With capacity 3 and positions 0 to 2 held, a
    // fourth call drops 0 and moves the head to 1; the report then carries position 0, just ahead
    // of the held 1.
    if (const std::int64_t dropped = outbox.DroppedCount(); dropped > 0)
    {
        ServiceCall report;
        report.id = outbox.DroppedReportId();
        report.service = "Outbox";
        report.call = "Dropped";
        report.params.push_back(ServiceParam::Integer("count", dropped));
        const engine::Clock& clock = engine::Engine::Current().GetClock();
        report.frame = clock.FrameCount();
        report.time = clock.Time();
        if (!Take(report))
        {
            m_InDelivery = false;
            return;
        }
        // Cleared only once the report is taken; after a refusal the count stays for the next
        // attempt.
        outbox.ClearDropped();
    }
    // Checked on each round, so a sink that calls SetDelivering(false) stops the loop after the
    // current call.
    while (m_Delivering)
    {
        std::optional<ServiceCall> call = outbox.Front();
        if (!call || !Take(*call)) break;
        outbox.Remove(call->id);
    }
    m_InDelivery = false;
}

bool ServiceHub::Take(const ServiceCall& i_Call)
{
    const auto last = m_LastTaken.find(i_Call.id.epoch);
    // Positions must arrive in rising order within an epoch: after 7 is taken, 5 counts as a
    // repeat. Returning true lets the caller remove it without calling the sink again.
    if (last != m_LastTaken.end() && i_Call.id.seq <= last->second) return true; // a repeat after a restart
    if (m_Sink && !m_Sink(i_Call)) return false;
    // Recorded after the sink accepts, so a refused call is not mistaken for a repeat when it is
    // retried.
    m_LastTaken[i_Call.id.epoch] = i_Call.id.seq;
    if (m_Received.size() >= k_ReceivedLimit)
        m_Received.erase(m_Received.begin(), m_Received.begin() + k_ReceivedLimit / 2);
    m_Received.push_back(i_Call);
    return true;
}

void ServiceHub::SetCapacity(std::int64_t i_Capacity)
{
    m_Capacity = i_Capacity;
    m_Outbox.reset(); // the outbox's state is in the store: a new one picks it up with the new bound
}

void ServiceHub::MarkTaken(const CallId& i_Id)
{
    // An unknown epoch starts at this position; a known one only moves forward, so marking 4 after
    // 9 leaves 9.
    std::int64_t& last = m_LastTaken.try_emplace(i_Id.epoch, i_Id.seq).first->second;
    last = std::max(last, i_Id.seq);
}

void ServiceHub::SetDelivering(bool i_Delivering)
{
    m_Delivering = i_Delivering;
    if (m_Delivering) DeliverPending();
}

// Clears the hub's memory but not the store: calls still held there are delivered by the next
// outbox opened over it.
void ServiceHub::Reset()
{
    m_Received.clear();
    m_Sink = {};
    m_Delivering = true;
    m_InDelivery = false;
    m_Capacity = ServiceOutbox::k_DefaultCapacity;
    m_LastTaken.clear();
    m_Outbox.reset();
    m_OutboxStore = nullptr;
}

} // namespace TavrinSDKSlim::StandIns
