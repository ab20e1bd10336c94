#pragma once
// The ad event records: a placement name and the callback lists of one ad request, for banners,
// interstitials and rewarded videos, plus the one global record per ad type that long-lived
// listeners (the ads manager, analytics, the dummy ad screens) subscribe to.
//
// They sit in the foundation because both the advertising module (which raises them) and the
// analytics module (which listens) need them, and analytics sits below advertising.
//
// A request copies the global lists into its own record when it is made (ResetCallbacks), so a
// listener that subscribes to a global record during a request does not hear that request.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TavrinSDKSlim
{

/// The placement of a record that was never given one.
inline constexpr std::string_view k_NoPlacement = "None";

/// An error reported by an ad network.
struct IAdNetworkError
{
    std::string description;
    int code = 0;

    IAdNetworkError() = default;
    IAdNetworkError(int i_Code, std::string i_Description) : description(std::move(i_Description)), code(i_Code) {}
    /// `i_Code` is read as a decimal integer; a text that is not one (or is out of range) leaves the code 0.
    IAdNetworkError(std::string_view i_Code, std::string i_Description);

    int getErrorCode() const { return code; }
    int getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    /// "<code> : <description>".
    std::string ToString() const;
};

/// Callbacks called in the order added; empty means nothing happens. An owner identifies the
/// callbacks it added, for removal.
template <class... Args> class AdCallbackList
{
  public:
    using Callback = std::function<void(Args...)>;

    void Add(const void* i_Owner, Callback i_Callback)
    {
        if (i_Callback) m_Entries.push_back({i_Owner, std::move(i_Callback)});
    }
    void Remove(const void* i_Owner)
    {
        std::erase_if(m_Entries, [&](const Entry& e) { return e.owner == i_Owner; });
    }
    /// Adds every callback of `i_Other` after this list's own.
    void Append(const AdCallbackList& i_Other)
    {
        m_Entries.insert(m_Entries.end(), i_Other.m_Entries.begin(), i_Other.m_Entries.end());
    }
    /// Calls a copy of the list, so a callback that adds or removes callbacks changes the next call only.
    void Invoke(Args... i_Args) const
    {
        const std::vector<Entry> entries = m_Entries;
        for (const Entry& e : entries) e.callback(i_Args...);
    }
    bool IsEmpty() const { return m_Entries.empty(); }
    std::size_t Count() const { return m_Entries.size(); }

  private:
    struct Entry
    {
        const void* owner;
        Callback callback;
    };
    std::vector<Entry> m_Entries;
};

using BannerDestroyed = AdCallbackList<const std::string&>;
using BannerShown = AdCallbackList<const std::string&>;
using BannerHidden = AdCallbackList<const std::string&>;
using BannerFailed = AdCallbackList<const std::string&, const IAdNetworkError&>;
using InterstitialOpen = AdCallbackList<const std::string&>;
using InterstitialClose = AdCallbackList<const std::string&>;
using InterstitialShown = AdCallbackList<const std::string&>;
using InterstitialShownFail = AdCallbackList<const std::string&, const IAdNetworkError&>;
using RewardVideoSuccess = AdCallbackList<const std::string&>;
using RewardVideoOpen = AdCallbackList<const std::string&>;
using RewardVideoClose = AdCallbackList<const std::string&, bool>;
using RewardVideoFail = AdCallbackList<const std::string&, const IAdNetworkError&>;

// Sets a request record's placement: "None" keeps the placement of the previous request.
inline void KeepOrSetPlacement(std::string& io_PlacementId, std::string_view i_PlacementId)
{
    if (i_PlacementId != k_NoPlacement) io_PlacementId = std::string(i_PlacementId);
}

struct BannerEvents
{
    std::string PlacementId{k_NoPlacement};
    BannerDestroyed DestroyedEvent;
    BannerShown ShownEvent;
    BannerHidden HiddenEvent;
    BannerFailed FailedEvent;

    void OnDestroyed() const { DestroyedEvent.Invoke(PlacementId); }
    void OnShown() const { ShownEvent.Invoke(PlacementId); }
    void OnHidden() const { HiddenEvent.Invoke(PlacementId); }
    void OnFailed(const IAdNetworkError& i_AdNetworkError) const { FailedEvent.Invoke(PlacementId, i_AdNetworkError); }

    /// Appends (`i_Append`) or replaces this record's four lists by `i_Other`'s; the placement stays.
    void InjectCallBacks(const BannerEvents& i_Other, bool i_Append)
    {
        if (!i_Append) *this = BannerEvents{PlacementId};
        DestroyedEvent.Append(i_Other.DestroyedEvent);
        ShownEvent.Append(i_Other.ShownEvent);
        HiddenEvent.Append(i_Other.HiddenEvent);
        FailedEvent.Append(i_Other.FailedEvent);
    }
    /// Prepares a per-request record: the global lists, then the given callbacks, then the placement.
    void ResetCallbacks(const BannerEvents& i_GlobalEvents, const void* i_Owner, BannerShown::Callback i_Shown,
                        BannerHidden::Callback i_Hidden, BannerFailed::Callback i_Failed,
                        BannerDestroyed::Callback i_Destroyed, std::string_view i_PlacementId)
    {
        InjectCallBacks(i_GlobalEvents, false);
        ShownEvent.Add(i_Owner, std::move(i_Shown));
        HiddenEvent.Add(i_Owner, std::move(i_Hidden));
        FailedEvent.Add(i_Owner, std::move(i_Failed));
        DestroyedEvent.Add(i_Owner, std::move(i_Destroyed));
        KeepOrSetPlacement(PlacementId, i_PlacementId);
    }
};

struct InterstitialEvents
{
    std::string PlacementId{k_NoPlacement};
    InterstitialOpen OpenEvent;
    InterstitialClose CloseEvent;
    InterstitialShown ShownEvent;
    InterstitialShownFail ShownFailEvent;

    void OnOpened() const { OpenEvent.Invoke(PlacementId); }
    void OnClosed() const { CloseEvent.Invoke(PlacementId); }
    void OnShownSuccess() const { ShownEvent.Invoke(PlacementId); }
    void OnShownFailed(const IAdNetworkError& i_AdNetworkError) const
    {
        ShownFailEvent.Invoke(PlacementId, i_AdNetworkError);
    }

    void InjectCallBacks(const InterstitialEvents& i_Other, bool i_Append)
    {
        if (!i_Append) *this = InterstitialEvents{PlacementId};
        OpenEvent.Append(i_Other.OpenEvent);
        CloseEvent.Append(i_Other.CloseEvent);
        ShownEvent.Append(i_Other.ShownEvent);
        ShownFailEvent.Append(i_Other.ShownFailEvent);
    }
    void ResetCallbacks(const InterstitialEvents& i_GlobalEvents, const void* i_Owner,
                        InterstitialShown::Callback i_Shown, InterstitialOpen::Callback i_Open,
                        InterstitialClose::Callback i_Close, InterstitialShownFail::Callback i_ShownFail,
                        std::string_view i_PlacementId)
    {
        InjectCallBacks(i_GlobalEvents, false);
        ShownEvent.Add(i_Owner, std::move(i_Shown));
        OpenEvent.Add(i_Owner, std::move(i_Open));
        CloseEvent.Add(i_Owner, std::move(i_Close));
        ShownFailEvent.Add(i_Owner, std::move(i_ShownFail));
        KeepOrSetPlacement(PlacementId, i_PlacementId);
    }
};

struct RewardVideoEvents
{
    std::string PlacementId{k_NoPlacement};
    RewardVideoSuccess SuccessEvent;
    RewardVideoOpen OpenEvent;
    RewardVideoClose CloseEvent;
    RewardVideoFail FailEvent;

    void OnSuccess() const { SuccessEvent.Invoke(PlacementId); }
    void OnOpened() const { OpenEvent.Invoke(PlacementId); }
    void OnFailed(const IAdNetworkError& i_AdNetworkError) const { FailEvent.Invoke(PlacementId, i_AdNetworkError); }
    void OnClosed(bool i_IsRVSuccess) const { CloseEvent.Invoke(PlacementId, i_IsRVSuccess); }

    void InjectCallBacks(const RewardVideoEvents& i_Other, bool i_Append)
    {
        if (!i_Append) *this = RewardVideoEvents{PlacementId};
        SuccessEvent.Append(i_Other.SuccessEvent);
        OpenEvent.Append(i_Other.OpenEvent);
        CloseEvent.Append(i_Other.CloseEvent);
        FailEvent.Append(i_Other.FailEvent);
    }
    void ResetCallbacks(const RewardVideoEvents& i_GlobalEvents, const void* i_Owner,
                        RewardVideoSuccess::Callback i_Success, RewardVideoOpen::Callback i_Open,
                        RewardVideoClose::Callback i_Close, RewardVideoFail::Callback i_Fail,
                        std::string_view i_PlacementId)
    {
        InjectCallBacks(i_GlobalEvents, false);
        SuccessEvent.Add(i_Owner, std::move(i_Success));
        OpenEvent.Add(i_Owner, std::move(i_Open));
        CloseEvent.Add(i_Owner, std::move(i_Close));
        FailEvent.Add(i_Owner, std::move(i_Fail));
        KeepOrSetPlacement(PlacementId, i_PlacementId);
    }
};

/// The records long-lived listeners subscribe to; each request copies their lists when it is made.
inline BannerEvents BannerEventsGlobal;
inline InterstitialEvents InterstitialEventsGlobal;
inline RewardVideoEvents RewardVideoEventsGlobal;

/// A simulated ad event may come before any request of its type: the component then needs a record
/// of its own that still reaches the global listeners. Returns `io_Record`, made from the global
/// record's callbacks when it had none.
template <class Record> Record& EnsureRecord(Record*& io_Record, Record& o_Storage, const Record& i_Global)
{
    if (!io_Record)
    {
        o_Storage = Record{};
        o_Storage.InjectCallBacks(i_Global, true);
        io_Record = &o_Storage;
    }
    return *io_Record;
}

} // namespace TavrinSDKSlim
