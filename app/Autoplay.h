#pragma once
// Autoplay: the game played headless by a stand-in for a person, for a given number of level cycles.
//
//   app::Autoplay autoplay({.levels = 5});
//   autoplay.Attach();                       // before the game scene is built: it sees the first load
//   while (!autoplay.Done()) { autoplay.BeforeFrame(); engine.Tick(dt); autoplay.AfterFrame(); }
//   for (const auto& o : autoplay.Outcomes()) std::puts(app::FormatOutcome(o).c_str());
//
// It plays only as a person could. The finger on the joystick is engine::Pointer: a press writes the
// pointer and calls InputManager::InputDown(), steering moves the pointer, a release calls InputUp().
// The screens are tapped through the UI event system at the centre of their buttons, once a screen
// has been open for TapDelay seconds and the button is what a touch there would hit: "Tap To Start
// Button" on the welcome screen, "No Thanks Button" on the completed screen (the coins fly, the
// screen closes and the next level loads), "Tap To Restart" on the failed screen. Rewarded videos are
// used where a person would: a revive whenever one is offered and a video is available, and on about
// claimShare of the completed levels (a seeded draw) the "Claim Button" when a video is available.
//
// Strategy, every frame while playing, with c the energy store's fraction:
//   c below ChargedCoef   steer toward the nearest collectable energy item (toward the nearest bot
//                         when there is none);
//   c at or above it      steer toward the nearest living bot, and release to kick once it is within
//                         ReachShare of the wave's reach for c;
//   after a release       wait PressAgainDelay seconds (the kick winds up), then press again.
// The joystick is held at full deflection: the finger sits on the rim of the joystick base in the
// target's direction (screen x is world Z, screen y is world Y).
//
// A level cycle runs from the welcome tap to the end (win or loss); its game time, the player's
// kills and the energy the player gathered make its outcome. A level still running after
// MaxLevelSeconds of game time is given up: it counts as lost and the game flow is reset directly,
// since no screen offers that in the middle of a level.
//
// Everything runs on the game thread, between engine frames. One Autoplay at a time; it holds no
// reference to the game across frames other than checked handles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app
{

/// The result of one level cycle.
struct LevelOutcome
{
    /// The stored level number that was played.
    int level = 0;
    bool won = false;
    /// Seconds of game time from the welcome tap to the win or the loss.
    double seconds = 0.0;
    /// Points the player scored in the level.
    int kills = 0;
    /// Energy the player gathered in the level, in the store's units (EnergyData.EnergyCapacity is full).
    float energy = 0.0f;
};

/// "level N won|lost time=S kills=K energy=E", seconds and energy with one decimal.
std::string FormatOutcome(const LevelOutcome& i_Outcome);

struct AutoplaySettings
{
    /// Level cycles to play.
    int levels = 1;
    /// Print a JSON line on stdout for every kill and every death (beside the level events).
    bool printEvents = false;
    /// Seconds of real time a person takes to tap once a screen is up.
    double tapDelay = 0.5;
    /// Seconds of real time after which a tap that changed nothing is repeated.
    double tapRetry = 3.0;
    /// Energy fraction from which the autopilot hunts bots instead of energy.
    float chargedCoef = 0.5f;
    /// Share of the wave's reach within which the autopilot releases.
    float reachShare = 0.8f;
    /// Seconds of game time between a release and the next press.
    double pressAgainDelay = 0.3;
    /// Seconds of game time after which a level that has not ended is given up.
    double maxLevelSeconds = 600.0;
    /// Seed of the autopilot's own choices (which rewards it claims with a video).
    std::uint64_t seed = 1;
    /// Share of completed levels whose reward the autopilot claims with a video, when one is available.
    float claimShare = 0.5f;
};

class Autoplay
{
  public:
    explicit Autoplay(const AutoplaySettings& i_Settings);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Starts listening to the game's events. Call before the game scene is built.
    void Attach();
    /// Stops listening and lifts the finger if it is down. The destructor does it too.
    void Detach();

    /// The person's move for the coming frame: taps, press, steering or release. Call before each
    /// engine frame.
    void BeforeFrame();
    /// Reads what the frame did (energy gathered). Call after each engine frame.
    void AfterFrame();

    /// True once the requested number of level cycles has ended.
    bool Done() const;
    /// The ended level cycles, in play order.
    const std::vector<LevelOutcome>& Outcomes() const;

  private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace app
