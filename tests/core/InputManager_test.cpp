/*
 * Drives the input manager with a scripted pointer, screen and clock, then compares its drag
 * values, joystick state and event order with worked numbers. A press or release takes effect
 * inside the call itself, while a move is picked up by the next physics step, so the tests
 * alternate pointer changes with ticks. Configuration, pointer, screen and the manager's events
 * are global state that the fixtures install before the manager is first used and clear
 * afterwards. Drag events carry pixels, whereas the drag properties are in inches scaled by
 * sensitivity, and the joystick works in pixels with a direction of length at most one.
 */
#include "flow/GameBootstrap.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "flow/GameManager.h"
#include "core/InputManager.h"
#include "core/ScreenData.h"
#include "engine/input/Pointer.h"
#include "support/ScopedScreen.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using TavrinSDKSlim::InputManager;
using TavrinSDKSlim::ScreenData;
using TavrinSDKSlim::GameManagerV1::GameEvents;

// Absolute tolerance for values of order one, such as inches and joystick directions. Joystick
// positions in pixels use the wider k_PixelEps further down.
constexpr float k_Eps = 1e-5f;

// Vectors compared per component, with both values in the failure message.
::testing::AssertionResult Near(glm::vec2 i_Actual, glm::vec2 i_Expected, float i_Eps = k_Eps)
{
    // A NaN in either component makes its comparison false, so it ends in the failure branch
    // instead of passing.
    if (std::abs(i_Actual.x - i_Expected.x) <= i_Eps && std::abs(i_Actual.y - i_Expected.y) <= i_Eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << i_Actual.x << ", " << i_Actual.y << ") is not ("
                                         << i_Expected.x << ", " << i_Expected.y << ")";
}

// -- ScreenData ---------------------------------------------------------------------------------------

TEST(ScreenData, DerivesInchesAndCentimetresFromTheReportedDensity)
{
    struct Case
    {
        int width, height;
        float dpi;
        // The density that the inch sizes are divided by: the reported one, or 320 when 0 is
        // reported.
        float finalDpi;
    };
    const Case cases[] = {
        {1080, 1920, 420.0f, 420.0f},
        {800, 600, 0.0f, 320.0f}, // an unknown density falls back so inches stay finite
        {1, 1, 96.0f, 96.0f},
    };
    for (const Case& c : cases)
    {
        // The screen has to be set before CalculateData, which derives every value checked below
        // from it.
        test::ScopedScreen screen(c.width, c.height, c.dpi);
        ScreenData data;
        data.CalculateData(false);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        EXPECT_FLOAT_EQ(data.FinalDPI, c.finalDpi);
        // The reported density is kept as it came, so the second case still gives 0 here while
        // FinalDPI is 320.
        EXPECT_FLOAT_EQ(data.OriginalDPI(), c.dpi);
        EXPECT_FLOAT_EQ(data.Scaling, 1.0f);
        EXPECT_TRUE(Near(data.FinalRes(), {float(c.width), float(c.height)}));
        // For 800x600 with an unknown density this is 800 / 320 = 2.5 by 600 / 320 = 1.875 inches,
        // which makes 6.35 by 4.7625 cm and a diagonal of 3.125 inches.
        const float wIn = float(c.width) / c.finalDpi, hIn = float(c.height) / c.finalDpi;
        EXPECT_TRUE(Near(data.ScreenSizeInch(), {wIn, hIn}));
        EXPECT_TRUE(Near(data.ScreenSizeCm(), {wIn * 2.54f, hIn * 2.54f}));
        EXPECT_NEAR(data.ScreenDiagonalSizeInches(), std::hypot(wIn, hIn), k_Eps);
    }
}

// The pixel size acts as the change check, and a recalculation then reads the density again. A new
// density alone therefore stays unnoticed until the resolution also changes.
TEST(ScreenData, RecomputesOnlyWhenThePixelSizeChanges)
{
    test::ScopedScreen screen(1000, 2000, 400.0f);
    ScreenData data;
    data.CalculateData(false);

    engine::Screen::SetDpi(200.0f);
    data.CalculateIfScreenChanges();
    EXPECT_FLOAT_EQ(data.FinalDPI, 400.0f) << "a density change alone keeps the old values";

    // The width differs now, so the 200 set earlier is finally used: 500 / 200 = 2.5 and 2000 /
    // 200 = 10 inches.
    engine::Screen::SetResolution(500, 2000);
    data.CalculateIfScreenChanges();
    EXPECT_FLOAT_EQ(data.FinalDPI, 200.0f);
    EXPECT_TRUE(Near(data.ScreenSizeInch(), {2.5f, 10.0f}));
}

// -- InputManager -------------------------------------------------------------------------------------

// Records the manager's static events in raise order, as text.
class InputEventLog
{
  public:
    // The events are static, so a subscription does not end with this object by itself. Its
    // address is the key under which each handler is added and later removed.
    InputEventLog()
    {
        InputManager::OnInputDown.Add(this, [this](glm::vec2 p) { add("down", p); });
        InputManager::OnInputUp.Add(this, [this] { entries.push_back("up"); });
        InputManager::OnDrag.Add(this, [this](glm::vec2 d) { add("drag", d); });
        InputManager::OnDragDelta.Add(this, [this](glm::vec2 d) { add("delta", d); });
    }
    // Each handler captures this object, so a subscription left behind would call into a destroyed
    // log when a later test raises the event.
    ~InputEventLog()
    {
        InputManager::OnInputDown.Remove(this);
        InputManager::OnInputUp.Remove(this);
        InputManager::OnDrag.Remove(this);
        InputManager::OnDragDelta.Remove(this);
    }
    // Hands over the entries and leaves the log empty, so each check covers just what was raised
    // since the one before.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;

  private:
    // Components are cut to whole numbers towards zero, which keeps the expected text short. Tests
    // that compare entries should use whole-pixel positions, because 209.9 would be logged as 209.
    void add(const char* i_Name, glm::vec2 i_V)
    {
        entries.push_back(std::string(i_Name) + " " + std::to_string(int(i_V.x)) + "," +
                          std::to_string(int(i_V.y)));
    }
};

using Log = std::vector<std::string>;

// Members are built in declaration order: the screen exists before the engine and the manager, and
// the log subscribes before SetUp touches the manager. Destruction runs the other way, so the log
// unsubscribes before the engine goes.
class InputManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The configuration and a neutral pointer come first, so the manager starts from known
        // state when it is obtained below.
        GameConfig::SetInstance(m_Config);
        engine::Pointer::Reset();
        input = &InputManager::Instance();
        t.Tick(0.0); // Start runs; the manager takes part in physics steps from here
    }
    void TearDown() override
    {
        // Pointer and configuration outlive the fixture; left set, they would leak into the next
        // test.
        engine::Pointer::Reset();
        GameConfig::SetInstance(nullptr);
    }
    /// The installed configuration's input record (joystick off, radius 120, sensitivity 1).
    InputVariablesEditor& Input() { return m_Config->Input; }

    void Press(glm::vec2 i_At)
    {
        // InputDown takes no position and reads the pointer, so the pointer must be at the press
        // point before the call.
        engine::Pointer::Set({i_At, true});
        input->InputDown();
    }
    void Release()
    {
        // The position is left alone, so the pointer stays where the last move put it.
        engine::Pointer::SetDown(false);
        input->InputUp();
    }
    // Moves the pointer without telling the manager, which sees the new position at its next
    // physics step.
    void MoveTo(glm::vec2 i_To) { engine::Pointer::SetPosition(i_To); }
    /// One frame holding exactly one physics step.
    void Step() { t.Tick(0.02); }
    /// Leaves the joystick deflected: press at `i_From`, move to `i_To` for one step, release.
    void Deflect(glm::vec2 i_From, glm::vec2 i_To)
    {
        // No step runs between the press and the move, so the whole distance arrives as one
        // sample.
        Press(i_From);
        MoveTo(i_To);
        Step();
        Release();
    }

    // 420 dots per inch: 210 pixels are half an inch.
    test::ScopedScreen screen{1080, 1920, 420.0f};
    test::TestEngine t;
    InputEventLog log;
    // Borrowed from the manager's own accessor in SetUp; the fixture does not delete it.
    InputManager* input = nullptr;

  private:
    // The same object is installed as the global configuration, so edits made through Input()
    // reach the manager without installing it again.
    std::shared_ptr<GameConfig> m_Config = std::make_shared<GameConfig>();
};

