#pragma once
// Developer controls of the executable: the event printer and the scheduled simulate operations.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app
{

enum class SimulateOp
{
    LevelCompleted,
    LevelFailedWithRevive,
    LevelFailed,
    PrevLevel,
    NextLevel,
    ResetLevel,
    ResetGame,
};

struct SimulateStep
{
    SimulateOp op;
    double atSeconds; ///< game (scaled) time
};

/// Parses "OP@SECONDS"; on failure returns nothing and says why in `o_Error`.
std::optional<SimulateStep> ParseSimulateStep(std::string_view i_Text, std::string& o_Error);

/// Runs each step once, in time order, in the first frame whose game time reaches it.
class SimulateSchedule
{
  public:
    explicit SimulateSchedule(std::vector<SimulateStep> i_Steps);
    void RunDue(double i_GameTime);

  private:
    std::vector<SimulateStep> m_Steps;
    std::size_t m_Next = 0;
};

/// Prints each static level and game event as a JSON line: event name, frame, scaled time, game
/// state and stored current level; and each menu screen joining or leaving the opened list as
/// "ScreenOpened" / "ScreenClosed" with its "screen" name.
class EventPrinter
{
  public:
    void Subscribe();
    void Unsubscribe();
    ~EventPrinter() { Unsubscribe(); }

  private:
    bool m_Subscribed = false;
};

} // namespace app
