#include "core/MainThreadDispatcher.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

#include <stdexcept>

namespace TavrinSDKSlim
{

MainThreadDispatcher& MainThreadDispatcher::Instance()
{
    if (!_instance)
    {
        // With a single scene there is no scene-load notification to re-register a dispatcher whose
        // registration was cleared by a second one; fall back to the live one so callers never fail.
        if (engine::Engine::HasCurrent())
            _instance = engine::Ref<MainThreadDispatcher>(
                engine::CurrentScene().FindObjectOfType<MainThreadDispatcher>());
    }
    if (!_instance)
        throw std::runtime_error("MainThreadDispatcher: the scene has no dispatcher object; add a "
                                 "MainThreadDispatcher component to an object of the scene");
    return *_instance;
}

bool MainThreadDispatcher::Exists() { return static_cast<bool>(_instance); }

void MainThreadDispatcher::Awake()
{
    if (!_instance)
        _instance = engine::Ref<MainThreadDispatcher>(this);
    else if (_instance.Get() != this)
        _instance.Reset(); // a second dispatcher: the registration is cleared, as in a freshly loaded scene
}

void MainThreadDispatcher::OnDestroy()
{
    if (_instance.Get() == this) _instance.Reset();
}

engine::Routine MainThreadDispatcher::RunThenWaitFrame(std::function<void()> i_Action)
{
    i_Action();
    co_await engine::NextFrame{};
}

engine::Routine MainThreadDispatcher::WaitThenRun(std::function<void()> i_Action, float i_DelaySeconds)
{
    co_await engine::WaitForSecondsRealtime{i_DelaySeconds};
    i_Action();
    co_await engine::NextFrame{};
}

void MainThreadDispatcher::Push(std::function<void(MainThreadDispatcher&)> i_Start)
{
    std::lock_guard lock(s_Lock);
    _executionQueue.push_back(std::move(i_Start));
}

void MainThreadDispatcher::Enqueue(std::function<void()> i_Action) { Post(std::move(i_Action)); }

void MainThreadDispatcher::Enqueue(std::function<void()> i_Action, float i_DelaySeconds)
{
    Post(std::move(i_Action), i_DelaySeconds);
}

void MainThreadDispatcher::Post(std::function<void()> i_Action)
{
    Push([action = std::move(i_Action)](MainThreadDispatcher& d) mutable {
        d.StartRoutine(RunThenWaitFrame(std::move(action)));
    });
}

void MainThreadDispatcher::Post(std::function<void()> i_Action, float i_DelaySeconds)
{
    Push([action = std::move(i_Action), i_DelaySeconds](MainThreadDispatcher& d) mutable {
        d.StartRoutine(WaitThenRun(std::move(action), i_DelaySeconds));
    });
}

void MainThreadDispatcher::Enqueue(std::function<engine::Routine()> i_Routine)
{
    Push([make = std::move(i_Routine)](MainThreadDispatcher& d) { d.StartRoutine(make()); });
}

void MainThreadDispatcher::Update()
{
    std::lock_guard lock(s_Lock);
    while (!_executionQueue.empty())
    {
        // The routine belongs to the dispatcher that drains, so work queued before a dispatcher
        // was replaced still runs.
        std::function<void(MainThreadDispatcher&)> next = std::move(_executionQueue.front());
        _executionQueue.pop_front();
        next(*this);
    }
}

std::size_t MainThreadDispatcher::PendingCount()
{
    std::lock_guard lock(s_Lock);
    return _executionQueue.size();
}

} // namespace TavrinSDKSlim
