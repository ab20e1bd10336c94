#include "core/InputManager.h"
#include "core/ScreenData.h"
#include "engine/platform/Pointer.h"
#include "support/ScopedScreen.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
using TavrinSDKSlim::InputManager;
using TavrinSDKSlim::ScreenData;

constexpr float k_Eps = 1e-5f;

// Vectors compared per component, with both values in the failure message.
::testing::AssertionResult Near(glm::vec2 i_Actual, glm::vec2 i_Expected, float i_Eps = k_Eps)
{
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
        float finalDpi;
    };
    const Case cases[] = {
        {1080, 1920, 420.0f, 420.0f},
        {800, 600, 0.0f, 320.0f}, // an unknown density falls back so inches stay finite
        {1, 1, 96.0f, 96.0f},
    };
    for (const Case& c : cases)
    {
        test::ScopedScreen screen(c.width, c.height, c.dpi);
        ScreenData data;
        data.CalculateData(false);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        EXPECT_FLOAT_EQ(data.FinalDPI, c.finalDpi);
        EXPECT_FLOAT_EQ(data.OriginalDPI(), c.dpi);
        EXPECT_FLOAT_EQ(data.Scaling, 1.0f);
        EXPECT_TRUE(Near(data.FinalRes(), {float(c.width), float(c.height)}));
        const float wIn = float(c.width) / c.finalDpi, hIn = float(c.height) / c.finalDpi;
        EXPECT_TRUE(Near(data.ScreenSizeInch(), {wIn, hIn}));
        EXPECT_TRUE(Near(data.ScreenSizeCm(), {wIn * 2.54f, hIn * 2.54f}));
        EXPECT_NEAR(data.ScreenDiagonalSizeInches(), std::hypot(wIn, hIn), k_Eps);
    }
}

TEST(ScreenData, RecomputesOnlyWhenThePixelSizeChanges)
{
    test::ScopedScreen screen(1000, 2000, 400.0f);
    ScreenData data;
    data.CalculateData(false);

    engine::Screen::SetDpi(200.0f);
    data.CalculateIfScreenChanges();
    EXPECT_FLOAT_EQ(data.FinalDPI, 400.0f) << "a density change alone keeps the old values";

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
    InputEventLog()
    {
        InputManager::OnInputDown.Add(this, [this](glm::vec2 p) { add("down", p); });
        InputManager::OnInputUp.Add(this, [this] { entries.push_back("up"); });
        InputManager::OnDrag.Add(this, [this](glm::vec2 d) { add("drag", d); });
        InputManager::OnDragDelta.Add(this, [this](glm::vec2 d) { add("delta", d); });
    }
    ~InputEventLog()
    {
        InputManager::OnInputDown.Remove(this);
        InputManager::OnInputUp.Remove(this);
        InputManager::OnDrag.Remove(this);
        InputManager::OnDragDelta.Remove(this);
    }
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;

  private:
    void add(const char* i_Name, glm::vec2 i_V)
    {
        entries.push_back(std::string(i_Name) + " " + std::to_string(int(i_V.x)) + "," +
                          std::to_string(int(i_V.y)));
    }
};

using Log = std::vector<std::string>;

class InputManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine::Pointer::Reset();
        input = &InputManager::Instance();
        t.Tick(0.0); // Start runs; the manager takes part in physics steps from here
    }
    void TearDown() override { engine::Pointer::Reset(); }

    void Press(glm::vec2 i_At)
    {
        engine::Pointer::Set({i_At, true});
        input->InputDown();
    }
    void Release()
    {
        engine::Pointer::SetDown(false);
        input->InputUp();
    }
    void MoveTo(glm::vec2 i_To) { engine::Pointer::SetPosition(i_To); }
    /// One frame holding exactly one physics step.
    void Step() { t.Tick(0.02); }

    // 420 dots per inch: 210 pixels are half an inch.
    test::ScopedScreen screen{1080, 1920, 420.0f};
    test::TestEngine t;
    InputEventLog log;
    InputManager* input = nullptr;
};

TEST_F(InputManagerTest, PressAndReleaseAreReportedWithThePointerPosition)
{
    Press({300, 400});
    EXPECT_TRUE(input->IsInputDown());
    Release();
    EXPECT_FALSE(input->IsInputDown());
    EXPECT_EQ(log.Take(), (Log{"down 300,400", "up"}));
}

TEST_F(InputManagerTest, DragsAreSampledOnlyInPhysicsSteps)
{
    Press({100, 100});
    MoveTo({310, 100});

    t.Tick(0.01); // a frame without a physics step
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.0f}));
    EXPECT_EQ(log.Take(), Log{"down 100,100"});

    t.Tick(0.01); // the accumulator now holds one step
    EXPECT_TRUE(Near(input->Drag(), {0.5f, 0.0f}));
    EXPECT_TRUE(Near(input->DeltaDrag(), {0.5f, 0.0f}));
    EXPECT_EQ(log.Take(), (Log{"drag 210,0", "delta 210,0"}));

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

    MoveTo({100, 520});
    Step();
    EXPECT_EQ(log.Take(), (Log{"drag 0,420", "delta 0,420"}));
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 1.0f}));

    Step(); // resting away from the press point: the drag stands, the delta is zero
    EXPECT_EQ(log.Take(), Log{"drag 0,420"});
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 1.0f}));
    EXPECT_TRUE(Near(input->DeltaDrag(), {0.0f, 0.0f}));

    MoveTo({100, 100});
    Step(); // back at the press point: only the delta moves
    EXPECT_EQ(log.Take(), Log{"delta 0,-420"});
}

TEST_F(InputManagerTest, ReleaseClearsDragsAndStopsSampling)
{
    Press({100, 100});
    MoveTo({520, 310});
    Step();
    EXPECT_TRUE(Near(input->Drag(), {1.0f, 0.5f}));

    Release();
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.0f}));
    EXPECT_TRUE(Near(input->DeltaDrag(), {0.0f, 0.0f}));
    log.Take();
    MoveTo({900, 900});
    Step();
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.0f}));
    EXPECT_TRUE(log.Take().empty());

    // A new press measures from its own position, not the old one.
    Press({900, 900});
    MoveTo({900, 1110});
    Step();
    EXPECT_TRUE(Near(input->Drag(), {0.0f, 0.5f}));
}

} // namespace