TEST_F(InputManagerTest, PressAndReleaseAreReportedWithThePointerPosition)
{
    // There is no tick in this test: both events have to be raised inside InputDown and InputUp.
    Press({300, 400});
    EXPECT_TRUE(input->IsInputDown());
    Release();
    EXPECT_FALSE(input->IsInputDown());
    EXPECT_EQ(log.Take(), (Log{"down 300,400", "up"}));
}

TEST_F(InputManagerTest, DragsAreSampledOnlyInPhysicsSteps)
{
    Press({100, 100});
    // 210 pixels to the right, which is 210 / 420 = 0.5 inch.
    MoveTo({310, 100});

    t.Tick(0.01); // a frame without a physics step
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.0f}));
    EXPECT_EQ(log.Take(), Log{"down 100,100"});

    t.Tick(0.01); // the accumulator now holds one step
    EXPECT_TRUE(Near(input->Drag(), {0.5f, 0.0f}));
    EXPECT_TRUE(Near(input->DeltaDrag(), {0.5f, 0.0f}));
    // The events report the same movement in pixels that the properties above report in inches,
    // the total drag before the delta.
    EXPECT_EQ(log.Take(), (Log{"drag 210,0", "delta 210,0"}));

    // A time scale of zero adds nothing to the physics accumulator, so the further move to 520 is
    // not sampled however many frames pass.
    t.engine.GetClock().SetTimeScale(0.0f);
    MoveTo({520, 100});
    t.TickFrames(5);
    EXPECT_TRUE(Near(input->Drag(), {0.5f, 0.0f})) << "no physics steps while time stands still";
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(InputManagerTest, DragEventsAreRaisedOnlyWhenNonZero)
{
    Press({100, 100});
    Step(); // the finger has not moved: neither drag is raised
    EXPECT_EQ(log.Take(), Log{"down 100,100"});

    // 420 pixels at 420 dots per inch, so one inch exactly.
    MoveTo({100, 520});
    Step();
    EXPECT_EQ(log.Take(), (Log{"drag 0,420", "delta 0,420"}));
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 1.0f}));

    Step(); // resting away from the press point: the drag stands, the delta is zero
    EXPECT_EQ(log.Take(), Log{"drag 0,420"});
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 1.0f}));
    EXPECT_TRUE(Near(input->DeltaDrag(), {0.0f, 0.0f}));

    // The total is measured from the press point and is zero again, while the delta is measured
    // from the last sample: 100 - 520 = -420.
    MoveTo({100, 100});
    Step(); // back at the press point: only the delta moves
    EXPECT_EQ(log.Take(), Log{"delta 0,-420"});
}

