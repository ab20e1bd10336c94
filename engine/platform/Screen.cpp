/*
 * Holds the process-wide screen metrics and derives the safe area from them. The setters copy the
 * current state, edit the copy and pass it to SetMetrics, the one place that clamps sizes and
 * density, stores the result and raises the change event.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine
{

ScreenMetrics& Screen::State()
{
    static ScreenMetrics s_Metrics;
    return s_Metrics;
}

Event<const ScreenMetrics&>& Screen::OnChanged()
{
    static Event<const ScreenMetrics&> s_Changed;
    return s_Changed;
}

SafeInsets Screen::InsetsForShape(int i_Width, int i_Height)
{
    const float w = static_cast<float>(std::max(i_Width, 1));
    const float h = static_cast<float>(std::max(i_Height, 1));
    constexpr float k_LongSide = 17.0f / 9.0f; // between 16:9 (no notch) and 18:9 phones
    SafeInsets insets;
    // 1080 x 2400 has ratio 2.22, so top is 108 and bottom 60; 1080 x 1920 has 1.78 and gets none.
    if (h / w > k_LongSide)
    {
        insets.top = 0.045f * h;
        insets.bottom = 0.025f * h;
    }
    else if (w / h > k_LongSide)
    {
        insets.left = insets.right = 0.045f * w;
        insets.bottom = 0.025f * h;
    }
    return insets;
}

SafeInsets Screen::Insets()
{
    const ScreenMetrics& m = State();
    return m.hasInsets ? m.insets : InsetsForShape(m.width, m.height);
}

glm::vec4 Screen::SafeArea()
{
    const ScreenMetrics& m = State();
    const SafeInsets i = Insets();
    const float w = std::max(static_cast<float>(m.width) - i.left - i.right, 0.0f);
    const float h = std::max(static_cast<float>(m.height) - i.bottom - i.top, 0.0f);
    return {i.left, i.bottom, w, h};
}

void Screen::SetInsets(const SafeInsets& i_Insets)
{
    // Work on a copy: editing State() in place would make SetMetrics find no difference and raise
    // nothing.
    ScreenMetrics m = State();
    m.hasInsets = true;
    m.insets = {std::max(i_Insets.left, 0.0f), std::max(i_Insets.bottom, 0.0f), std::max(i_Insets.right, 0.0f),
                std::max(i_Insets.top, 0.0f)};
    SetMetrics(m);
}

void Screen::SetMetrics(const ScreenMetrics& i_Metrics)
{
    ScreenMetrics m = i_Metrics;
    m.width = std::max(m.width, 1);
    m.height = std::max(m.height, 1);
    m.dpi = std::max(m.dpi, 0.0f);
    // Compared after clamping, so width 0 over a stored 1 is no change.
    if (m == State()) return;
    // Stored before raising, so handlers that query Screen see the new values.
    State() = m;
    OnChanged().Raise(State());
}

void Screen::SetResolution(int i_Width, int i_Height)
{
    ScreenMetrics m = State();
    m.width = i_Width;
    m.height = i_Height;
    SetMetrics(m);
}

void Screen::SetDpi(float i_Dpi)
{
    ScreenMetrics m = State();
    m.dpi = i_Dpi;
    SetMetrics(m);
}

} // namespace engine
