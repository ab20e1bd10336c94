#pragma once
// Components: behaviour attached to a game object.
//
// A component receives the lifecycle hooks below from the scene, in the order of its class's
// execution order (lower first, 0 by default; ties keep creation order):
//   Awake       once, when the component first exists on an object active in the hierarchy
//   OnEnable    right after Awake when enabled, and each time it becomes enabled and active again
//   Start       once, before its first Update (in the frame after it became enabled)
//   FixedUpdate every physics step, Update every frame, LateUpdate after Update
//   OnDisable   each time it stops being enabled and active, including before destruction
//   OnDestroy   once, when its object or the component is destroyed (only after Awake ran)
// A class declares its execution order with ENGINE_EXECUTION_ORDER(value) inside its body.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine
{

class GameObject;
class Transform;
class Scene;
class Reflector;
class Collider;
struct Collision;

/// Declares the execution order of a component class.
#define ENGINE_EXECUTION_ORDER(value)                                                                       \
  public:                                                                                                   \
    static constexpr int k_ExecutionOrder = (value);                                                        \
    int ExecutionOrder() const override { return k_ExecutionOrder; }                                       \
                                                                                                            \
  private:

class Component : public Object
{
  public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    /// The name of the object the component sits on.
    const std::string& Name() const override;

    /// The authored enabled flag.
    bool Enabled() const { return m_Enabled; }
    /// Enables or disables the component; OnEnable/OnDisable run at once when its object is active.
    void SetEnabled(bool i_Enabled);
    /// True while the component is enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_Live; }

    /// The class's execution order (see ENGINE_EXECUTION_ORDER).
    virtual int ExecutionOrder() const { return 0; }

    /// Reads or writes the authored fields by name (templates and configuration).
    virtual void Reflect(Reflector&) {}

    /// What a template's fields got wrong that their types cannot say (a list entry that must not be
    /// empty, say): `field` is a JSON pointer below the component's entry ("m_Points/3"), `problem`
    /// the text. Asked once of every component when its template loads, after references resolve.
    struct FieldProblem
    {
        std::string field;
        std::string problem;
    };
    virtual std::optional<FieldProblem> CheckLoadedFields() const { return std::nullopt; }

    template <class T> T* GetComponent() const;

    // -- routines (multi-frame behaviour owned by this component) -------------------------------------
    /// Starts a routine owned by this component. It runs at once up to its first wait. Routines stop
    /// when the component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine i_Routine);
    void StopRoutine(RoutineHandle i_Handle);
    void StopAllRoutines();

    // -- lifecycle hooks ------------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // -- physics notifications (delivered in the physics step) -----------------------------------------
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_GameObject = nullptr;
    std::uint64_t m_Sequence = 0; // creation order; breaks execution-order ties
    int m_Order = 0;              // cached ExecutionOrder()
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Live = false;    // enabled and active: OnEnable has run, OnDisable not yet
    bool m_Started = false; // Start has run
    bool m_StartQueued = false;
    bool m_Destroyed = false;
};

} // namespace engine