TEST_F(InputManagerTest, ReleaseClearsDragsAndStopsSampling)
{
    Press({100, 100});
    // The offset is (420, 210) pixels, or (1, 0.5) inches.
    MoveTo({520, 310});
    Step();
    EXPECT_TRUE(Near(input->Drag(), {1.0f, 0.5f}));

    Release();
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.0f}));
    EXPECT_TRUE(Near(input->DeltaDrag(), {0.0f, 0.0f}));
    // Discards the press, drag and release entries so that the emptiness check below speaks for
    // the time after the release alone.
    log.Take();
    MoveTo({900, 900});
    Step();
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.0f}));
    EXPECT_TRUE(log.Take().empty());

    // A new press measures from its own position, not the old one.
    Press({900, 900});
    // 1110 - 900 = 210 pixels, half an inch; measured from the old press at (100, 100) it would be
    // far more.
    MoveTo({900, 1110});
    Step();
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.5f}));
}

// -- joystick and configuration ----------------------------------------------------------------------

// Joystick cases turn the joystick on with radius 120 and set the rest per case.
class JoystickTest : public InputManagerTest
{
  protected:
    void SetUp() override
    {
        InputManagerTest::SetUp();
        // The switch is read from the shared configuration, so turning it on after the manager
        // exists still takes effect.
        Input().IsUseJoystick = true;
    }
};

