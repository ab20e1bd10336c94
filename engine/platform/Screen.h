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
//
// The safe area is the part of the screen no notch, camera cut-out, rounded corner or home bar
// covers; controls and text belong inside it. A platform that knows its insets sets them; otherwise
// they follow the screen's shape, as on the phones of that shape:
//   portrait taller than 9:17      top 4.5 % of the height (status bar, notch), bottom 2.5 % (home bar)
//   landscape wider than 17:9      left and right 4.5 % of the width (notch on either side), bottom 2.5 %
//   anything squarer (9:16, 3:4, 16:9 monitors, tablets)   no insets

#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace engine
{

/// Pixels reserved at each edge of the screen.
struct SafeInsets
{
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;

    friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

struct ScreenMetrics
{
    int width = 1080;   ///< pixels
    int height = 1920;  ///< pixels
    float dpi = 420.0f; ///< dots per inch; 0 when the platform does not know
    bool hasInsets = false; ///< the platform reported `insets`; false uses the shape's (see above)
    SafeInsets insets{};    ///< pixels, valid when `hasInsets`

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

    /// The safe area's insets in pixels: the platform's when it reported them, else the shape's.
    static SafeInsets Insets();
    /// The insets a screen of `i_Width` x `i_Height` pixels of that shape has (see above).
    static SafeInsets InsetsForShape(int i_Width, int i_Height);
    /// The safe area as (x, y, width, height) in pixels from the bottom-left corner.
    static glm::vec4 SafeArea();
    /// Reports the platform's insets (negative values become 0); raises OnChanged when they differ.
    static void SetInsets(const SafeInsets& i_Insets);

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
