/*
 * Anchors the element to the screen's safe area on enable and on each screen change until it is
 * disabled.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace engine
{

void SafeArea::Reflect(Reflector&) {}

void SafeArea::OnEnable()
{
    Screen::OnChanged().Add(this, [this](const ScreenMetrics&) { Apply(); });
    Apply();
}

void SafeArea::OnDisable() { Screen::OnChanged().Remove(this); }

void SafeArea::Apply()
{
    // The floor of 1 pixel per axis keeps the divisions below from dividing by zero.
    const glm::vec2 screen = glm::max(Screen::Size(), glm::vec2(1.0f));
    const glm::vec4 area = Screen::SafeArea();
    RectTransform& rect = RectTransform::Require(GetGameObject());
    // On a 1000x2000 screen, area (0, 100, 1000, 1800) gives anchors (0, 0.05) and (1, 0.95).
    rect.SetAnchors(glm::vec2(area.x, area.y) / screen, glm::vec2(area.x + area.z, area.y + area.w) / screen);
    rect.SetSizeDelta(glm::vec2(0.0f));
    rect.SetAnchoredPosition(glm::vec2(0.0f));
}

} // namespace engine