// Pixel expectations allow for float rounding at positions of several hundred pixels.
constexpr float k_PixelEps = 1e-3f;

// A static base stays at the press point and the handle stops at the rim. A dragged base follows
// instead, keeping the finger exactly one radius away. Both give the same direction and handle and
// differ in the base.
TEST_F(JoystickTest, FingerPastTheRimIsClampedOrDragsTheBase)
{
    struct Case
    {
        const char* name;
        bool isStatic;
        float radius;
        glm::vec2 to;
        // Expected after one step. The base is a screen position, the handle is an offset from
        // that base, and the direction is the handle divided by the radius.
        glm::vec2 direction, base, handle;
    };
    const glm::vec2 press{500, 500};
    // The diagonal offset is (300, 400), 500 pixels long, so its unit direction is (0.6, 0.8) and
    // the handle is 120 times that, (72, 96). A dragged base then sits at (800 - 72, 900 - 96) =
    // (728, 804). With radius 0 the expected numbers amount to a radius of 0.001, which keeps the
    // direction finite.
    const Case cases[] = {
        {"static, inside the rim", true, 120, {560, 500}, {0.5f, 0}, {500, 500}, {60, 0}},
        {"dragged, inside the rim", false, 120, {500, 440}, {0, -0.5f}, {500, 500}, {0, -60}},
        {"static, past the rim", true, 120, {800, 500}, {1, 0}, {500, 500}, {120, 0}},
        {"dragged, past the rim", false, 120, {800, 500}, {1, 0}, {680, 500}, {120, 0}},
        {"static, diagonal", true, 120, {800, 900}, {0.6f, 0.8f}, {500, 500}, {72, 96}},
        {"dragged, diagonal", false, 120, {800, 900}, {0.6f, 0.8f}, {728, 804}, {72, 96}},
        {"dragged, radius 0", false, 0, {800, 500}, {1, 0}, {799.999f, 500}, {0.001f, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input().Joystick.IsStatic = c.isStatic;
        Input().Joystick.Radius = c.radius;
        GameEvents::OnLevelStarted.Raise(); // each case starts from a centred joystick
        Press(press);
        EXPECT_TRUE(Near(input->JoystickPosition(), press)) << "a fresh joystick is placed under the finger";
        EXPECT_TRUE(Near(input->JoystickDirection(), {0, 0}));
        MoveTo(c.to);
        Step();
        EXPECT_TRUE(Near(input->JoystickDirection(), c.direction));
        EXPECT_TRUE(Near(input->JoystickPosition(), c.base, k_PixelEps));
        EXPECT_TRUE(Near(input->JoystickHandlePosition(), c.handle, k_PixelEps));
        Release();
    }
}

// The base is placed behind the finger, against the previous direction, so that the stick already
// points that way before the finger moves.
TEST_F(JoystickTest, ANewPressPlacesTheBaseFromThePreviousDirection)
{
    struct Case
    {
        const char* name;
        bool isResetDirection;
        // At most 120 pixels from the press, so the finger does not pass the rim and the base
        // stays put during the deflection.
        glm::vec2 deflectTo; // from (500, 500) with radius 120; (500, 500) leaves no direction
        glm::vec2 base, direction, handle;
    };
    const glm::vec2 press{200, 300};
    // When the direction is kept, the offset is direction times radius: 0.5 * 120 = 60, giving a
    // base at 200 - 60 = 140. When it is reset, the offset shrinks to 0.05 pixels, so a previous
    // (0, -1) puts the base at 300 + 0.05 and leaves a direction of about -0.0004.
    const Case cases[] = {
        // Keeps the heading with a 0.05-pixel offset, a tiny fraction of full deflection.
        {"reset, previous (0, -1)", true, {500, 380}, {200, 300.05f}, {0, -0.05f / 120}, {0, -0.05f}},
        {"reset, no previous direction", true, {500, 500}, {200, 300}, {0, 0}, {0, 0}},
        // The finger starts where the previous deflection left it: full strength at once.
        {"keep, previous (0.5, 0)", false, {560, 500}, {140, 300}, {0.5f, 0}, {60, 0}},
        {"keep, no previous direction", false, {500, 500}, {200, 300}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input().Joystick.IsResetDirection = c.isResetDirection;
        GameEvents::OnLevelStarted.Raise();
        Deflect({500, 500}, c.deflectTo);
        Press(press);
        EXPECT_TRUE(Near(input->JoystickPosition(), c.base, k_PixelEps));
        // The reset direction is itself only about 0.0004 long, hence a tolerance tighter than the
        // default.
        EXPECT_TRUE(Near(input->JoystickDirection(), c.direction, 1e-6f));
        EXPECT_TRUE(Near(input->JoystickHandlePosition(), c.handle, k_PixelEps));
        Step(); // the finger rests: the direction it started with holds
        EXPECT_TRUE(Near(input->JoystickDirection(), c.direction, 1e-6f));
        Release();
    }
}

// The state left after a release is what the next press builds on, so it has to survive the
// release; a level start is what returns it to zero.
TEST_F(JoystickTest, ReleaseKeepsTheJoystickAndALevelStartClearsIt)
{
    Input().Joystick.IsStatic = true;
    Press({500, 500});
    // 300 pixels is past the rim, so the handle stops at 120 and the direction has length one.
    MoveTo({500, 800});
    Step();
    Release();
    EXPECT_TRUE(Near(input->JoystickDirection(), {0, 1}));
    EXPECT_TRUE(Near(input->JoystickDirectionNormalized(), {0, 1}));
    EXPECT_TRUE(Near(input->JoystickPosition(), {500, 500}));
    EXPECT_TRUE(Near(input->JoystickHandlePosition(), {0, 120}));

    GameEvents::OnLevelStarted.Raise();
    EXPECT_TRUE(Near(input->JoystickDirection(), {0, 0}));
    EXPECT_TRUE(Near(input->JoystickDirectionNormalized(), {0, 0}));
    EXPECT_TRUE(Near(input->JoystickPosition(), {0, 0}));
    EXPECT_TRUE(Near(input->JoystickHandlePosition(), {0, 0}));

    // A disabled manager no longer listens.
    Deflect({500, 500}, {500, 800});
    // The joystick is deflected again first, so a direction that survives the event shows that it
    // was ignored.
    input->SetEnabled(false);
    GameEvents::OnLevelStarted.Raise();
    EXPECT_TRUE(Near(input->JoystickDirection(), {0, 1}));
}

TEST_F(JoystickTest, WithoutTheJoystickPressesAndDragsStillWork)
{
    // Drags do not depend on the joystick: events and inches come out as usual while the joystick
    // values stay at their zero start.
    Input().IsUseJoystick = false;
    Press({500, 500});
    MoveTo({800, 710});
    Step();
    EXPECT_EQ(log.Take(), (Log{"down 500,500", "drag 300,210", "delta 300,210"}));
    EXPECT_TRUE(Near(input->Drag(), {300.0f / 420, 0.5f}));
    Release();
    EXPECT_EQ(log.Take(), Log{"up"});
    EXPECT_TRUE(Near(input->JoystickDirection(), {0, 0}));
    EXPECT_TRUE(Near(input->JoystickPosition(), {0, 0}));
    EXPECT_TRUE(Near(input->JoystickHandlePosition(), {0, 0}));
}

// Each case needs its own density before the manager wakes, so this test builds screen,
// configuration and engine per case instead of using the fixture.
TEST(InputDrag, IsReportedInInchesTimesTheSensitivity)
{
    struct Case
    {
        float dpi;
        glm::vec2 sensitivity;
        // Each axis is scaled separately: with sensitivity (2, 0.5), 0.5 inch becomes 1.0 and -1.0
        // inch becomes -0.5.
        glm::vec2 drag; // for a move of (210, -420) pixels
    };
    const Case cases[] = {
        {420, {1, 1}, {0.5f, -1.0f}},
        {420, {2, 0.5f}, {1.0f, -0.5f}},
        {0, {1, 1}, {210.0f / 320, -420.0f / 320}}, // unknown density: 320 dots per inch
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "dpi " << c.dpi << ", sensitivity " << c.sensitivity.x << "," << c.sensitivity.y);
        test::ScopedScreen screen(1080, 1920, c.dpi);
        auto config = std::make_shared<GameConfig>();
        config->Input.DragSensitivity = c.sensitivity;
        GameConfig::SetInstance(config);
        test::TestEngine t;
        engine::Pointer::Set({{400, 900}, true});
        InputManager& input = InputManager::Instance(); // screen metrics are read as it wakes
        t.Tick(0.0);
        input.InputDown();
        engine::Pointer::SetPosition({610, 480});
        t.Tick(0.02);
        EXPECT_TRUE(Near(input.Drag(), c.drag));
        // A single step has sampled since the press, so the delta equals the whole drag.
        EXPECT_TRUE(Near(input.DeltaDrag(), c.drag));
        GameConfig::SetInstance(nullptr);
        engine::Pointer::Reset();
    }
}

TEST(InputInGameScene, StartingALevelCentresTheJoystick)
{
    // The game's own scene and the shipped configuration (which uses the joystick).
    test::TestEngine t;
    TavrinSDKSlim::BuildGameScene(t.engine);
    t.Tick();
    ASSERT_FALSE(InputManager::IsInstanceNull()) << "the scene carries the input manager";
    InputManager& input = InputManager::Instance();
    engine::Pointer::Set({{500, 500}, true});
    input.InputDown();
    engine::Pointer::SetPosition({500, 800});
    t.Tick(0.02);
    input.InputUp();
    // Makes sure the stick was really deflected, since the zeros below would prove nothing
    // otherwise. The bound is loose so that it does not depend on the exact configured joystick
    // values.
    ASSERT_GT(glm::length(input.JoystickDirection()), 0.5f);

    // No tick follows, so the joystick has to be centred within this call.
    GameManager::Instance().StartGame();
    EXPECT_TRUE(Near(input.JoystickDirection(), {0, 0}));
    EXPECT_TRUE(Near(input.JoystickPosition(), {0, 0}));
    engine::Pointer::Reset();
}

TEST(InputConfig, MissingConfigurationIsASetUpError)
{
    // The test binary would otherwise load the shipped configuration; put its loader back however
    // the test ends.
    struct RestoreLoader
    {
        // Declared before the engine and therefore destroyed after it. The destructor also runs
        // when an exception of another type leaves the test.
        ~RestoreLoader() { InstallGameConfigLoader(); }
    } restore;
    GameConfig::SetInstance(nullptr);
    GameConfig::SetLoader(nullptr);
    test::TestEngine t;
    // Outside the try block: obtaining the manager must work without a configuration, and the
    // press is what reports the error.
    InputManager& input = InputManager::Instance();
    try
    {
        input.InputDown();
        ADD_FAILURE() << "a press without a configuration must fail";
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        EXPECT_EQ(e.Field(), "Input");
    }
}

} // namespace
