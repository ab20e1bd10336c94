#pragma once
// Execution-order constants: lower values receive every engine callback first. A class declares
// its value with ENGINE_EXECUTION_ORDER(eExecutionOrder::Name); every other component runs at 0.

namespace TavrinSDKSlim
{

class eExecutionOrderBase
{
  public:
    static constexpr int QAReportManager = -400;
    static constexpr int StorageManager = -300;
    static constexpr int AnalyticsManager = -200;
    static constexpr int PoolManager = -85;
    static constexpr int AdsManager = -80;
    static constexpr int InputManager = -75;
    static constexpr int GameManager = -70;
    static constexpr int LevelManager = -65;
    static constexpr int MenuManager = -60;
    static constexpr int MenuScreenRef = -55;
    static constexpr int SoundManager = -50;
    static constexpr int Animator = -10;
    static constexpr int CameraBehaviour = 100;
    static constexpr int CameraManager = 101;
};

class eExecutionOrder : public eExecutionOrderBase
{
};

/// The attribute form of an execution order, for code that inspects classes by value.
struct ExecutionOrderAttribute
{
    int ExecutionOrder = 0;
};

} // namespace TavrinSDKSlim
