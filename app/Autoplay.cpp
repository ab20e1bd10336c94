// Sections: [Screens and helpers] [State: finger, playing, level cycle, kill and death lines]
// [Autoplay]

#include "app/Autoplay.h"

#include "app/DeveloperControls.h"
#include "ads/AdsDevelopmentTools.h"
#include "core/ExtensionMethods.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "flow/GameManager.h"
#include "core/InputManager.h"
#include "core/PoolManager.h"
#include "core/StorageManager.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Bot.h"
#include "gameplay/Character.h"
#include "gameplay/EnergyItem.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/KickArea.h"
#include "gameplay/Level.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerManager.h"
#include "core/Tags.h"
#include "ui/hud/HUDManager.h"
#include "ui/menu/MenuManager.h"
#include "ui/menu/MenuScreenBase.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>

namespace app
{
namespace
{

using TavrinSDKSlim::InputManager;
using TavrinSDKSlim::GameManagerV1::GameEvents;

// =================================================================================================
// [Screens and helpers]
// =================================================================================================

/// A button a person taps to leave a screen: the screen's class name and the button's object name.
/// A rewarded-video button is tapped only while it can be used (a video is available).
struct ScreenButton
{
    std::string_view screen;
    std::string_view button;
    bool onlyWhenInteractable = false;
};

/// The welcome screen's tap starts the level.
constexpr ScreenButton k_WelcomeTaps[] = {{"Screen_Welcome", "Tap To Start Button"}};
/// After the level: decline the video on the completed screen (the coins fly, the screen closes and
/// the next level loads), restart on the failed screen, decline a revive.
constexpr ScreenButton k_ContinueTaps[] = {{"Screen_LevelCompleted", "No Thanks Button"},
                                           {"Screen_LevelFailed", "Tap To Restart"},
                                           {"Screen_LevelFailedwithRevive", "No Thanks Button"}};
/// The same, watching a video for the multiplied reward first when one is available.
constexpr ScreenButton k_ClaimTaps[] = {{"Screen_LevelCompleted", "Claim Button", true},
                                        {"Screen_LevelCompleted", "No Thanks Button"},
                                        {"Screen_LevelFailed", "Tap To Restart"},
                                        {"Screen_LevelFailedwithRevive", "No Thanks Button"}};
/// A revive is taken whenever a video is available for it.
constexpr ScreenButton k_ReviveTaps[] = {{"Screen_LevelFailedwithRevive", "Revive Button", true},
                                         {"Screen_LevelFailedwithRevive", "No Thanks Button"}};

/// The button's object on its screen, when the screen is registered.
engine::GameObject* FindButton(const ScreenButton& i_Button)
{
    using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;
    if (MenuManagerBase::IsInstanceNull()) return nullptr;
    const engine::Component* screen = MenuManagerBase::Instance().FindScreen(i_Button.screen);
    return screen ? TavrinSDKSlim::ExtensionMethods::FindDeepChild(screen->GetGameObject(), i_Button.button) : nullptr;
}

/// True when `i_Object` is `i_Ancestor` or lies below it.
bool IsUnder(const engine::GameObject* i_Object, const engine::GameObject& i_Ancestor)
{
    for (; i_Object; i_Object = i_Object->Parent())
        if (i_Object == &i_Ancestor) return true;
    return false;
}

glm::vec3 CentreOf(const Character& i_Character)
{
    const engine::GameObject* centre = i_Character.Center();
    return (centre ? centre->GetTransform() : i_Character.GetTransform()).Position();
}

/// The play plane's (z, y) as joystick (x, y).
glm::vec2 PlaneOf(const glm::vec3& i_World) { return {i_World.z, i_World.y}; }

Level* CurrentLevel()
{
    if (GameManager::IsInstanceNull()) return nullptr;
    engine::GameObject* object = GameManager::Instance().CurrentLevel.Get();
    return object ? object->GetComponent<Level>() : nullptr;
}

/// World units the body must move to count as making headway, and the seconds of game time without
/// headway after which the autopilot goes round, for how long.
constexpr float k_Headway = 0.6f;
constexpr double k_StuckSeconds = 1.5;
constexpr double k_DetourSeconds = 1.5;
/// Seconds of real time a person waits after asking for a video before tapping on (the video plays,
/// then the screen carries on by itself).
constexpr double k_VideoWaitSeconds = 30.0;

double GameTime() { return engine::Engine::Current().GetClock().Time(); }
double RealTime() { return engine::Engine::Current().GetClock().UnscaledTime(); }

float StoreEnergy() { return EnergyManager::IsInstanceNull() ? 0.0f : EnergyManager::Instance().Energy(); }

/// World radius of the player's wave at power `i_EnergyCoef`: the wave's sphere at its final scale,
/// on the centre as it is now.
float WaveReach(const Player& i_Player, float i_EnergyCoef)
{
    const KickArea* wave = i_Player.GetGameObject().GetComponentInChildren<KickArea>(true);
    const engine::SphereCollider* sphere = wave ? wave->GetComponent<engine::SphereCollider>() : nullptr;
    const float radius = sphere ? sphere->Radius() : 0.5f;
    const float centreScale = i_Player.Center() ? i_Player.Center()->GetTransform().LocalScale().x : 1.0f;
    return radius * GameConfig::Get().Player.Fight.KickAreaMinMaxScale.Lerp(i_EnergyCoef) * centreScale;
}

} // namespace

// =================================================================================================
// [State]
// =================================================================================================

struct Autoplay::State
{
    enum class ePhase
    {
        WaitingForLevel, ///< before a level is loaded
        Welcome,         ///< a level is loaded, the welcome screen is up
        Playing,         ///< between the welcome tap and the level's end
        Ending,          ///< the level ended during this frame; its outcome is read after the frame
        Revive,          ///< a revive is offered; the player is dead but the level may continue
        Ended,           ///< the level has ended; the continue tap comes next
        Done,
    };

