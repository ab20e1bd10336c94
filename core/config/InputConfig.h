#pragma once
// Touch input tuning, `GameConfig::Input`: read by the input manager and the HUD.

#include "core/config/Pair.h"
#include "engine/assets/Reflector.h"

namespace TavrinSDKSlim
{

/// Shape and behaviour of the virtual joystick.
struct JoystickData
{
    /// The HUD draws the joystick's base and handle while a touch is down.
    bool IsShowVisuals = false;
    /// true: the base stays where it was placed and the handle stops at the rim; false: the base is
    /// dragged after the finger once the finger leaves the rim.
    bool IsStatic = false;
    /// How a new touch treats the previous direction.
    bool IsResetDirection = false;
    /// Screen pixels from the base's centre to its rim.
    float Radius = 120.0f;

    void Reflect(engine::Reflector& r)
    {
        r.Field("IsShowVisuals", IsShowVisuals);
        r.Field("IsStatic", IsStatic);
        r.Field("IsResetDirection", IsResetDirection);
        r.Field("Radius", Radius);
    }
};

/// SDK layer of the input record; the game's subclass adds nothing.
struct InputVariablesEditorBase
{
    /// Per-axis multiplier applied to drag distances before they are reported.
    Pair DragSensitivity{1.0f, 1.0f};
    /// Touch input drives a virtual joystick.
    bool IsUseJoystick = false;
    JoystickData Joystick;

    void Reflect(engine::Reflector& r)
    {
        r.Field("DragSensitivity", DragSensitivity);
        r.Field("IsUseJoystick", IsUseJoystick);
        r.Field("Joystick", Joystick);
    }

  protected:
    InputVariablesEditorBase() = default;
};

} // namespace TavrinSDKSlim

struct InputVariablesEditor : TavrinSDKSlim::InputVariablesEditorBase
{
};
