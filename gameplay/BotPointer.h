#pragma once
// An off-screen pointer: an arrow on the screen-space overlay, tinted like the bot it tracks.
//
// Template layout (assets/ui/BotPointer.json), pooled as ePoolType::BotPointer:
//   root (BotPointer)    placed, turned and sized by BotPointerManager in screen pixels
//   └─ Scaler            m_Scaler: scaled 0 <-> 1 when the pointer shows and hides
//       └─ Arrow         m_Image: the arrow, pointing along the root's up axis
// Two transforms keep the two scales apart: the manager sets the root's scale from the bot's distance
// at every refresh, while the show and hide tweens own the scaler's.
//
// State: hidden <-> shown. Showing activates the object and grows the scaler to 1; hiding shrinks it
// to 0 and deactivates the object when the shrink completes. The enable hook starts every activation
// hidden; the disable hook stops the scale tween.
//
// Lifetime: owned by the pool; the manager keeps it while a level lasts. The bot is a checked
// reference and is not owned.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class Bot;

namespace engine
{
class Image;
class Transform;
} // namespace engine

class BotPointer : public engine::Component
{
  public:
    /// Tracks `i_Bot` and takes its colour (VisualsData.PlayerColor) on the arrow.
    void Initialize(Bot& i_Bot);
    /// Nothing when shown; otherwise activates the object and grows the scaler to 1 over
    /// PointerData.ShowScaleDuration seconds (ShowScaleEase, game time).
    void Show();
    /// Nothing when hidden; otherwise shrinks the scaler to 0 over PointerData.HideScaleDuration
    /// seconds (HideScaleEase, game time), then deactivates the object.
    void Hide();

    bool IsShown() const { return m_IsShown; }
    /// The tracked bot, or nullptr (none yet, or destroyed).
    Bot* TrackedBot() const;
    engine::Transform* Scaler() const;
    engine::Image* ArrowImage() const;
    const engine::Tween& ScaleTween() const { return m_ScaleTween; }

    void OnEnable() override;
    void OnDisable() override;

    /// Authored fields: "m_Scaler" (path to the scaled object), "m_Image" (path to the arrow image).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::GameObject> m_Scaler;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<Bot> m_Bot;
    bool m_IsShown = false;
    engine::Tween m_ScaleTween;
};
