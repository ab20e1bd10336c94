#pragma once
// The event system: routes the pointer to UI elements.
//
// The live event system listens to engine::PointerInput: the engine drains the posted pointer events
// at the start of the frame (frame step 1) and hands each one here, after writing it to the pointer
// state, so handlers that sample engine::Pointer see their own event. PointerDown / PointerMove /
// PointerUp route one event at once and leave the pointer state alone; tests of the routing call
// them directly. Positions are screen pixels, origin bottom-left. One pointer is tracked: a second
// PointerDown without a PointerUp first ends the earlier press as if released where the pointer
// last was.
//
// Hit test (Raycast). Screen-space canvases are tried from the top: highest effective sorting
// order first; among equal orders, the one later in the scene hierarchy. Inside a canvas, elements
// drawn later are tried first: children before their parent (they draw over it), later siblings
// before earlier ones. The first graphic that is a raycast target, active and enabled, and contains
// the point is hit, unless a canvas group above it does not block raycasts, in which case the
// pointer passes through it to whatever lies beneath. World-space canvases are not hit.
//
// Routing, with H the hit element:
//   down   the nearest object from H up the hierarchy with a pointer-down handler takes the press
//          (if none has one, the nearest with a click handler does); its down handlers run
//   move   while pressed, after the pointer has travelled DragThreshold pixels from the press, the
//          nearest object with a drag handler (found at the press) gets begin-drag, then drag on
//          every move
//   up     the object that took the press gets up, wherever the pointer is now; then, if the nearest
//          click handler from the element now under the pointer is that same object, it gets a
//          click; a drag in progress ends last
// Only enabled components on active objects receive anything; a press object destroyed or
// deactivated before the release receives nothing more.

#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine
{

class Canvas;
class Component;
class GameObject;
class Graphic;
class Scene;

class EventSystem : public PointerListener
{
  public:
    /// An event system over `i_Scene`; it becomes the current one until it is destroyed.
    explicit EventSystem(Scene& i_Scene);
    /// Over the current engine's scene.
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The most recently created live event system, or nullptr. It is also the receiver of the
    /// drained pointer events.
    static EventSystem* Current();

    /// A drained pointer event: routed as PointerDown, PointerMove or PointerUp.
    void OnPointerEvent(const PointerEvent& i_Event) override;

    // -- pointer input (screen pixels, origin bottom-left) ------------------------------------------
    void PointerDown(const glm::vec2& i_Position);
    void PointerMove(const glm::vec2& i_Position);
    void PointerUp(const glm::vec2& i_Position);
    /// Down and up at the same point: a tap.
    void Click(const glm::vec2& i_Position)
    {
        PointerDown(i_Position);
        PointerUp(i_Position);
    }

    // -- queries ------------------------------------------------------------------------------------
    /// The object of the top-most graphic hit at the point, or nullptr.
    GameObject* Raycast(const glm::vec2& i_Position);
    /// The top-most graphic hit at the point, or nullptr.
    Graphic* RaycastGraphic(const glm::vec2& i_Position);
    bool IsPointerOverUi(const glm::vec2& i_Position) { return RaycastGraphic(i_Position) != nullptr; }
    /// The pointer's last reported position.
    glm::vec2 PointerPosition() const { return m_Position; }
    bool IsPointerDown() const { return m_Down; }
    /// The object that took the current press, or nullptr.
    GameObject* PressedObject() const { return m_Press.Get(); }

    /// Pixels the pointer must travel from the press before a drag begins.
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float i_Pixels) { m_DragThreshold = i_Pixels; }

  private:
    Graphic* TopmostIn(GameObject& i_Object, const Canvas& i_Canvas, const glm::vec2& i_Position);
    PointerEventData MakeEvent(const glm::vec2& i_Position, GameObject* i_Hit) const;

    Scene* m_Scene;
    EventSystem* m_Previous = nullptr;
    PointerListener* m_PreviousListener = nullptr;
    glm::vec2 m_Position{0.0f};
    glm::vec2 m_PressPosition{0.0f};
    bool m_Down = false;
    bool m_Dragging = false;
    float m_DragThreshold = 10.0f;
    Ref<GameObject> m_Press;
    Ref<GameObject> m_Drag;
    std::vector<Canvas*> m_Canvases; // scratch of Raycast, kept to avoid allocating per event
};

} // namespace engine
