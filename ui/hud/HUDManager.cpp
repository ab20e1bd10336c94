/*
 * Turns game events, coin changes and presses into changes of the HUD's parts. Waking looks the
 * parts up; enabling binds the input button, subscribes to the events and pulls the current level
 * and coin amount. From then on events drive the label, counter and banner, while Update redraws
 * the joystick from the InputManager state that InputDown and InputUp feed. The count-up and the
 * banner's timer are tweens tagged with the object they serve, so a newer event can kill the older
 * run. A part that was not found is skipped wherever it is used.
 */
#include "ui/hud/HUDManager.h"

#include "core/ExtensionMethods.h"
#include "core/GameEvents.h"
#include "core/InputManager.h"
#include "core/StorageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/UiTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/widgets/UiSettings.h"

#include <cmath>
#include <string>

namespace TavrinSDKSlim
{

using GameManagerV1::GameEvents;

void HUDManager::SetRefs()
{
    engine::GameObject& self = GetGameObject();
    m_InputButton = ExtensionMethods::FindDeepChild<ExtendedButton>(self, "Input");
    m_LevelText = ExtensionMethods::FindDeepChild<engine::TextBase>(self, "Level ID");
    m_LevelBanner = ExtensionMethods::FindDeepChild<engine::TextBase>(self, "Level Banner");
    m_Joystick = ExtensionMethods::FindDeepChild<engine::Image>(self, "Joystick");
    m_JoystickHandle = ExtensionMethods::FindDeepChild<engine::Image>(self, "JoystickHandle");
    m_CoinText = ExtensionMethods::FindDeepChild<engine::TextBase>(self, "Coin Text");
    m_CoinIcon = ExtensionMethods::FindDeepChild<engine::RectTransform>(self, "Coin Icon");
    m_Canvas = self.GetComponent<engine::Canvas>();
    // Cleared first because the loop stops as soon as this is set; on a repeated lookup the old
    // group would otherwise end the search before it began. The search starts at the children, so
    // a group on the HUD's own object is passed over.
    m_CanvasGroup = nullptr;
    for (std::size_t i = 0; i < self.ChildCount() && !m_CanvasGroup; ++i)
        m_CanvasGroup = self.Child(i).GetComponentInChildren<engine::CanvasGroup>(true);
}

void HUDManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    // The lookup has to come before OnEnable, which binds and updates only the parts it finds set.
    SetSceneRefs(GetGameObject());
}

engine::RectTransform* HUDManager::DefaultCoinsTarget() const
{
    return m_CoinIcon.Get();
}

// Reads the settings on each call, so a change takes effect at the next press, release or frame.
bool HUDManager::IsJoystickShown()
{
    const InputVariablesEditor& input = InputSettings();
    return input.IsUseJoystick && input.Joystick.IsShowVisuals;
}

void HUDManager::OnEnable()
{
    if (ExtendedButton* input = m_InputButton.Get())
    {
        auto down = [this](const engine::PointerEventData& e) { InputDown(e); };
        auto up = [this](const engine::PointerEventData& e) { InputUp(e); };
        // A button that is already set up, as after a disable and enable, only gets its handlers
        // replaced.
        if (input->IsSetup())
            input->SetEvents({}, down, up);
        else
            input->Setup({}, down, up);
    }
    // Subscriptions are keyed by this, and each one added here needs its matching Remove in
    // OnDisable, because the lambdas capture this.
    GameEvents::OnGameReset.Add(this, [this] { OnReset(); });
    GameEvents::OnLevelReset.Add(this, [this] { OnReset(); });
    GameEvents::OnLevelCompleted.Add(this, [this] { OnLevelEnd(); });
    GameEvents::OnLevelFailed.Add(this, [this] { OnLevelEnd(); });
    GameEvents::OnLevelFailedNoContinue.Add(this, [this] { OnLevelEnd(); });
    StorageManager::OnCoinsAmountChanged.Add(this, [this](int i_Amount) { UpdateCoinText(i_Amount); });
    GameEvents::OnLevelStarted.Add(this, [this] { OnLevelStarted(); });
    if (engine::TextBase* banner = m_LevelBanner.Get()) banner->GetGameObject().SetActive(false);

    if (engine::Image* joystick = m_Joystick.Get(); joystick && !IsJoystickShown())
        joystick->GetGameObject().SetActive(false);
    UpdateCurrentLevelText();
    SetLevelTextVisibility(true);
    // The event reports only changes, so the amount at enable time has to be read once.
    UpdateCoinText(StorageManager::Instance().CoinsAmount());
}

