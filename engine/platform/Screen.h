#pragma once
// Screen metrics: the size of the drawable area in pixels and its density.
//
// One set of metrics serves the whole process. The window backend sets them when the window opens
// or is resized; without a window they keep the default of a common phone held upright,
// 1080 x 1920 pixels at 420 dots per inch, so layouts and projections behave as on a device. Tests
// set their own and put the default back (`Screen::Reset`).
//
// Screen coordinates everywhere in the engine are pixels with the origin at the bottom-left corner,
// x to the right and y up.

#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace engine
{

struct ScreenMetrics
{
    int width = 1080;   ///< pixels
    int height = 1920;  ///< pixels
    float dpi = 420.0f; ///< dots per inch; 0 when the platform does not know

    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

class Screen
{
  public:
    static int Width() { return State().width; }
    static int Height() { return State().height; }
    static float Dpi() { return State().dpi; }
    static const ScreenMetrics& Metrics() { return State(); }
    /// Width and height in pixels as a vector.
    static glm::vec2 Size() { return {static_cast<float>(State().width), static_cast<float>(State().height)}; }
    /// Width over height (0 for an empty screen).
    static float Aspect()
    {
        const ScreenMetrics& m = State();
        return m.height > 0 ? static_cast<float>(m.width) / static_cast<float>(m.height) : 0.0f;
    }

    /// Replaces the metrics; raises OnChanged after the change when anything differs. Sizes below 1
    /// pixel are raised to 1, a negative density becomes 0.
    static void SetMetrics(const ScreenMetrics& i_Metrics);
    static void SetResolution(int i_Width, int i_Height);
    static void SetDpi(float i_Dpi);
    /// Back to the headless default (1080 x 1920 at 420 dpi).
    static void Reset() { SetMetrics(ScreenMetrics{}); }

    /// Raised with the new metrics after every change. Handlers are registered by owner; remove
    /// them when the owner goes away.
    static Event<const ScreenMetrics&>& OnChanged();

  private:
    static ScreenMetrics& State();
};

} // namespace engine
