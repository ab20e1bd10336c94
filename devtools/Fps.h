#pragma once
// The frame-rate counter of a development build and its toggle.
//
// Fps refreshes its label in a routine: while the time scale is exactly 1 it waits 0.1 s, takes
// count = 1 / the last frame's duration and shows "FPS :" and count rounded to the nearest whole
// number (halves to even), then waits 0.5 s; at any other time scale it shows "Pause" and waits 0.5 s.
// The waits are in real time, so a pause that begins during one still turns the label to "Pause". The label is drawn by the Text on the same object, at the top-left of the screen (x 5, y 10,
// 100 x 25 screen units in the shipped template), in textColor at font size 38.
//
// FPSManager shows its toggle button while the debug record's ShowFPSCounter is true; a click shows or
// hides the counter; with the button hidden the counter is hidden too. Both are created from
// GameConfig.Debug.FPSCounterTemplate, and only in a development build.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

#include <string>

namespace engine
{
class Button;
class Text;
}

namespace TavrinSDKSlim
{

class Fps : public engine::Component
{
  public:
    engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The text shown.
    std::string label;
    /// Frames per second at the last refresh.
    float count = 0.0f;

    void Start() override;
    /// "textColor".
    void Reflect(engine::Reflector& r) override;

    /// "FPS :" and `i_Count` rounded to the nearest whole number, halves to even.
    static std::string FormatLabel(float i_Count);

  private:
    engine::Routine Refresh();
    void Show();
    engine::Ref<engine::Text> m_Text;
};

} // namespace TavrinSDKSlim

class FPSManager : public engine::Component
{
  public:
    engine::Ref<engine::Button> ToggleButton;
    /// The counter's object.
    engine::Ref<engine::GameObject> FPSObject;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