void HUDManager::OnDisable()
{
    // Called without handlers so that the button lets go of the lambdas bound in OnEnable.
    if (ExtendedButton* input = m_InputButton.Get()) input->SetEvents();
    GameEvents::OnGameReset.Remove(this);
    GameEvents::OnLevelReset.Remove(this);
    GameEvents::OnLevelCompleted.Remove(this);
    GameEvents::OnLevelFailed.Remove(this);
    GameEvents::OnLevelFailedNoContinue.Remove(this);
    StorageManager::OnCoinsAmountChanged.Remove(this);
    GameEvents::OnLevelStarted.Remove(this);
}

void HUDManager::OnReset()
{
    UpdateCurrentLevelText();
    SetLevelTextVisibility(true);
}

void HUDManager::OnLevelEnd()
{
    SetLevelTextVisibility(false);
}

// Only the group's alpha is faded. The HUD stays enabled, so its subscriptions and Update go on
// while it is invisible.
void HUDManager::Open(bool i_Animate)
{
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        engine::DOFade(*group, 1.0f, i_Animate ? MenuSettings().ScreenFadeInDuration : 0.0f);
}

void HUDManager::Close(bool i_Animate)
{
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        engine::DOFade(*group, 0.0f, i_Animate ? MenuSettings().ScreenFadeOutDuration : 0.0f);
}

void HUDManager::UpdateCurrentLevelText()
{
    if (engine::TextBase* label = m_LevelText.Get())
        label->SetText("LEVEL " + std::to_string(StorageManager::Instance().CurrentLevel()));
}

void HUDManager::SetLevelTextVisibility(bool i_Visible)
{
    if (engine::TextBase* label = m_LevelText.Get()) label->GetGameObject().SetActive(i_Visible);
}

// Sole writer of both the label's number and m_ShownCoins, which keeps the two equal at each step
// of a count-up.
void HUDManager::ShowCoins(int i_Amount)
{
    m_ShownCoins = i_Amount;
    if (engine::TextBase* label = m_CoinText.Get()) label->SetText(std::to_string(i_Amount));
}

void HUDManager::UpdateCoinText(int i_Amount)
{
    engine::TextBase* label = m_CoinText.Get();
    if (!label) return;
    engine::GameObject& owner = label->GetGameObject();
    // Stops a count-up still running, which would otherwise go on overwriting the label. It is not
    // completed, so m_ShownCoins keeps the number reached and the next count goes on from there.
    engine::Tweens().Kill(engine::ObjectRef(&owner));
    // -1 means nothing has been shown yet. The comparison is with the number on screen, not the
    // previous amount: if a count from 10 to 25 has reached 18 and the amount becomes 20, it
    // counts up from 18 to 20; an amount of 15 is set at once.
    if (m_ShownCoins < 0 || i_Amount <= m_ShownCoins || !IsActiveAndEnabled())
    {
        ShowCoins(i_Amount);
        return;
    }
    // Copied because ShowCoins changes m_ShownCoins at every step, while the tween needs a fixed
    // start. Values are rounded to the nearest coin, so 17.4 shows as 17.
    const float from = static_cast<float>(m_ShownCoins);
    engine::Tweens()
        .To([from] { return from; }, [this](float i_Value) { ShowCoins(static_cast<int>(std::lround(i_Value))); },
            static_cast<float>(i_Amount), k_CoinCountUpSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::UpdateType::Normal, true)
        .SetTarget(engine::ObjectRef(&owner));
    if (engine::RectTransform* icon = m_CoinIcon.Get())
    {
        // The true asks for completion, so that a new punch starts from the icon's resting scale
        // and not from the middle of the last one.
        engine::Tweens().Kill(engine::ObjectRef(&icon->GetGameObject()), true);
        engine::DOPunchScale(icon->GetTransform(), glm::vec3(0.3f), 0.3f, 6, 1.0f).SetUpdate(engine::UpdateType::Normal, true);
    }
}