    AutoplaySettings settings;
    ePhase phase = ePhase::WaitingForLevel;
    /// Routes the taps to the screens by position.
    std::unique_ptr<engine::EventSystem> events;
    /// Real time from which the button now waiting for a tap has been tappable, and its screen.
    std::optional<double> screenSince;
    std::string_view screenSeen;
    /// Real time of the last tap (a tap that changed nothing is repeated after tapRetry).
    std::optional<double> lastTapAt;
    /// Real time from which a dummy ad screen has been up.
    std::optional<double> adScreenSince;

    bool attached = false;
    bool pressed = false;
    /// Where the finger is (or last was), screen pixels.
    glm::vec2 finger{0.0f};
    /// Game time from which the next press may come.
    double nextPressAt = 0.0;
    /// Headway: where the body was when it last moved on, and since when (game time).
    std::optional<glm::vec2> progressFrom;
    double progressSince = 0.0;
    double detourUntil = 0.0;
    float detourSign = 1.0f;
    int detours = 0;

    /// Draws whether a completed level's reward is claimed with a video (seeded).
    engine::Random choices{1};
    bool claimThisLevel = false;

    std::optional<LevelOutcome> current;
    double startedAt = 0.0;
    float energyBefore = 0.0f;
    std::vector<LevelOutcome> outcomes;

    // Kill and death lines.
    std::set<int> seenDead;
    std::set<int> attributed;
    std::vector<int> lastScores;

    // ---------------------------------------------------------------------------------------------
    // Finger
    // ---------------------------------------------------------------------------------------------

    /// Puts a finger on the HUD's input area, where a player would: at its centre, when a touch there
    /// reaches it. Returns whether it pressed.
    bool Press()
    {
        using TavrinSDKSlim::HUDManager;
        if (HUDManager::IsInstanceNull()) return false;
        engine::GameObject* area = HUDManager::Instance().InputArea();
        const auto* rect = area ? area->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect || !area->ActiveInHierarchy()) return false;
        const glm::vec2 at = rect->ScreenRect().Center();
        if (!IsUnder(events->Raycast(at), *area)) return false;
        engine::PointerInput::PostDown(at);
        finger = at;
        pressed = true;
        return true;
    }

