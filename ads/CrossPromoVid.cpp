/*
 * Level events drive the panel: Awake subscribes, a level load decides whether to show, a level
 * start hides, and the outcome events feed two counters. Hiding only deactivates the object and
 * keeps the subscriptions, so a hidden panel still counts and can bring itself back. OnEnable
 * chooses the content and binds the play buttons, while Show resets the counters and runs the
 * slide.
 */
#include "ads/CrossPromoVid.h"

#include "analytics/AnalyticsManager.h"
#include "core/GameEvents.h"
#include "core/StorageManager.h"
#include "core/VideoPlayer.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/UrlService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace TavrinSDKSlim
{

using GameManagerV1::GameEvents;

void CrossPromoVid::Awake()
{
    if (engine::Button* close = m_CloseBtn.Get()) close->OnClick().Add(this, [this] { closeWindow(); });
    GameEvents::OnLevelStarted.Add(this, [this] { Hide(); });
    GameEvents::OnLevelLoaded.Add(this, [this] { OnLevelLoaded(); });
    GameEvents::OnLevelFailedNoContinue.Add(this, [this] { ++m_GameOverCounter; });
    GameEvents::OnLevelCompleted.Add(this, [this] { ++m_GameWonCounter; });
}

void CrossPromoVid::OnDestroy()
{
    // Going through the whole list removes the handlers added in Awake without naming their events
    // again.
    for (const auto& named : GameEvents::All()) named.event->Remove(this);
    if (engine::Button* close = m_CloseBtn.Get()) close->OnClick().Remove(this);
}

void CrossPromoVid::Start()
{
    const bool firstLaunch = StorageManager::Instance().IsFirstLaunch();
    GetGameObject().SetActive(ShowOnFirstLaunch || !firstLaunch);
}

void CrossPromoVid::OnEnable()
{
    engine::Random& random = engine::Random::Global();
    if (!m_AdConfigs.empty()) m_CurrentAd = random.GetRandomItem(m_AdConfigs);
    if (!m_PromoTexts.empty())
        if (engine::Text* text = m_Promotext.Get()) text->SetText(random.GetRandomItem(m_PromoTexts));
    if (VideoPlayer* player = m_VideoPlayer.Get())
    {
        player->SetClip(m_CurrentAd.VideoClip);
        player->Play();
    }
    BindPlay();
}

void CrossPromoVid::BindPlay()
{
    engine::Button* video = m_VideoPlayer ? m_VideoPlayer->GetComponent<engine::Button>() : nullptr;
    for (engine::Button* button : {m_PlayBtn.Get(), video})
        if (button)
        {
            // OnEnable can run many times; without this removal each activation would add a
            // handler and one tap would open the store repeatedly.
            button->OnClick().Remove(this);
            button->OnClick().Add(this, [this] { onPlay(); });
        }
}

void CrossPromoVid::OnLevelLoaded()
{
    const bool firstLaunch = StorageManager::Instance().IsFirstLaunch();
    // With the default thresholds of 3, a closed panel stays away after failures 1 and 2 and
    // returns at the load after the third. The two counters are not added together, so 2 of each
    // is not enough.
    if ((!m_StartCounters && !firstLaunch) || m_GameOverCounter >= ShowGameOverCountdown ||
        m_GameWonCounter >= ShowGameWonCountdown)
        Show();
}

void CrossPromoVid::Show()
{
    m_GameOverCounter = m_GameWonCounter = 0;
    m_StartCounters = false;
    GetGameObject().SetActive(true);
    engine::RectTransform* rect = m_Parent.Get();
    // A running slide has moved the panel off its resting place, and reading the position now
    // would take a halfway point as home. With a home x of 120 the panel starts at -120 and ends
    // at 120.
    if (!rect || m_Slide.IsActive()) return;
    const glm::vec2 home = rect->AnchoredPosition();
    rect->SetAnchoredPosition({-home.x, home.y});
    m_Slide = engine::DOAnchorPosX(*rect, home.x, 0.25f)
                  .SetUpdate(true)
                  .SetId(static_cast<int>(rect->InstanceId()))
                  .OnComplete([rect, home] { rect->SetAnchoredPosition(home); });
}

void CrossPromoVid::Hide() { GetGameObject().SetActive(false); }

void CrossPromoVid::closeWindow()
{
    m_GameOverCounter = m_GameWonCounter = 0;
    // Hide on a level start leaves this flag alone, so only a close makes later loads wait for a
    // counter.
    m_StartCounters = true;
    Hide();
}

void CrossPromoVid::onPlay()
{
    if (m_CurrentAd.AndroidAppID.empty()) return;
    if (!engine::OpenUrl("market://details?id=" + m_CurrentAd.AndroidAppID)) return;
    AnalyticsManager::Instance().LogOpenCrossPromoUrlStoreEvent(m_CurrentAd.AndroidAppID);
}

void CrossPromoVid::Reflect(engine::Reflector& r)
{
    r.Field("m_PlayBtn", m_PlayBtn);
    r.Field("m_CloseBtn", m_CloseBtn);
    r.Field("m_Parent", m_Parent);
    r.Field("m_Promotext", m_Promotext);
    r.Field("m_VideoPlayer", m_VideoPlayer);
    r.Field("m_PromoTexts", m_PromoTexts);
    r.Field("m_AdConfigs", m_AdConfigs);
    r.Field("ShowGameOverCountdown", ShowGameOverCountdown);
    r.Field("ShowGameWonCountdown", ShowGameWonCountdown);
    r.Field("ShowOnFirstLaunch", ShowOnFirstLaunch);
}

} // namespace TavrinSDKSlim