engine::TextBase* HUDManager::LevelBanner() const { return m_LevelBanner.Get(); }

void HUDManager::OnLevelStarted()
{
    engine::TextBase* banner = m_LevelBanner.Get();
    if (!banner) return;
    engine::GameObject& object = banner->GetGameObject();
    engine::Transform& t = object.GetTransform();
    // Drops the hide timer of an earlier start, which would otherwise cut the new banner short.
    engine::Tweens().Kill(engine::ObjectRef(&object));
    object.SetActive(true);
    t.SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    // Animates nothing: it is a timer whose completion hides the banner. It starts together with
    // the pop, which fills the first 0.3 of its 1.2 seconds.
    engine::Tweens()
        .To([] { return 0.0f; }, [](float) {}, 1.0f, k_BannerSeconds)
        .SetTarget(engine::ObjectRef(&object))
        .OnComplete([this] {
            // Looked up again because the banner may be gone by the time the timer ends.
            if (engine::TextBase* b = m_LevelBanner.Get()) b->GetGameObject().SetActive(false);
        });
}

ExtendedButton* HUDManager::InputButton() const { return m_InputButton.Get(); }
engine::TextBase* HUDManager::LevelText() const { return m_LevelText.Get(); }
engine::Image* HUDManager::Joystick() const { return m_Joystick.Get(); }
engine::Image* HUDManager::JoystickHandle() const { return m_JoystickHandle.Get(); }
engine::TextBase* HUDManager::CoinText() const { return m_CoinText.Get(); }
engine::Canvas* HUDManager::HudCanvas() const { return m_Canvas.Get(); }
engine::CanvasGroup* HUDManager::HudCanvasGroup() const { return m_CanvasGroup.Get(); }

engine::GameObject* HUDManager::InputArea() const
{
    ExtendedButton* button = m_InputButton.Get();
    return button ? &button->GetGameObject() : nullptr;
}

void HUDManager::InputDown(const engine::PointerEventData& i_Event)
{
    InputManager::Instance().InputDown(i_Event.position);
    if (engine::Image* joystick = m_Joystick.Get(); joystick && IsJoystickShown())
        joystick->GetGameObject().SetActive(true);
}

void HUDManager::InputUp(const engine::PointerEventData&)
{
    InputManager::Instance().InputUp();
    if (engine::Image* joystick = m_Joystick.Get(); joystick && IsJoystickShown())
        joystick->GetGameObject().SetActive(false);
}

void HUDManager::Update()
{
    if (!IsJoystickShown()) return;
    const InputManager& input = InputManager::Instance();
    const float radius = InputSettings().Joystick.Radius;
    const float scale = m_Canvas ? m_Canvas->ScaleFactor() : 1.0f;
    if (engine::Image* joystick = m_Joystick.Get())
        if (engine::RectTransform* base = joystick->GetRectTransform())
        {
            // Size and handle offset both use the radius undivided, so with a radius of 100 a full
            // deflection puts the handle on the rim of a base 200 wide. Only the base position is
            // converted: 300 pixels at scale factor 2 become 150 units.
            base->SetSizeDelta(glm::vec2(2.0f * radius));
            base->SetAnchoredPosition(input.JoystickPosition() / scale);
        }
    if (engine::Image* handle = m_JoystickHandle.Get())
        if (engine::RectTransform* rect = handle->GetRectTransform())
            rect->SetAnchoredPosition(input.JoystickHandlePosition());
}

} // namespace TavrinSDKSlim