    void Release()
    {
        if (!pressed) return;
        pressed = false;
        engine::PointerInput::PostUp(finger);
        nextPressAt = GameTime() + settings.pressAgainDelay;
    }

    /// Drags the finger to the joystick's rim in direction `i_Direction` (unit, joystick axes).
    void Steer(const glm::vec2& i_Direction)
    {
        const InputManager& input = InputManager::Instance();
        const float radius = GameConfig::Get().Input.Joystick.Radius;
        const glm::vec2 at = input.JoystickPosition() + i_Direction * radius;
        if (at == finger) return;
        finger = at;
        engine::PointerInput::PostMove(at);
    }

    // ---------------------------------------------------------------------------------------------
    // Playing
    // ---------------------------------------------------------------------------------------------

    void Drive(Level& i_Level)
    {
        Player* player = i_Level.Player();
        if (!player || player->IsDead)
        {
            Release();
            return;
        }
        if (!pressed)
        {
            // The joystick's base is placed when the press arrives, at the start of the next frame;
            // steering starts from there.
            if (GameTime() + 1e-9 >= nextPressAt) Press();
            return;
        }

        const glm::vec3 me = CentreOf(*player);
        const float coef = EnergyManager::Instance().EnergyCoef();

        std::vector<glm::vec3> bots;
        float botDistance = std::numeric_limits<float>::max();
        for (const engine::Ref<Bot>& ref : i_Level.Bots())
        {
            const Bot* bot = ref.Get();
            if (!bot || bot->IsDead) continue;
            bots.push_back(CentreOf(*bot));
            botDistance = std::min(botDistance, glm::distance(PlaneOf(me), PlaneOf(bots.back())));
        }
        const bool charged = coef >= settings.chargedCoef;
        if (charged && botDistance <= settings.reachShare * WaveReach(*player, coef))
        {
            Release();
            return;
        }

        std::optional<glm::vec3> target;
        if (!charged) target = Nearest(me, CollectableEnergy());
        if (!target) target = Nearest(me, bots);
        if (!target) return;
        const glm::vec2 offset = PlaneOf(*target) - PlaneOf(me);
        if (glm::dot(offset, offset) < 1e-8f) return;
        Steer(AroundObstacles(PlaneOf(me), glm::normalize(offset)));
    }

    /// `i_Heading`, unless the body has made no headway for StuckSeconds: then, for DetourSeconds, at a
    /// right angle to it (to slide along whatever is in the way), turning the other way every second
    /// time that does not help.
    glm::vec2 AroundObstacles(const glm::vec2& i_At, const glm::vec2& i_Heading)
    {
        const double now = GameTime();
        if (!progressFrom || glm::distance(i_At, *progressFrom) > k_Headway)
        {
            progressFrom = i_At;
            progressSince = now;
        }
        else if (now - progressSince > k_StuckSeconds && now >= detourUntil)
        {
            detourUntil = now + k_DetourSeconds;
            if (++detours % 2 == 0) detourSign = -detourSign;
            progressSince = now;
        }
        if (now >= detourUntil) return i_Heading;
        return detourSign * glm::vec2(-i_Heading.y, i_Heading.x);
    }

    /// The nearest point of `i_Points` that can be reached in a straight line, else the nearest.
    static std::optional<glm::vec3> Nearest(const glm::vec3& i_From, const std::vector<glm::vec3>& i_Points)
    {
        std::optional<glm::vec3> best, bestClear;
        float bestDistance = std::numeric_limits<float>::max(), bestClearDistance = bestDistance;
        for (const glm::vec3& point : i_Points)
        {
            const float d = glm::distance(PlaneOf(i_From), PlaneOf(point));
            if (d < bestDistance)
            {
                bestDistance = d;
                best = point;
            }
            if (d < bestClearDistance && IsClear(i_From, point))
            {
                bestClearDistance = d;
                bestClear = point;
            }
        }
        return bestClear ? bestClear : best;
    }

