#include "gameplay/BotPointer.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "gameplay/Bot.h"

Bot* BotPointer::TrackedBot() const
{
    return m_Bot.Get();
}
engine::Image* BotPointer::ArrowImage() const
{
    return m_Image.Get();
}

engine::Transform* BotPointer::Scaler() const
{
    return m_Scaler ? &m_Scaler->GetTransform() : nullptr;
}

void BotPointer::Initialize(Bot& i_Bot)
{
    m_Bot = &i_Bot;
    if (engine::Image* image = m_Image.Get()) image->SetColor(i_Bot.VisualsData.PlayerColor);
}

void BotPointer::Show()
{
    if (m_IsShown) return;
    // Activation runs the enable hook, which starts the pointer hidden; the flag is set after it so a
    // pointer shown from the inactive state can be hidden at the next refresh.
    GetGameObject().SetActive(true);
    m_IsShown = true;
    m_ScaleTween.Kill();
    engine::Transform* scaler = Scaler();
    if (!scaler) return;
    const PointerData& data = GameConfig::Get().Player.Customization.Pointer;
    m_ScaleTween = engine::DOScale(*scaler, 1.0f, data.ShowScaleDuration)
                       .SetEase(static_cast<engine::Ease>(data.ShowScaleEase));
}

void BotPointer::Hide()
{
    if (!m_IsShown) return;
    m_IsShown = false;
    m_ScaleTween.Kill();
    engine::Transform* scaler = Scaler();
    if (!scaler)
    {
        GetGameObject().SetActive(false);
        return;
    }
    const PointerData& data = GameConfig::Get().Player.Customization.Pointer;
    engine::GameObject* self = &GetGameObject();
    // The scaler is the tween's target and lives under this object, so the object is alive whenever
    // the completion runs.
    m_ScaleTween = engine::DOScale(*scaler, 0.0f, data.HideScaleDuration)
                       .SetEase(static_cast<engine::Ease>(data.HideScaleEase))
                       .OnComplete([self] { self->SetActive(false); });
}

void BotPointer::OnEnable()
{
    m_IsShown = false;
}

void BotPointer::OnDisable()
{
    m_ScaleTween.Kill();
}

void BotPointer::Reflect(engine::Reflector& r)
{
    r.Field("m_Scaler", m_Scaler);
    r.Field("m_Image", m_Image);
}
