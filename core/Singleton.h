#pragma once
// Scene singletons and configuration-asset singletons.
//
// Every scene-wide manager derives from Singleton<T> and is reached through T::Instance(). A lookup
// never fails: a manager missing from the scene is created on a new object named
// "[Singleton] " + the full type name. The first instance to wake registers itself; any later
// instance destroys its whole object while waking and stays disabled until it is gone (no hook of
// it runs). Managers override OnAwakeEvent (calling the base
// first) instead of Awake.

#include "engine/core/Component.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <memory>

namespace TavrinSDKSlim
{

class ISingelton
{
  public:
    virtual ~ISingelton() = default;
    /// Reserved for diagnostics of the lookup; produces no output.
    virtual bool IsSingletonLogsEnabled() const = 0;
    virtual void SetIsSingletonLogsEnabled(bool i_Enabled) = 0;
};

/// Abstract scene component whose creation hook is virtual and empty.
template <class T> class SingletonBase : public engine::Component
{
  public:
    void Awake() override {}
};

template <class T> class Singleton : public SingletonBase<Singleton<T>>, public ISingelton
{
  public:
    /// The live instance; found in the scene or created on first use. Never none while the game runs.
    static T& Instance()
    {
        if (T* live = s_Instance.Get()) return *live;
        engine::Scene& scene = engine::CurrentScene();
        s_Instance = engine::Ref<T>(scene.FindObjectOfType<T>());
        if (T* found = s_Instance.Get())
        {
            (void)found->IsSingletonLogsEnabled();
            return *found;
        }
        engine::GameObject& object = scene.CreateObject("[Singleton] " + engine::FullTypeName<T>());
        T& created = object.AddComponent<T>(); // wakes at once and registers itself
        s_Instance = engine::Ref<T>(&created);
        return created;
    }

    /// True when no instance is registered; looks nothing up and creates nothing.
    static bool IsInstanceNull() { return !s_Instance; }

    /// Moves the object to the scene root and keeps it across scene loads.
    bool KeepAlive = false;

    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    void SetIsSingletonLogsEnabled(bool i_Enabled) override { m_IsSingletonLogsEnabled = i_Enabled; }

    /// The creation hook: registers the first instance, destroys later ones, then OnAwakeEvent.
    void Awake() final
    {
        T* self = dynamic_cast<T*>(this);
        if (!s_Instance)
            s_Instance = engine::Ref<T>(self);
        else if (s_Instance.Get() != self)
        {
            // The loser goes with its object at the end of the frame. Until then it is disabled, so
            // it gets no enable, first-frame or per-frame hook and cannot act as a second manager.
            m_IsDestroyed = true;
            this->SetEnabled(false);
            this->GetGameObject().GetScene().Destroy(this->GetGameObject());
            return;
        }
        if (KeepAlive) setKeepAlive();
        OnAwakeEvent();
    }

    /// The hook every manager overrides instead of Awake; overrides call the base first.
    virtual void OnAwakeEvent() {}
    void Start() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

    bool IsDestroyedDuplicate() const { return m_IsDestroyed; }

  protected:
    void setKeepAlive()
    {
        KeepAlive = true;
        if (this->GetGameObject().Parent()) this->GetGameObject().SetParent(nullptr, true);
        // The game runs in a single scene that is never reloaded, so surviving a load needs no more.
    }

    bool m_IsDestroyed = false;
    bool m_IsSingletonLogsEnabled = false;

  private:
    static inline engine::Ref<T> s_Instance;
};

/// Configuration assets reached by type: Instance() returns the loaded asset of type T.
template <class T> class SingletonAsset
{
  public:
    virtual ~SingletonAsset() = default;
    /// The loaded asset. When none is loaded yet the packaged-resource loader (if any) is asked;
    /// nullptr when there is no such asset (a later call looks again).
    static T* Instance()
    {
        if (!s_Instance && s_Loader) s_Instance = s_Loader();
        return s_Instance.get();
    }
    /// Installs the asset that Instance() returns.
    static void SetInstance(std::shared_ptr<T> i_Asset) { s_Instance = std::move(i_Asset); }
    /// Sets how the asset is found in the packaged resources when none is loaded.
    static void SetLoader(std::function<std::shared_ptr<T>()> i_Loader) { s_Loader = std::move(i_Loader); }

  private:
    static inline std::shared_ptr<T> s_Instance;
    static inline std::function<std::shared_ptr<T>()> s_Loader;
};

} // namespace TavrinSDKSlim
