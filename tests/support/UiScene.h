#pragma once
// A UI test scene: a known screen, a test engine, an event system and builders for canvases and
// elements laid out in canvas units. Serves the UI tests and any game test that presses buttons by
// screen position.

#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ScopedScreen.h"
#include "support/TestEngine.h"

#include <string>

namespace test
{

/// Placement of an element in its parent: anchors, pivot, anchored position and size delta.
struct Layout
{
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{0.0f};
    glm::vec2 pivot{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

class UiScene
{
  public:
    explicit UiScene(int i_Width = 1080, int i_Height = 1920) : screen(i_Width, i_Height) {}
    /// The event system wrote the pointer state; the next test starts from a released pointer.
    ~UiScene() { engine::PointerInput::Reset(); }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    engine::Scene& Scene() { return t.Scene(); }

    /// A screen-space overlay canvas at the scene root with a constant scale factor.
    engine::Canvas& MakeCanvas(const std::string& i_Name, int i_SortingOrder = 0, float i_Scale = 1.0f)
    {
        auto& canvas = Scene().CreateObject(i_Name).AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(i_SortingOrder);
        canvas.SetScaleFactor(i_Scale);
        return canvas;
    }

    /// An empty UI element under `i_Parent`.
    engine::RectTransform& MakeRect(engine::Component& i_Parent, const std::string& i_Name,
                                    const Layout& i_Layout = {})
    {
        engine::GameObject& o = Scene().CreateObject(i_Name, &i_Parent.GetGameObject());
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchors(i_Layout.anchorMin, i_Layout.anchorMax);
        rect.SetPivot(i_Layout.pivot);
        rect.SetSizeDelta(i_Layout.size);
        rect.SetAnchoredPosition(i_Layout.position);
        return rect;
    }

    /// A graphic (an Image unless asked) on a new element; by default pinned to the parent's
    /// bottom-left corner, so `position` and `size` are its rectangle in the parent's units.
    template <class G = engine::Image>
    G& MakeGraphic(engine::Component& i_Parent, const std::string& i_Name, const Layout& i_Layout = {})
    {
        return MakeRect(i_Parent, i_Name, i_Layout).GetGameObject().template AddComponent<G>();
    }

    ScopedScreen screen;
    TestEngine t;
    engine::EventSystem events{t.Scene()};
};

} // namespace test