    /// Whether the straight run between two points of the play plane is free of walls and obstacles.
    /// Body parts do not count (characters are pushed aside), nor do triggers.
    static bool IsClear(const glm::vec3& i_From, const glm::vec3& i_To)
    {
        engine::PhysicsWorld* world = engine::PhysicsWorld::ForScene(engine::CurrentScene());
        if (!world) return true;
        glm::vec3 from{0.0f, i_From.y, i_From.z};
        const glm::vec3 to{0.0f, i_To.y, i_To.z};
        for (int hop = 0; hop < 8; ++hop)
        {
            const glm::vec3 run = to - from;
            const float length = glm::length(run);
            if (length < 1e-4f) return true;
            engine::RaycastHit hit;
            if (!world->Raycast(from, run / length, length, hit)) return true;
            if (!hit.collider || !hit.collider->GetGameObject().CompareTag(TagName(eTags::BodyPart))) return false;
            from = hit.point + run / length * 0.05f;
        }
        return true;
    }

    /// The positions of the energy items that can still be collected.
    static std::vector<glm::vec3> CollectableEnergy()
    {
        std::vector<glm::vec3> points;
        if (TavrinSDKSlim::PoolManager::IsInstanceNull()) return points;
        const auto* items = TavrinSDKSlim::PoolManager::Instance().ActiveObjects.Find(TavrinSDKSlim::ePoolType::Energy);
        if (!items) return points;
        for (const engine::Ref<engine::GameObject>& ref : *items)
        {
            const engine::GameObject* object = ref.Get();
            if (!object || !object->ActiveInHierarchy()) continue;
            const EnergyItem* item = object->GetComponent<EnergyItem>();
            if (item && !item->IsCollected()) points.push_back(object->GetTransform().Position());
        }
        return points;
    }

    // ---------------------------------------------------------------------------------------------
    // Level cycle
    // ---------------------------------------------------------------------------------------------

