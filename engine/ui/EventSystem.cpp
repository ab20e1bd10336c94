#include "engine/ui/EventSystem.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine
{

namespace
{
EventSystem* s_Current = nullptr;

/// The nearest object from `i_From` up the hierarchy with a live component implementing H.
template <class H> GameObject* FindHandler(GameObject* i_From)
{
    for (GameObject* o = i_From; o; o = o->Parent())
        for (std::size_t i = 0; i < o->ComponentCount(); ++i)
        {
            Component& c = o->ComponentAt(i);
            if (c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) return o;
        }
    return nullptr;
}

/// Calls `f` on every live component of the object implementing H. The targets are listed first, so
/// a handler that adds or removes components (or routes another event) does not disturb the walk;
/// one destroyed or disabled on the way is skipped.
template <class H, class F> void Execute(GameObject* i_Object, F&& f)
{
    if (!i_Object || !i_Object->ActiveInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (std::size_t i = 0; i < i_Object->ComponentCount(); ++i)
        if (Component& c = i_Object->ComponentAt(i); c.IsActiveAndEnabled() && dynamic_cast<H*>(&c))
            targets.emplace_back(&c);
    for (const Ref<Component>& target : targets)
        if (Component* c = target.Get(); c && c->IsActiveAndEnabled()) f(*dynamic_cast<H*>(c));
}
} // namespace

EventSystem::EventSystem(Scene& i_Scene)
    : m_Scene(&i_Scene), m_Previous(s_Current), m_PreviousListener(PointerInput::SetListener(this))
{
    s_Current = this;
}

EventSystem::EventSystem() : EventSystem(CurrentScene()) {}

EventSystem::~EventSystem()
{
    if (s_Current == this) s_Current = m_Previous;
    if (PointerInput::Listener() == this) PointerInput::SetListener(m_PreviousListener);
}

void EventSystem::OnPointerEvent(const PointerEvent& i_Event)
{
    switch (i_Event.kind)
    {
    case PointerEvent::eKind::Down: PointerDown(i_Event.position); break;
    case PointerEvent::eKind::Move: PointerMove(i_Event.position); break;
    case PointerEvent::eKind::Up: PointerUp(i_Event.position); break;
    }
}

EventSystem* EventSystem::Current() { return s_Current; }

// ---------------------------------------------------------------------------------------------
// Hit test
// ---------------------------------------------------------------------------------------------

Graphic* EventSystem::TopmostIn(GameObject& i_Object, const Canvas& i_Canvas, const glm::vec2& i_Position)
{
    if (!i_Object.ActiveInHierarchy()) return nullptr;
    if (const Canvas* nested = i_Object.GetComponent<Canvas>();
        nested && nested != &i_Canvas && nested->IsActiveAndEnabled() && &nested->SortingRoot() == nested)
        return nullptr; // a nested canvas that sorts on its own is tried in its own turn

    for (std::size_t i = i_Object.ChildCount(); i-- > 0;)
        if (Graphic* g = TopmostIn(i_Object.Child(i), i_Canvas, i_Position)) return g;

    for (std::size_t i = i_Object.ComponentCount(); i-- > 0;)
        if (auto* g = dynamic_cast<Graphic*>(&i_Object.ComponentAt(i)); g && g->Raycast(i_Position))
            if (CanvasGroup::BlocksRaycastsAt(i_Object)) return g;
    return nullptr;
}

Graphic* EventSystem::RaycastGraphic(const glm::vec2& i_Position)
{
    m_Canvases.clear();
    m_Scene->FindObjectsOfType(m_Canvases); // hierarchy order
    std::erase_if(m_Canvases, [](const Canvas* c) {
        return !c->IsActiveAndEnabled() || !c->IsScreenSpace() || &c->SortingRoot() != c;
    });
    // A stable insertion sort: a scene holds a handful of canvases, and unlike std::stable_sort it
    // needs no buffer, so a raycast allocates nothing.
    for (std::size_t i = 1; i < m_Canvases.size(); ++i)
        for (std::size_t j = i; j > 0; --j)
        {
            if (m_Canvases[j - 1]->EffectiveSortingOrder() <= m_Canvases[j]->EffectiveSortingOrder()) break;
            std::swap(m_Canvases[j], m_Canvases[j - 1]);
        }
    for (std::size_t i = m_Canvases.size(); i-- > 0;)
    {
        Canvas& canvas = *m_Canvases[i];
        canvas.RootCanvas().Refresh();
        if (Graphic* g = TopmostIn(canvas.GetGameObject(), canvas, i_Position)) return g;
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(const glm::vec2& i_Position)
{
    Graphic* g = RaycastGraphic(i_Position);
    return g ? &g->GetGameObject() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Routing
// ---------------------------------------------------------------------------------------------

PointerEventData EventSystem::MakeEvent(const glm::vec2& i_Position, GameObject* i_Hit) const
{
    PointerEventData e;
    e.position = i_Position;
    e.pressPosition = m_PressPosition;
    e.delta = i_Position - m_Position;
    e.hit = i_Hit;
    e.pressed = m_Press.Get();
    e.dragging = m_Dragging;
    return e;
}

void EventSystem::PointerDown(const glm::vec2& i_Position)
{
    if (m_Down) PointerUp(m_Position);

    GameObject* hit = Raycast(i_Position);
    m_PressPosition = i_Position;
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    m_Press = press;
    m_Drag = FindHandler<IDragHandler>(hit);
    m_Dragging = false;
    m_Down = true;

    const PointerEventData e = MakeEvent(i_Position, hit);
    m_Position = i_Position;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(const glm::vec2& i_Position)
{
    if (!m_Down)
    {
        m_Position = i_Position;
        return;
    }
    GameObject* drag = m_Drag.Get();
    if (drag && !m_Dragging && glm::length(i_Position - m_PressPosition) >= m_DragThreshold)
    {
        m_Dragging = true;
        const PointerEventData begin = MakeEvent(i_Position, nullptr);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    const PointerEventData e = MakeEvent(i_Position, nullptr);
    m_Position = i_Position;
    if (m_Dragging) Execute<IDragHandler>(m_Drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(const glm::vec2& i_Position)
{
    if (!m_Down) return;
    GameObject* hit = Raycast(i_Position);
    const Ref<GameObject> hitRef(hit); // an up handler may destroy it at once
    const PointerEventData e = MakeEvent(i_Position, hit);
    m_Position = i_Position;
    m_Down = false;

    GameObject* press = m_Press.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The click goes to the press object only if it is the click target of what was under the
    // pointer at the release (handlers are looked up after the up handlers ran, as they may have
    // disabled some).
    if (press && m_Press.Get() == press && FindHandler<IPointerClickHandler>(hitRef.Get()) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (m_Dragging)
        Execute<IEndDragHandler>(m_Drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });

    m_Press.Reset();
    m_Drag.Reset();
    m_Dragging = false;
}

} // namespace engine
