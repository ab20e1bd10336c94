#include "core/InputManager.h"

#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "engine/input/Pointer.h"

#include <algorithm>

namespace TavrinSDKSlim
{

namespace
{

// The input record, read at each use so an edited configuration applies at once. Running without
// a configuration is a set-up error, reported the way every configuration read reports it.
const InputVariablesEditor& inputConfig()
{
    return GameConfig::Get("Input").Input;
}

// Below this squared length a vector counts as zero (a length of 1e-5).
constexpr float k_ZeroSqr = 1e-10f;
// A press that keeps the previous heading starts with this offset between finger and base, pixels.
constexpr float k_ResetNudge = 0.05f;
// A radius of 0 would divide by zero; this keeps the rules meaningful (the finger is always on the
// rim) without producing infinities.
constexpr float k_MinRadius = 1e-3f;

bool isZero(glm::vec2 i_V)
{
    return glm::dot(i_V, i_V) < k_ZeroSqr;
}

float radius()
{
    return std::max(inputConfig().Joystick.Radius, k_MinRadius);
}

glm::vec2 pointer()
{
    return engine::Pointer::Position();
}

} // namespace

void InputManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    m_ScreenData.CalculateData(false);
}

void InputManager::OnEnable()
{
    GameManagerV1::GameEvents::OnLevelStarted.Add(this, [this] { onLevelStarted(); });
}

void InputManager::OnDisable()
{
    GameManagerV1::GameEvents::OnLevelStarted.Remove(this);
}

void InputManager::onLevelStarted()
{
    m_JoystickDirection = glm::vec2(0.0f);
    m_JoystickPosition = glm::vec2(0.0f);
    m_JoystickHandlePosition = glm::vec2(0.0f);
}

void InputManager::InputDown() { InputDown(pointer()); }

void InputManager::InputDown(glm::vec2 i_Position)
{
    const glm::vec2 p = i_Position;
    m_IsInputDown = true;
    m_InputDownPos = glm::vec3(p, 0.0f) * m_ScreenData.Scaling;
    m_LastInputPos = m_InputDownPos;
    ResetValues();

    const auto& config = inputConfig();
    if (config.IsUseJoystick)
    {
        // Only the base is placed here; computeJoystick derives direction and handle from it.
        const glm::vec2 previous = m_JoystickDirection;
        if (!config.Joystick.IsResetDirection)
            // The finger starts exactly where the previous deflection left it, so steering resumes
            // at full strength at once.
            m_JoystickPosition = p - previous * radius();
        else if (!isZero(previous))
            // A tiny deflection along the previous heading: the character keeps its course until the
            // finger moves, instead of stopping dead under a fresh touch.
            m_JoystickPosition = p - glm::normalize(previous) * k_ResetNudge;
        else
            m_JoystickPosition = p;
        computeJoystick();
    }

    OnInputDown.Raise(p);
}

void InputManager::InputUp()
{
    m_IsInputDown = false;
    ResetValues();
    OnInputUp.Raise();
}

void InputManager::ResetValues()
{
    m_Drag = glm::vec2(0.0f);
    m_DeltaDrag = glm::vec2(0.0f);
}

void InputManager::FixedUpdate()
{
    if (!m_IsInputDown) return;

    const glm::vec3 current = CurrentInputPosition();
    m_Drag = glm::vec2(current - m_InputDownPos);
    m_DeltaDrag = glm::vec2(current - m_LastInputPos);
    if (!isZero(m_Drag)) OnDrag.Raise(m_Drag);
    if (!isZero(m_DeltaDrag)) OnDragDelta.Raise(m_DeltaDrag);
    m_LastInputPos = current;

    if (inputConfig().IsUseJoystick) computeJoystick();
}

void InputManager::computeJoystick()
{
    const float r = radius();
    const glm::vec2 p = pointer();
    m_JoystickDirection = (p - m_JoystickPosition) / r;
    const float length = glm::length(m_JoystickDirection);
    if (length > 1.0f)
    {
        m_JoystickDirection /= length;
        if (!inputConfig().Joystick.IsStatic)
            // Slide the base by the finger's overshoot past the rim, along the finger's direction.
            m_JoystickPosition += m_JoystickDirection * (glm::distance(p, m_JoystickPosition) - r);
    }
    m_JoystickHandlePosition = m_JoystickDirection * r;
}

glm::vec2 InputManager::JoystickDirectionNormalized() const
{
    return isZero(m_JoystickDirection) ? glm::vec2(0.0f) : glm::normalize(m_JoystickDirection);
}

glm::vec2 InputManager::toInches(glm::vec2 i_Pixels) const
{
    return i_Pixels * glm::vec2(inputConfig().DragSensitivity) / m_ScreenData.FinalDPI * m_ScreenData.Scaling;
}

glm::vec2 InputManager::Drag() const
{
    return toInches(m_Drag);
}

glm::vec2 InputManager::DeltaDrag() const
{
    return toInches(m_DeltaDrag);
}

glm::vec3 InputManager::CurrentInputPosition() const
{
    return glm::vec3(pointer(), 0.0f) * m_ScreenData.Scaling;
}

} // namespace TavrinSDKSlim
