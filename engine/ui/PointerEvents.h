#pragma once
// Pointer notifications for UI components.
//
// A component receives a notification by also deriving from the matching handler interface; the
// event system finds handlers by walking up from the element under the pointer (see EventSystem.h).
//
//   class InputArea : public engine::Component, public engine::IPointerDownHandler
//   {
//       void OnPointerDown(const engine::PointerEventData& e) override { Press(e.position); }
//   };

#include <glm/glm.hpp>

namespace engine
{

class GameObject;

/// One pointer notification. Positions are screen pixels, origin bottom-left.
struct PointerEventData
{
    glm::vec2 position{0.0f};      ///< where the pointer is now
    glm::vec2 pressPosition{0.0f}; ///< where it went down
    glm::vec2 delta{0.0f};         ///< movement since the previous notification
    int pointerId = 0;
    /// The object under the pointer now, and the object that took the press; valid during the call.
    GameObject* hit = nullptr;
    GameObject* pressed = nullptr;
    bool dragging = false;
};

class IPointerDownHandler
{
  public:
    virtual void OnPointerDown(const PointerEventData& i_Event) = 0;

  protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler
{
  public:
    virtual void OnPointerUp(const PointerEventData& i_Event) = 0;

  protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler
{
  public:
    virtual void OnPointerClick(const PointerEventData& i_Event) = 0;

  protected:
    ~IPointerClickHandler() = default;
};

class IBeginDragHandler
{
  public:
    virtual void OnBeginDrag(const PointerEventData& i_Event) = 0;

  protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler
{
  public:
    virtual void OnDrag(const PointerEventData& i_Event) = 0;

  protected:
    ~IDragHandler() = default;
};

class IEndDragHandler
{
  public:
    virtual void OnEndDrag(const PointerEventData& i_Event) = 0;

  protected:
    ~IEndDragHandler() = default;
};

} // namespace engine