    /// Taps the first button of `i_Taps` that a touch at its centre would hit (so it is shown, not
    /// covered, not fading in behind a blocker), once it has been so for tapDelay seconds. Whether a
    /// screen counts as opened is not asked: the welcome screen a reset shows again does not count.
    /// Returns whether it tapped.
    template <std::size_t N> bool TapScreen(const ScreenButton (&i_Taps)[N])
    {
        const double now = RealTime();
        for (const ScreenButton& tap : i_Taps)
        {
            engine::GameObject* button = FindButton(tap);
            const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect || !button->ActiveInHierarchy()) continue;
            if (tap.onlyWhenInteractable)
            {
                const engine::Button* control = button->GetComponent<engine::Button>();
                if (!control || !control->IsInteractable()) continue;
            }
            const glm::vec2 at = rect->ScreenRect().Center();
            if (!IsUnder(events->Raycast(at), *button)) continue;
            if (screenSeen != tap.screen || !screenSince)
            {
                screenSeen = tap.screen;
                screenSince = now;
            }
            if (now + 1e-9 < *screenSince + settings.tapDelay) return false;
            if (lastTapAt && now + 1e-9 < *lastTapAt + settings.tapRetry) return false;
            lastTapAt = now;
            // A video takes longer than a retry: the screen waits for it.
            if (tap.onlyWhenInteractable) lastTapAt = now + k_VideoWaitSeconds;
            engine::PointerInput::PostTap(at);
            return true;
        }
        return false;
    }

    /// A dummy ad screen is up (development builds): the person closes it, taking the reward. True
    /// while one is up, so nothing else is tapped meanwhile.
    bool TapDummyAdScreen()
    {
        const auto* dummy = engine::CurrentScene().FindObjectOfType<TavrinSDKSlim::AdsScreensDummy>();
        if (!dummy) return false;
        for (const char* name : {"Dummy RV Close Button", "Dummy Interstitial Close Button"})
        {
            engine::GameObject* button = TavrinSDKSlim::ExtensionMethods::FindDeepChild(dummy->GetGameObject(), name);
            const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect || !button->ActiveInHierarchy()) continue;
            const double now = RealTime();
            if (!adScreenSince) adScreenSince = now;
            if (now + 1e-9 >= *adScreenSince + settings.tapDelay)
            {
                engine::PointerInput::PostTap(rect->ScreenRect().Center());
                adScreenSince.reset();
            }
            return true;
        }
        adScreenSince.reset();
        return false;
    }

    void ClearScreenWait()
    {
        screenSince.reset();
        screenSeen = {};
        lastTapAt.reset();
    }

    void OnLevelLoaded()
    {
        if (phase == ePhase::Done) return;
        phase = ePhase::Welcome;
        ClearScreenWait();
        seenDead.clear();
        attributed.clear();
        lastScores.clear();
    }

    void OnLevelStarted()
    {
        if (phase == ePhase::Done) return;
        phase = ePhase::Playing;
        ClearScreenWait();
        current = LevelOutcome{};
        current->level = TavrinSDKSlim::StorageManager::Instance().CurrentLevel();
        startedAt = GameTime();
        nextPressAt = startedAt;
        progressFrom.reset();
        detourUntil = 0.0;
    }

    void OnRevive()
    {
        if (phase != ePhase::Playing || !current) return;
        Release();
        phase = ePhase::Revive;
        ClearScreenWait();
    }

    void OnContinue()
    {
        if (phase != ePhase::Revive) return;
        phase = ePhase::Playing;
        ClearScreenWait();
        nextPressAt = GameTime();
    }

    void OnLevelEnded(bool i_Won)
    {
        if ((phase != ePhase::Playing && phase != ePhase::Revive) || !current) return;
        claimThisLevel = i_Won && choices.Value() < settings.claimShare;
        Release();
        current->won = i_Won;
        current->seconds = GameTime() - startedAt;
        phase = ePhase::Ending;
    }

    /// Closes the ended level's outcome. The kills are read once the frame is over: the point for the
    /// last bot's death is given after the death has completed the level.
    void FinishLevel()
    {
        current->kills = PlayerKills();
        outcomes.push_back(*current);
        current.reset();
        phase = static_cast<int>(outcomes.size()) >= settings.levels ? ePhase::Done : ePhase::Ended;
        ClearScreenWait();
    }

    static int PlayerKills()
    {
        if (PlayerManager::IsInstanceNull()) return 0;
        const ::PlayerData* mine = PlayerManager::Instance().MyPlayerData();
        return mine ? mine->Score : 0;
    }

    // ---------------------------------------------------------------------------------------------
    // Kill and death lines
    // ---------------------------------------------------------------------------------------------

    /// The characters of the current level, player first, by id.
    static std::vector<const Character*> Characters()
    {
        std::vector<const Character*> all;
        const Level* level = CurrentLevel();
        if (!level) return all;
        if (const Player* player = level->Player()) all.push_back(player);
        for (const engine::Ref<Bot>& bot : level->Bots())
            if (bot) all.push_back(bot.Get());
        return all;
    }

    void OnDead()
    {
        for (const Character* character : Characters())
            if (character->IsDead && seenDead.insert(character->Id).second && settings.printEvents)
                PrintEventLine("Death", {{"id", character->Id}});
    }

    void OnScoreAdd()
    {
        const std::vector<::PlayerData>& roster = PlayerManager::Instance().PlayerData;
        lastScores.resize(roster.size(), 0);
        for (std::size_t id = 0; id < roster.size(); ++id)
        {
            const int score = roster[id].Score;
            for (int point = lastScores[id]; point < score; ++point)
            {
                // The victim is the character whose health went to 0 and that has not been given to a
                // killer yet: kick deaths raise the death first, the player's melee death scores first,
                // and either way the health is already down.
                int victim = -1;
                for (const Character* character : Characters())
                    if (character->Health <= 0.0f && !attributed.count(character->Id))
                    {
                        victim = character->Id;
                        break;
                    }
                if (victim >= 0) attributed.insert(victim);
                if (settings.printEvents)
                    PrintEventLine("Kill", {{"killer", roster[id].Id}, {"victim", victim}});
            }
            lastScores[id] = score;
        }
    }
};

// =================================================================================================
// [Autoplay]
// =================================================================================================

