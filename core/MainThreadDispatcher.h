#pragma once
// Brings work from other threads (ad-network callbacks) onto the game thread.
//
// Enqueue may be called from any thread. Each frame the dispatcher drains the queue under a
// re-entrant lock, oldest first; an action that enqueues from the game thread during the drain
// runs in the same drain. This lock is the only one in the game.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <deque>
#include <functional>
#include <mutex>

namespace TavrinSDKSlim
{

class MainThreadDispatcher : public engine::Component
{
  public:
    /// The live dispatcher; throws std::runtime_error when the scene has none.
    static MainThreadDispatcher& Instance();
    static bool Exists();

    // Enqueue is static in effect: it never touches the instance it is called on, so a callback
    // thread may hold any dispatcher reference.
    /// Runs `i_Action` on the game thread at the next frame.
    void Enqueue(std::function<void()> i_Action);
    /// Runs `i_Action` on the game thread `i_DelaySeconds` of real time after the next frame's drain.
    void Enqueue(std::function<void()> i_Action, float i_DelaySeconds);
    /// Starts the routine made by `i_Routine` on the game thread at the next frame.
    void Enqueue(std::function<engine::Routine()> i_Routine);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Enqueue without a dispatcher reference, for callback threads that must not read the scene: the
    /// action runs on the game thread at the next drain of whichever dispatcher is live.
    static void Post(std::function<void()> i_Action);
    /// Post, `i_DelaySeconds` of real time after the next drain.
    static void Post(std::function<void()> i_Action, float i_DelaySeconds);

    /// Actions waiting for the next drain.
    static std::size_t PendingCount();

  private:
    static engine::Routine RunThenWaitFrame(std::function<void()> i_Action);
    static engine::Routine WaitThenRun(std::function<void()> i_Action, float i_DelaySeconds);
    static void Push(std::function<void(MainThreadDispatcher&)> i_Start);

    static inline std::recursive_mutex s_Lock;
    static inline std::deque<std::function<void(MainThreadDispatcher&)>> _executionQueue;
    static inline engine::Ref<MainThreadDispatcher> _instance;
};

} // namespace TavrinSDKSlim
