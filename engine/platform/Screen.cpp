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

void Screen::SetMetrics(const ScreenMetrics& i_Metrics)
{
    ScreenMetrics m = i_Metrics;
    m.width = std::max(m.width, 1);
    m.height = std::max(m.height, 1);
    m.dpi = std::max(m.dpi, 0.0f);
    if (m == State()) return;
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
