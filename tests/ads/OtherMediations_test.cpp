// The ironSource and publisher adapters: what each answers with nothing behind it, and ironSource's
// mapping of its simulated events.

#include "ads/OtherMediations.h"
#include "support/AdsScene.h"

#include <gtest/gtest.h>

namespace
{
using TavrinSDKSlim::eRewardVideoCallResult;
using test::AdsScene;

/// The fake network's scene with `T` (and its three components) attached instead.
template <class T, class B, class I, class R> T& Attach(AdsScene& io_Scene)
{
    engine::GameObject& object = io_Scene.t.Scene().CreateObject("Network", &io_Scene.ads->GetGameObject());
    // The three components are on the object before SetRefs is called, so the network can find
    // them there.
    object.AddComponent<B>();
    object.AddComponent<I>();
    object.AddComponent<R>();
    T& network = object.AddComponent<T>();
    network.SetRefs();
    // From here on the ads manager talks to the new network and no longer to the fake one the
    // scene was built with.
    io_Scene.ads->m_MediationNetwork = &network;
    return network;
}

TEST(OrlendMediation, AcceptsEveryRequestAndRaisesNothingButTheBanner)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    Attach<TavrinSDKSlim::OrlendMediation, TavrinSDKSlim::OrlendBanner, TavrinSDKSlim::OrlendInterstitial,
           TavrinSDKSlim::OrlendRewardVideo>(s);
    s.Remote().IsBannerEnabled.SetValue(true);
    s.RemoteSettingsArrive();
    // No time has been run since the settings arrived, so initialisation cannot be waiting for a
    // later frame.
    EXPECT_TRUE(s.ads->IsInit()) << "initialised at once";
    int callbacks = 0;
    // Three requests in a row are accepted although no close or failure ever ends the one before,
    // so an unanswered request does not block the next.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.ads->ShowRewardVideo([&](const std::string&) { ++callbacks; }, "None", [&](const std::string&) { ++callbacks; },
                                         [&](const std::string&, bool) { ++callbacks; }, {}),
                  eRewardVideoCallResult::Success);
    s.Run(3.0);
    EXPECT_EQ(callbacks, 0);
    std::vector<std::string> banner;
    s.ads->ShowBanner([&](const std::string&) { banner.push_back("shown"); }, "None",
                      [&](const std::string&) { banner.push_back("hidden"); }, {},
                      [&](const std::string&) { banner.push_back("destroyed"); });
    s.ads->HideBanner();
    // HideBanner alone produces both of the later events, with destroyed ahead of hidden.
    EXPECT_EQ(banner, (std::vector<std::string>{"shown", "destroyed", "hidden"}));
}

TEST(IronSourceMediation, NeverInitialisesSoEveryVideoRequestWaitsForIt)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    Attach<TavrinSDKSlim::IronSourceMediation, TavrinSDKSlim::IronSourceBanner, TavrinSDKSlim::IronSourceInterstitial,
           TavrinSDKSlim::IronSourceRewardVideo>(s);
    s.RemoteSettingsArrive();
    // Ten seconds rule out a merely slow start: the adapter stays uninitialised and a request gets
    // a result code instead of being queued as a success.
    s.Run(10.0);
    EXPECT_FALSE(s.ads->IsInit());
    EXPECT_EQ(s.ads->ShowRewardVideo({}, {}, "None"), eRewardVideoCallResult::AdsMediationNotInitialized);
}

TEST(IronSourceMediation, SimulatedEventsReachTheGlobalListenersWithTheMappedError)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    auto& network = Attach<TavrinSDKSlim::IronSourceMediation, TavrinSDKSlim::IronSourceBanner,
                           TavrinSDKSlim::IronSourceInterstitial, TavrinSDKSlim::IronSourceRewardVideo>(s);
    std::vector<std::string> heard;
    // The listeners go on the global events because the Simulate calls below are made on the
    // components directly, with no request through the manager that could carry callbacks.
    auto& video = TavrinSDKSlim::RewardVideoEventsGlobal;
    video.SuccessEvent.Add(&heard, [&](const std::string& p) { heard.push_back("reward " + p); });
    video.CloseEvent.Add(&heard, [&](const std::string&, bool v) { heard.push_back(v ? "close true" : "close false"); });
    video.FailEvent.Add(&heard, [&](const std::string&, const TavrinSDKSlim::IAdNetworkError& e) {
        heard.push_back("fail " + e.ToString());
    });
    TavrinSDKSlim::BannerEventsGlobal.FailedEvent.Add(&heard, [&](const std::string&, const TavrinSDKSlim::IAdNetworkError& e) {
        heard.push_back("banner " + e.ToString());
    });
    network.RewardVideo()->SimulateShownSuccessAndClose();
    // The close follows its reward or failure after a short delay. Running 0.2 s between the two
    // simulations lets "close true" arrive before the failure and keeps the expected order.
    s.Run(0.2);
    network.RewardVideo()->SimulateFailedRewardVideoLoad();
    s.Run(0.2);
    network.Banner()->SimulateFailedBannerLoad();
    // The mapped error prints as code, colon, description. A failed video load is followed by a
    // close carrying false, while the banner failure is heard at once, without running any time.
    EXPECT_EQ(heard, (std::vector<std::string>{"reward None", "close true", "fail 100 : Dummy Description", "close false",
                                               "banner 100 : Dummy Description"}));
    // The events are global and the lambdas write to a local vector, so they are removed before it
    // goes away.
    video.SuccessEvent.Remove(&heard);
    video.CloseEvent.Remove(&heard);
    video.FailEvent.Remove(&heard);
    TavrinSDKSlim::BannerEventsGlobal.FailedEvent.Remove(&heard);
}

} // namespace
