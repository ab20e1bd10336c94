#pragma once
// Sets the screen metrics for one test and puts the headless default back afterwards, so tests
// that change the screen cannot leak it into others.

#include "engine/platform/Screen.h"

namespace test
{

class ScopedScreen
{
  public:
    ScopedScreen(int i_Width, int i_Height, float i_Dpi = 420.0f)
    {
        engine::Screen::SetMetrics({i_Width, i_Height, i_Dpi});
    }
    ~ScopedScreen() { engine::Screen::Reset(); }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;
};

} // namespace test
