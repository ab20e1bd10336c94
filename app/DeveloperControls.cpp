/*
 * Turns simulate texts into steps, runs those steps against the game manager as game time passes,
 * and prints game, screen and ad events as JSON lines on stdout. ParseSimulateStep makes one step
 * from one text; SimulateSchedule sorts the steps once and then walks them with an index that only
 * moves forward. EventPrinter hooks handlers to global event lists under its own address, and
 * Unsubscribe uses that address to take them off again. Each printed line starts from EventLine,
 * which reads the engine clock, the game manager and the storage manager, so these must be usable
 * whenever an event is raised.
 */
#include "app/DeveloperControls.h"

#include "ads/AdsManager.h"

#include "flow/GameManager.h"
#include "core/StorageManager.h"
#include "engine/runtime/Engine.h"
#include "ui/menu/MenuManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace app
{
namespace
{
using TavrinSDKSlim::GameManagerV1::GameEvents;

// Names are matched exactly, including case. A new operation needs an entry here, a case in RunDue
// and its name in the error text of ParseSimulateStep, which is written out by hand.
constexpr struct
{
    std::string_view name;
    SimulateOp op;
} k_Ops[] = {
    {"LevelCompleted", SimulateOp::LevelCompleted}, {"LevelFailedWithRevive", SimulateOp::LevelFailedWithRevive},
    {"LevelFailed", SimulateOp::LevelFailed},       {"PrevLevel", SimulateOp::PrevLevel},
    {"NextLevel", SimulateOp::NextLevel},           {"ResetLevel", SimulateOp::ResetLevel},
    {"ResetGame", SimulateOp::ResetGame},
};

/// The line every printed event shares: name, frame, scaled time, game state, stored level.
nlohmann::json EventLine(std::string_view i_Event)
{
    // Time is rounded to four decimals to keep lines short: 1.23456 becomes 12346 after scaling
    // and rounding, and is printed as 1.2346.
    engine::Engine& e = engine::Engine::Current();
    GameManager& game = GameManager::Instance();
    nlohmann::json line = {
        {"event", i_Event},
        {"frame", e.GetClock().FrameCount()},
        {"time", std::round(e.GetClock().Time() * 1e4) / 1e4},
        {"state", TavrinSDKSlim::GameManagerV1::ToString(game.GameState)},
        {"level", TavrinSDKSlim::StorageManager::Instance().CurrentLevel()},
    };
    return line;
}

void PrintLine(const nlohmann::json& i_Line)
{
    // Flushing after each line lets a program reading through a pipe see the event at once, not
    // when the buffer fills.
    std::printf("%s\n", i_Line.dump().c_str());
    std::fflush(stdout);
}

/// An ad request ("AdRequest", with its result) or what became of it ("AdOutcome").
void PrintAd(std::string_view i_Event, std::string_view i_Type, std::string_view i_Placement,
             std::string_view i_Key, std::string_view i_Value)
{
    nlohmann::json line = EventLine(i_Event);
    line["type"] = i_Type;
    line["placement"] = i_Placement;
    line[std::string(i_Key)] = i_Value;
    PrintLine(line);
}

void Print(std::string_view i_Event, std::string_view i_Screen = {})
{
    nlohmann::json line = EventLine(i_Event);
    if (!i_Screen.empty()) line["screen"] = i_Screen;
    PrintLine(line);
}

} // namespace

void PrintEventLine(std::string_view i_Event, std::initializer_list<std::pair<std::string_view, int>> i_Fields)
{
    nlohmann::json line = EventLine(i_Event);
    // A field named like a shared key, such as "level", replaces the shared value.
    for (const auto& [name, value] : i_Fields) line[std::string(name)] = value;
    PrintLine(line);
}

std::optional<SimulateStep> ParseSimulateStep(std::string_view i_Text, std::string& o_Error)
{
    // The split is at the last '@', so "A@B@2" gives the name "A@B", which the table lookup then
    // refuses.
    const auto at = i_Text.rfind('@');
    if (at == std::string_view::npos)
    {
        o_Error = "expected OP@SECONDS, e.g. LevelCompleted@2";
        return std::nullopt;
    }
    const std::string_view name = i_Text.substr(0, at);
    const std::string_view seconds = i_Text.substr(at + 1);
    const auto op = std::find_if(std::begin(k_Ops), std::end(k_Ops), [&](const auto& o) { return o.name == name; });
    if (op == std::end(k_Ops))
    {
        o_Error = "unknown operation '" + std::string(name) +
                  "' (LevelCompleted, LevelFailedWithRevive, LevelFailed, PrevLevel, NextLevel, ResetLevel, ResetGame)";
        return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    // Comparing the end pointer refuses trailing text such as "2s", where from_chars reads the 2
    // and stops. The isfinite test is needed because from_chars accepts "inf" and "nan". Empty
    // text already fails through ec.
    if (ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(value) || value < 0)
    {
        o_Error = "the time '" + std::string(seconds) + "' is not a number of seconds";
        return std::nullopt;
    }
    return SimulateStep{op->op, value};
}

SimulateSchedule::SimulateSchedule(std::vector<SimulateStep> i_Steps) : m_Steps(std::move(i_Steps))
{
    // A stable sort keeps steps with equal times in the order they were given.
    std::stable_sort(m_Steps.begin(), m_Steps.end(),
                     [](const SimulateStep& a, const SimulateStep& b) { return a.atSeconds < b.atSeconds; });
}

void SimulateSchedule::RunDue(double i_GameTime)
{
    // The small tolerance lets a step at 2 run when summed frame times give 1.9999999999. Being a
    // loop, it runs several due steps in one call after a long frame.
    while (m_Next < m_Steps.size() && m_Steps[m_Next].atSeconds <= i_GameTime + 1e-9)
    {
        GameManager& game = GameManager::Instance();
        // The index moves on before the operation is called, so a step is already used up while it
        // runs.
        switch (m_Steps[m_Next++].op)
        {
        case SimulateOp::LevelCompleted: game.SimulateLevelCompleted(); break;
        case SimulateOp::LevelFailedWithRevive: game.SimulateLevelFailedWithRevive(); break;
        case SimulateOp::LevelFailed: game.SimulateLevelFailed(); break;
        case SimulateOp::PrevLevel: game.SimulatePrevLevel(); break;
        case SimulateOp::NextLevel: game.SimulateNextLevel(); break;
        case SimulateOp::ResetLevel: game.SimulateResetLevel(); break;
        case SimulateOp::ResetGame: game.SimulateResetGame(); break;
        }
    }
}

void EventPrinter::Subscribe()
{
    // Without this guard a second call would add the handlers again and print events twice.
    if (m_Subscribed) return;
    m_Subscribed = true;
    for (const auto& n : GameEvents::All()) n.event->Add(this, [name = n.name] { Print(name); });
    using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;
    MenuManagerBase::OnScreenOpenedChanged.Add(this, [](std::string_view i_Screen, bool i_Opened) {
        Print(i_Opened ? "ScreenOpened" : "ScreenClosed", i_Screen);
    });
    using TavrinSDKSlim::AdsManagerBase;
    AdsManagerBase::OnAdRequest.Add(this, [](const TavrinSDKSlim::AdRequestRecord& i_Request) {
        PrintAd("AdRequest", i_Request.type, i_Request.placement, "result", i_Request.result);
    });
    // Builds a handler with its type and outcome fixed. The captured views outlive this function
    // because the callers pass string literals, and the trailing parameter pack ignores further
    // event arguments, so one handler shape fits events with different signatures.
    auto outcome = [](std::string_view i_Type, std::string_view i_Outcome) {
        return [i_Type, i_Outcome](const std::string& i_Placement, auto&&...) {
            PrintAd("AdOutcome", i_Type, i_Placement, "outcome", i_Outcome);
        };
    };
    auto& banner = TavrinSDKSlim::BannerEventsGlobal;
    banner.ShownEvent.Add(this, outcome("Banner", "Shown"));
    banner.HiddenEvent.Add(this, outcome("Banner", "Hidden"));
    banner.FailedEvent.Add(this, outcome("Banner", "Failed"));
    auto& interstitial = TavrinSDKSlim::InterstitialEventsGlobal;
    interstitial.OpenEvent.Add(this, outcome("Interstitial", "Opened"));
    interstitial.ShownEvent.Add(this, outcome("Interstitial", "Shown"));
    interstitial.CloseEvent.Add(this, outcome("Interstitial", "Closed"));
    interstitial.ShownFailEvent.Add(this, outcome("Interstitial", "Failed"));
    auto& video = TavrinSDKSlim::RewardVideoEventsGlobal;
    video.OpenEvent.Add(this, outcome("RewardVideo", "Opened"));
    video.SuccessEvent.Add(this, outcome("RewardVideo", "Rewarded"));
    video.FailEvent.Add(this, outcome("RewardVideo", "Failed"));
    // Closing needs its own handler because the success flag decides the printed outcome.
    video.CloseEvent.Add(this, [](const std::string& i_Placement, bool i_IsRVSuccess) {
        PrintAd("AdOutcome", "RewardVideo", i_Placement, "outcome", i_IsRVSuccess ? "ClosedWithReward" : "Closed");
    });
}

void EventPrinter::Unsubscribe()
{
    if (!m_Subscribed) return;
    m_Subscribed = false;
    // These removals mirror Subscribe list by list; an event added there but not removed here
    // would go on printing after unsubscribing.
    for (const auto& n : GameEvents::All()) n.event->Remove(this);
    TavrinSDKSlim::MenuManagerV1::MenuManagerBase::OnScreenOpenedChanged.Remove(this);
    TavrinSDKSlim::AdsManagerBase::OnAdRequest.Remove(this);
    for (auto* list : {&TavrinSDKSlim::BannerEventsGlobal.ShownEvent, &TavrinSDKSlim::BannerEventsGlobal.HiddenEvent})
        list->Remove(this);
    TavrinSDKSlim::BannerEventsGlobal.FailedEvent.Remove(this);
    auto& interstitial = TavrinSDKSlim::InterstitialEventsGlobal;
    interstitial.OpenEvent.Remove(this);
    interstitial.ShownEvent.Remove(this);
    interstitial.CloseEvent.Remove(this);
    interstitial.ShownFailEvent.Remove(this);
    auto& video = TavrinSDKSlim::RewardVideoEventsGlobal;
    video.OpenEvent.Remove(this);
    video.SuccessEvent.Remove(this);
    video.FailEvent.Remove(this);
    video.CloseEvent.Remove(this);
}

} // namespace app
