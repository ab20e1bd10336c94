#include "analytics/services/ServiceOutbox.h"

#include "engine/storage/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace TavrinSDKSlim::StandIns
{

namespace
{

constexpr std::string_view k_EpochKey = "AnalyticsOutbox.Epoch";
constexpr std::string_view k_HeadKey = "AnalyticsOutbox.Head";
constexpr std::string_view k_NextKey = "AnalyticsOutbox.Next";
constexpr std::string_view k_DroppedKey = "AnalyticsOutbox.Dropped";

std::string EntryKey(std::int64_t i_Position) { return "AnalyticsOutbox." + std::to_string(i_Position); }

// Positions are stored as ints, the store's integer type: two billion calls per epoch, far beyond what
// one install makes (a wiped store starts a new epoch from 0).
int AsStored(std::int64_t i_Position) { return static_cast<int>(i_Position); }

} // namespace

ServiceOutbox::ServiceOutbox(engine::KeyValueStore& io_Store, std::int64_t i_Capacity, std::uint64_t i_EpochSeed)
    : m_Store(io_Store), m_Capacity(i_Capacity < 1 ? 1 : i_Capacity), m_EpochRandom(i_EpochSeed)
{
}

void ServiceOutbox::EnsureEpoch()
{
    // Read every time: the store may have been wiped (a developer's "clear stored settings") since.
    m_Epoch = m_Store.GetString(k_EpochKey);
    if (!m_Epoch.empty()) return;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_EpochRandom()));
    m_Epoch = text;
    m_Store.SetString(k_EpochKey, m_Epoch);
}

const std::string& ServiceOutbox::Epoch()
{
    EnsureEpoch();
    return m_Epoch;
}

std::int64_t ServiceOutbox::Head() const { return m_Store.GetInt(k_HeadKey, 0); }

std::int64_t ServiceOutbox::NextFree()
{
    std::int64_t next = std::max<std::int64_t>(m_Store.GetInt(k_NextKey, 0), Head());
    while (m_Store.HasKey(EntryKey(next))) ++next;
    return next;
}

std::int64_t ServiceOutbox::Size() { return NextFree() - Head(); }

void ServiceOutbox::Append(ServiceCall& io_Call)
{
    EnsureEpoch();
    const std::int64_t position = NextFree();
    // Full: the oldest goes first, so a device that never delivers keeps the newest calls and a bounded file.
    for (std::int64_t head = Head(); position - head >= m_Capacity; ++head)
    {
        if (m_Store.HasKey(EntryKey(head)))
        {
            m_Store.DeleteKey(EntryKey(head));
            m_Store.SetInt(k_DroppedKey, m_Store.GetInt(k_DroppedKey, 0) + 1);
        }
        m_Store.SetInt(k_HeadKey, AsStored(head + 1));
    }
    io_Call.id = CallId{m_Epoch, position};
    m_Store.SetString(EntryKey(position), ToJsonLine(io_Call)); // the commit
    m_Store.SetInt(k_NextKey, AsStored(position + 1));
}

std::optional<ServiceCall> ServiceOutbox::Front()
{
    EnsureEpoch();
    const std::int64_t next = NextFree();
    for (std::int64_t head = Head(); head < next; ++head)
    {
        const std::string text = m_Store.GetString(EntryKey(head));
        if (!text.empty())
        {
            std::optional<ServiceCall> call;
            std::string error;
            try
            {
                call = FromJson(nlohmann::json::parse(text), &error);
            }
            catch (const nlohmann::json::exception& e)
            {
                error = e.what();
            }
            if (call) return call;
            // An entry this build cannot read would block every later call; it is reported and skipped.
            std::fprintf(stderr, "analytics outbox: entry %lld is unreadable (%s); skipped\n",
                         static_cast<long long>(head), error.c_str());
            m_Store.DeleteKey(EntryKey(head));
        }
        m_Store.SetInt(k_HeadKey, AsStored(head + 1));
    }
    return std::nullopt;
}

void ServiceOutbox::Remove(const CallId& i_Id)
{
    m_Store.DeleteKey(EntryKey(i_Id.seq));
    if (i_Id.seq >= Head()) m_Store.SetInt(k_HeadKey, AsStored(i_Id.seq + 1));
}

std::int64_t ServiceOutbox::DroppedCount() const { return m_Store.GetInt(k_DroppedKey, 0); }

CallId ServiceOutbox::DroppedReportId() { return CallId{Epoch(), Head() - 1}; }

void ServiceOutbox::ClearDropped() { m_Store.DeleteKey(k_DroppedKey); }

} // namespace TavrinSDKSlim::StandIns
