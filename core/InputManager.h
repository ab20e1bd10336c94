#pragma once
// Touch steering: one pointer turned into a virtual joystick, drag distances, and press and release
// notifications.
//
// The manager does not read touches itself. The HUD's full-screen input area calls InputDown with the
// press event's position, and InputUp; between the two, every physics step samples engine::Pointer
// (which the engine's pointer drain keeps current) and updates the drags and the joystick. Sampling in the physics step (at execution order -75, before gameplay's order 0) means the
// player, which steers in its own physics step, always reads values from the same step.
//
// Joystick model, with R the configured radius in pixels and p the pointer:
//   direction = (p - base) / R, so |direction| is 1 with the finger on the rim;
//   static base:  the base never moves, and the direction is clamped to length 1;
//   dragged base: once the finger passes the rim, the base slides along the finger's direction until
//                 the finger sits exactly on the rim again, so the direction stays at length 1;
//   handle = direction * R, relative to the base.
// The joystick values survive a release (the next press starts from them, see InputDown) and are
// cleared only when a level starts.
//
// Tuning comes from GameConfig::Get().Input, read at each use (never cached); without a loaded
// configuration, InputDown, the physics-step sampling, Drag and DeltaDrag throw ConfigError.
//
// Positions are screen pixels with the origin at the bottom-left corner.

#include "core/ExecutionOrder.h"
#include "core/ScreenData.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace TavrinSDKSlim
{

class InputManager : public Singleton<InputManager>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::InputManager)

  public:
    // -- events -------------------------------------------------------------------------------------
    /// A press began at this pointer position, pixels.
    static inline engine::Event<glm::vec2> OnInputDown;
    /// The press ended.
    static inline engine::Event<> OnInputUp;
    /// Raw pointer movement since the press, pixels; raised in each physics step of a press in which
    /// it is not zero.
    static inline engine::Event<glm::vec2> OnDrag;
    /// Raw pointer movement since the previous sample, pixels; raised in each physics step of a press
    /// in which it is not zero (so not while the finger rests).
    static inline engine::Event<glm::vec2> OnDragDelta;

    // -- commands -----------------------------------------------------------------------------------
    /// Starts a press at the pointer's current position: drags restart from zero and, when the
    /// joystick is used, its base is placed from the direction the previous press left (see the .cpp
    /// for the three rules). Raises OnInputDown.
    void InputDown();
    /// The same press, at the position of the pointer event that began it.
    void InputDown(glm::vec2 i_Position);
    /// Ends the press: drags become zero, the joystick keeps its values. Raises OnInputUp.
    void InputUp();
    /// Sets both drags to zero.
    void ResetValues();

    // -- read-only state ----------------------------------------------------------------------------
    /// True from InputDown until InputUp.
    bool IsInputDown() const { return m_IsInputDown; }
    /// Deflection of the joystick: finger offset from the base over the radius, length 0 to 1.
    glm::vec2 JoystickDirection() const { return m_JoystickDirection; }
    /// The direction as a unit vector, or zero when it is (nearly) zero.
    glm::vec2 JoystickDirectionNormalized() const;
    /// Centre of the joystick base, pixels.
    glm::vec2 JoystickPosition() const { return m_JoystickPosition; }
    /// Handle offset from the base's centre, pixels (direction * radius).
    glm::vec2 JoystickHandlePosition() const { return m_JoystickHandlePosition; }
    /// Movement since the press in inches, times the configured per-axis DragSensitivity.
    glm::vec2 Drag() const;
    /// Movement since the previous physics step in inches, times DragSensitivity.
    glm::vec2 DeltaDrag() const;
    /// The pointer's current position times Scaling (z is 0), read live from engine::Pointer.
    glm::vec3 CurrentInputPosition() const;
    /// Screen metrics as computed when the manager woke.
    const ScreenData& GetScreenData() const { return m_ScreenData; }

    // -- lifecycle ----------------------------------------------------------------------------------
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    void computeJoystick();
    void onLevelStarted();
    glm::vec2 toInches(glm::vec2 i_Pixels) const;

    ScreenData m_ScreenData;
    bool m_IsInputDown = false;
    glm::vec3 m_InputDownPos{0.0f}; // pointer at the press, times Scaling
    glm::vec3 m_LastInputPos{0.0f}; // pointer at the previous sample, times Scaling
    glm::vec2 m_DeltaDrag{0.0f};    // pixels since the previous sample
    glm::vec2 m_Drag{0.0f};         // pixels since the press
    glm::vec2 m_JoystickDirection{0.0f};
    glm::vec2 m_JoystickPosition{0.0f};
    glm::vec2 m_JoystickHandlePosition{0.0f};
};

} // namespace TavrinSDKSlim
