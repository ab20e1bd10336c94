#pragma once
// The HUD: the overlay that stays on screen during play. It shows the level label and the coin
// counter, feeds the input manager from its full-screen input area and draws the virtual joystick.
// It fades as a whole through its canvas group when the settings screen opens and closes.
//
// Parts, found by name among its descendants when it wakes: "Input" (the full-screen extended
// button), "Level ID" (the level label), "Joystick" (the base image, anchored to the bottom-left
// corner of the HUD canvas) with its child "JoystickHandle" (anchored to the base's centre),
// "Coin Text" (the coin counter's text) and "Coin Icon" (where flying coins land), the canvas on the
// HUD's object and the first canvas group among its children.
//
// The label shows "LEVEL " and the stored current level from every reset until the level ends and
// stays hidden on the result screens. The joystick base shows only while a press lasts, and only when
// the input record uses the joystick and shows its visuals. Each frame it is drawn from the input
// manager's state, with R the joystick radius in pixels and s the canvas scale factor:
//   base size     = (2R, 2R) canvas units
//   base position = joystick base position (pixels) / s, from the canvas's bottom-left corner
//   handle        = handle offset (pixels, direction x R), relative to the base; not divided by s
//
// The coin counter shows the stored coin amount and follows its change event: a gain counts up to
// the new amount over k_CoinCountUpSeconds of real time (so it runs under a paused game too) while
// the coin icon punches; a loss, and the first show, set the number at once.
//
// Level-start banner: the optional descendant "Level Banner" (a text) is hidden until a level
// starts, then pops in (scale 0 to 1, out-back) and hides again after k_BannerSeconds.

#include "core/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "core/SceneRefs.h"

namespace engine
{
class Canvas;
class GameObject;
class CanvasGroup;
class Image;
class RectTransform;
class TextBase;
} // namespace engine

namespace TavrinSDKSlim
{

class ExtendedButton;

class HUDManager : public Singleton<HUDManager>, public ISceneRefs
{
  public:
    // The parts found by SetRefs; nullptr when the HUD's subtree lacks one.
    ExtendedButton* InputButton() const;
    /// The input area's object, where a finger goes to steer.
    engine::GameObject* InputArea() const;
    engine::TextBase* LevelText() const;
    engine::Image* Joystick() const;
    engine::Image* JoystickHandle() const;
    engine::TextBase* CoinText() const;
    engine::Canvas* HudCanvas() const;
    engine::CanvasGroup* HudCanvasGroup() const;

    /// Where flying coins land when their sender names no other target; nullptr without a coin icon.
    engine::RectTransform* DefaultCoinsTarget() const;

    /// Fades the HUD in (over ScreenFadeInDuration when animating, else at the next update).
    void Open(bool i_Animate);
    /// Fades the HUD out (over ScreenFadeOutDuration when animating, else at the next update).
    void Close(bool i_Animate);
    /// The label shows "LEVEL " and the stored current level.
    void UpdateCurrentLevelText();
    void SetLevelTextVisibility(bool i_Visible);
    /// The input area's press: the input manager first, then the joystick base shows.
    void InputDown(const engine::PointerEventData& i_Event);
    /// The input area's release: the input manager first, then the joystick base hides.
    void InputUp(const engine::PointerEventData& i_Event);

    /// Finds the parts by name (see the header); OnAwakeEvent runs it with every other lookup of the
    /// HUD's subtree.
    void SetRefs() override;
    void OnAwakeEvent() override;
    /// Binds the input area, subscribes to the level events and shows the level.
    void OnEnable() override;
    void OnDisable() override;
    /// Draws the joystick.
    void Update() override;

    static constexpr float k_CoinCountUpSeconds = 0.6f;
    static constexpr float k_BannerSeconds = 1.2f;
    /// The number the coin counter shows now (mid count-up, the count so far).
    int ShownCoins() const { return m_ShownCoins; }
    engine::TextBase* LevelBanner() const;

  private:
    engine::Ref<engine::TextBase> m_LevelBanner;
    int m_ShownCoins = -1;
    void ShowCoins(int i_Amount);
    void OnLevelStarted();
    engine::Ref<ExtendedButton> m_InputButton;
    engine::Ref<engine::TextBase> m_LevelText;
    engine::Ref<engine::Image> m_Joystick;
    engine::Ref<engine::Image> m_JoystickHandle;
    engine::Ref<engine::TextBase> m_CoinText;
    engine::Ref<engine::RectTransform> m_CoinIcon;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;

    static bool IsJoystickShown();
    void OnReset();
    void OnLevelEnd();
    void UpdateCoinText(int i_Amount);
};

} // namespace TavrinSDKSlim