std::string FormatOutcome(const LevelOutcome& i_Outcome)
{
    char line[160];
    std::snprintf(line, sizeof line, "level %d %s time=%.1f kills=%d energy=%.1f", i_Outcome.level,
                  i_Outcome.won ? "won" : "lost", i_Outcome.seconds, i_Outcome.kills,
                  static_cast<double>(i_Outcome.energy));
    return line;
}

Autoplay::Autoplay(const AutoplaySettings& i_Settings) : m_State(std::make_unique<State>())
{
    m_State->settings = i_Settings;
    m_State->choices.Seed(i_Settings.seed ^ 0x5eedc1a1u);
    if (m_State->settings.levels <= 0) m_State->phase = State::ePhase::Done;
}

Autoplay::~Autoplay() { Detach(); }

void Autoplay::Attach()
{
    State& s = *m_State;
    if (s.attached) return;
    s.attached = true;
    s.events = std::make_unique<engine::EventSystem>();
    GameEvents::OnLevelLoaded.Add(this, [&s] { s.OnLevelLoaded(); });
    GameEvents::OnLevelStarted.Add(this, [&s] { s.OnLevelStarted(); });
    GameEvents::OnLevelCompleted.Add(this, [&s] { s.OnLevelEnded(true); });
    GameEvents::OnLevelFailed.Add(this, [&s] { s.OnRevive(); });
    GameEvents::OnLevelContinue.Add(this, [&s] { s.OnContinue(); });
    GameEvents::OnLevelFailedNoContinue.Add(this, [&s] { s.OnLevelEnded(false); });
    Character::OnDead.Add(this, [&s] { s.OnDead(); });
    PlayerManager::OnScoreAdd.Add(this, [&s] { s.OnScoreAdd(); });
}

void Autoplay::Detach()
{
    State& s = *m_State;
    if (!s.attached) return;
    s.attached = false;
    // The finger lifts now, while the scene that took the press is still there.
    s.Release();
    engine::PointerInput::Drain();
    for (const auto& named : GameEvents::All()) named.event->Remove(this);
    Character::OnDead.Remove(this);
    PlayerManager::OnScoreAdd.Remove(this);
    s.events.reset();
}

void Autoplay::BeforeFrame()
{
    State& s = *m_State;
    using ePhase = State::ePhase;
    if (s.TapDummyAdScreen())
    {
        s.energyBefore = StoreEnergy();
        return;
    }
    switch (s.phase)
    {
    case ePhase::WaitingForLevel:
    case ePhase::Ending:
    case ePhase::Done: break;
    case ePhase::Welcome: s.TapScreen(k_WelcomeTaps); break;
    case ePhase::Playing:
        if (GameTime() - s.startedAt > s.settings.maxLevelSeconds)
        {
            // Given up: the level counts as lost, and the game flow is reset as a failed level's
            // screen would; no screen offers that in the middle of a level.
            s.OnLevelEnded(false);
            s.FinishLevel();
            s.phase = s.phase == ePhase::Done ? ePhase::Done : ePhase::WaitingForLevel;
            if (s.phase != ePhase::Done) GameManager::Instance().ResetGame();
            break;
        }
        if (Level* level = CurrentLevel()) s.Drive(*level);
        break;
    case ePhase::Revive: s.TapScreen(k_ReviveTaps); break;
    case ePhase::Ended:
        if (s.claimThisLevel) s.TapScreen(k_ClaimTaps);
        else s.TapScreen(k_ContinueTaps);
        break;
    }
    s.energyBefore = StoreEnergy();
}

void Autoplay::AfterFrame()
{
    State& s = *m_State;
    // Within a frame the store only grows: the one spend, the release, happens before the frame.
    if (s.current) s.current->energy += std::max(0.0f, StoreEnergy() - s.energyBefore);
    if (s.phase == State::ePhase::Ending) s.FinishLevel();
}

bool Autoplay::Done() const { return m_State->phase == State::ePhase::Done; }

const std::vector<LevelOutcome>& Autoplay::Outcomes() const { return m_State->outcomes; }

} // namespace app
