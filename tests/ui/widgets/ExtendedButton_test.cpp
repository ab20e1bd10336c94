// Extended buttons: the set-up/reset cycle, the interactivity callback and the disabled look, press
// feedback through the event system, and the fading variant's timing.

#include "core/HapticManager.h"
#include "flow/Managers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/widgets/ExtendedButtonModuleBehaviour.h"
#include "ui/widgets/ExtendedButton_FadeAnim.h"

#include "support/GameUiScene.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using TavrinSDKSlim::eButtonInteractivityChangeReason;
using TavrinSDKSlim::eExtendedButtonModuleType;
using TavrinSDKSlim::ExtendedButton;
using TavrinSDKSlim::ExtendedButton_FadeAnim;
using TavrinSDKSlim::ExtendedButtonModuleBehaviour;
using Change = std::pair<bool, eButtonInteractivityChangeReason>;

// The channels differ so that a tinted colour can be told from an untinted one. Multiplied by
// k_Disabled, the label colour becomes (0.1, 0.2, 0.3, 0.5) and the outline (0.5, 0.25, 0, 0.5).
const engine::Color k_Label{0.2f, 0.4f, 0.6f, 1.0f};
const engine::Color k_Outline{1.0f, 0.5f, 0.0f, 1.0f};
const engine::Color k_Disabled{0.5f, 0.5f, 0.5f, 0.5f};

/// One 200 x 100 button at (100, 100) on a constant-scale canvas, with a plain label, a rich label,
/// a badge image, a ColorMultiply and a ColorSet module, and the shared button material.
class ExtendedButtonTest : public ::testing::Test
{
  protected:
    // Builds the whole button while its object is inactive and activates it last, so that images,
    // modules, material and handler are all in place when the button is first enabled.
    ExtendedButtonTest()
    {
        auto& canvas = ui.MakeCanvas("Canvas");
        // Anchors and pivot are zero, so the button covers x 100 to 300 and y 100 to 200. The
        // point (200, 150) used by the pointer helpers and clicks is its centre.
        engine::Image& image =
            ui.MakeGraphic(canvas, "Button", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
        engine::GameObject& o = image.GetGameObject();
        o.SetActive(false); // wire it up before it wakes, as a template would
        label = &ui.MakeGraphic<engine::Text>(image, "Label");
        label->SetColor(k_Label);
        rich = &ui.MakeGraphic<engine::RichText>(image, "Rich");
        rich->SetColor(k_Label);
        rich->SetOutlineColor(k_Outline);
        badge = &ui.MakeGraphic(image, "Badge");
        badge->SetColor(k_Label);
        // The type is left at its default, which the disabled-look test expects to multiply the
        // image's own colour.
        multiply =
            &ui.MakeGraphic(image, "Multiply").GetGameObject().AddComponent<ExtendedButtonModuleBehaviour>();
        multiply->m_Image = multiply->GetComponent<engine::Image>();
        multiply->GetComponent<engine::Image>()->SetColor(k_Label);
        // Its image colour is not set here, so the test expects it to stay white when the button
        // is disabled.
        fixed = &ui.MakeGraphic(image, "Fixed").GetGameObject().AddComponent<ExtendedButtonModuleBehaviour>();
        fixed->m_Type = eExtendedButtonModuleType::ColorSet;
        fixed->m_Image = fixed->GetComponent<engine::Image>();

        button = &o.AddComponent<ExtendedButton>();
        engine::ColorBlock colors;
        colors.disabledColor = k_Disabled;
        button->SetColors(colors);
        shared = engine::Material::Create("Button");
        // The test keeps its own pointer to this material, to check later that disabling the
        // button did not write to it.
        button->MaterialOverride = shared;
        button->SetOriginalImage(&image);
        button->SetTintedGraphics({&image, badge}, {label}, {rich});
        button->SetModules({multiply, fixed});
        // Registered before any Setup call. Tests that never call Setup record through it; once
        // Setup has run, this handler is gone and changes stays empty.
        button->OnInteractivityChanged.Add(this, [this](bool v, eButtonInteractivityChangeReason r)
                                           { changes.emplace_back(v, r); });
        o.SetActive(true);
    }
    // Reads the label alone as a quick indicator; the other tinted parts are checked one by one in
    // the disabled-look test.
    bool LooksDisabled() const { return label->GetColor() == k_Label * k_Disabled; }
    void Press() { ui.events.PointerDown({200, 150}); }
    void Release() { ui.events.PointerUp({200, 150}); }

    // Declared before the scene: the buttons' teardown may still call the handlers that record here.
    std::vector<Change> changes;
    // Members are destroyed in reverse order, so the scene and its buttons go before the list
    // above.
    test::UiScene ui;
    ExtendedButton* button = nullptr;
    engine::Text* label = nullptr;
    engine::RichText* rich = nullptr;
    engine::Image* badge = nullptr;
    ExtendedButtonModuleBehaviour* multiply = nullptr;
    ExtendedButtonModuleBehaviour* fixed = nullptr;
    engine::MaterialPtr shared;
};

// The first Setup holds until ResetState. Only after a reset does another call bind its click
// handler, which is why second stays at 0 until the end of the test.
TEST_F(ExtendedButtonTest, SetupBindsOncePerShowingAndResetEndsTheShowing)
{
    int first = 0, second = 0;
    button->Setup([&] { ++first; });
    button->Setup([&] { ++second; }); // ignored: already set up
    EXPECT_TRUE(button->IsSetup());
    EXPECT_TRUE(button->Interactable());
    ui.events.Click({200, 150});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    button->ResetState();
    EXPECT_FALSE(button->IsSetup());
    // The reset turns the flag off without applying the disabled look, so a button being hidden
    // does not flash grey.
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(LooksDisabled()) << "a reset leaves the look alone";
    ui.events.Click({200, 150});
    EXPECT_EQ(first, 1) << "the reset dropped the click listener";
    button->Setup([&] { ++second; });
    ui.events.Click({200, 150});
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(changes.empty()) << "Setup replaced the interactivity handlers by its own (none here)";
}

// Follows one button through enable, disable, repeated disable and enable again. The tint and the
// material are applied on each call, while the callback hears only real changes of the flag.
TEST_F(ExtendedButtonTest, TheDisabledLookAndTheInteractivityCallback)
{
    button->SetInteractable(true); // from the toolkit's default flag: no change, no callback
    button->SetInteractable(false);
    EXPECT_TRUE(LooksDisabled());
    EXPECT_EQ(rich->GetColor(), k_Label * k_Disabled);
    EXPECT_EQ(rich->OutlineColor(), k_Outline * k_Disabled);
    EXPECT_EQ(badge->GetColor(), k_Label * k_Disabled);
    EXPECT_EQ(multiply->GetComponent<engine::Image>()->GetColor(), k_Label * k_Disabled);
    EXPECT_EQ(fixed->GetComponent<engine::Image>()->GetColor(), engine::colors::White)
        << "ColorSet modules keep theirs";
    EXPECT_EQ(button->GetComponent<engine::Image>()->GetColor(), engine::colors::White)
        << "the main image is left to the toolkit's tint and the material";
    ASSERT_NE(button->MaterialOverride, shared) << "each button desaturates its own copy";
    EXPECT_EQ(button->GetComponent<engine::Image>()->GetMaterial(), button->MaterialOverride);
    // The copy carries the desaturation, 1 when disabled and 0 when enabled, while the shared
    // material stays at 0 and other buttons using it keep their colour.
    EXPECT_FLOAT_EQ(button->MaterialOverride->GetFloat(ExtendedButton::k_MaterialID_Desaturated), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat(ExtendedButton::k_MaterialID_Desaturated), 0.0f);

    // The red is overwritten by the disabled form of k_Label. The look is thus worked out from the
    // remembered original colour and not from the current one, so repeated calls do not darken the
    // label further.
    label->SetColor(engine::colors::Red);
    button->SetInteractable(false); // no change of the flag: the look is applied again, no callback
    EXPECT_TRUE(LooksDisabled());

    button->SetInteractable(true, eButtonInteractivityChangeReason::RV_Availability);
    EXPECT_EQ(label->GetColor(), k_Label);
    EXPECT_EQ(rich->OutlineColor(), k_Outline);
    EXPECT_FLOAT_EQ(button->MaterialOverride->GetFloat(ExtendedButton::k_MaterialID_Desaturated), 0.0f);

    button->ResetState();
    EXPECT_EQ(label->GetColor(), k_Label) << "the reset does not grey the button";
    // Two entries remain: the switch to false, with Manual as the default reason, and the switch
    // back with the reason passed in. The repeated false and the reset add nothing.
    EXPECT_EQ(changes, (std::vector<Change>{{false, eButtonInteractivityChangeReason::Manual},
                                            {true, eButtonInteractivityChangeReason::RV_Availability}}))
        << "the reset cleared the handlers before turning the button off";
}

TEST_F(ExtendedButtonTest, DisablingTheButtonResetsItWhenAskedTo)
{
    for (const bool resetOnDisable : {true, false})
    {
        // Setup is ignored on a button that is already set up, so each pass begins from a reset
        // one.
        button->ResetState();
        button->ResetOnDisable = resetOnDisable;
        button->Setup();
        button->GetGameObject().SetActive(false);
        EXPECT_EQ(button->IsSetup(), !resetOnDisable);
        button->GetGameObject().SetActive(true);
    }
}

TEST_F(ExtendedButtonTest, PressFeedbackPunchesAndPlaysTheHapticOnlyWhileInteractable)
{
    test::ScopedConfigCopy config; // the shipped menus: punch 0.2 over 0.25 s, haptics on
    auto& haptics = ui.Scene().CreateObject("Haptics").AddComponent<TavrinSDKSlim::HapticManager>();
    // Connects the haptic manager to the game's shared managers, so that a press on the button can
    // reach the recording haptics of the test engine.
    TavrinSDKSlim::Managers::Instance().HapticManager = &haptics;
    button->HapticType = TavrinSDKSlim::HapticTypes::MediumImpact;
    button->Setup();
    std::vector<int> downs;
    button->OnDownEvent = [&](const engine::PointerEventData& e)
    { downs.push_back(static_cast<int>(e.position.x)); };

    Press();
    // At 60 frames a second this is about 0.083 s, well inside the 0.25 s punch, so the scale must
    // be away from 1.
    ui.t.TickFrames(5);
    EXPECT_NE(button->GetTransform().LocalScale(), glm::vec3(1.0f)) << "the punch is running";
    Release();
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.0f)) << "a release ends the punch at once";
    // Further frames show that the punch was really ended and does not move the scale again.
    ui.t.TickFrames(5);
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.0f));
    ASSERT_EQ(ui.t.haptics.TotalCount(), 1u);
    EXPECT_EQ(ui.t.haptics.Last()->pattern, engine::HapticPattern::MediumImpact);
    EXPECT_FALSE(ui.t.haptics.Last()->defaultToRegularVibrate);
    EXPECT_TRUE(ui.t.haptics.Last()->allowVibrationOnLegacyDevices);

    // ScaleInOut presses to 1 + 0.2 and releases back to 1, each over 0.25 s.
    config.Config().Menus.ExtendedButtonScaleAnimType = TavrinSDKSlim::eButtonScaleAnim::ScaleInOut;
    Press();
    // 15 frames at 60 a second are exactly 0.25 s, so the press animation has just reached its end
    // value. The release below takes the same time back to 1.
    ui.t.TickFrames(15);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.2f, 1e-4f);
    Release();
    ui.t.TickFrames(15);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    // Not interactable, or switched off globally: no animation and no haptic; callbacks still run.
    button->SetInteractable(false);
    Press();
    Release();
    button->SetInteractable(true);
    config.Config().Menus.ExtendedButtonCanDoHaptics = false;
    config.Config().Menus.ExtendedButtonCanDoScaleAnim = false;
    Press();
    ui.t.TickFrames(5);
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.0f));
    Release();
    // Of the four presses, only the punch press and the ScaleInOut press played a haptic. All four
    // reached OnDownEvent, so downs holds 200 four times.
    EXPECT_EQ(ui.t.haptics.TotalCount(), 2u);
    EXPECT_EQ(downs, (std::vector<int>{200, 200, 200, 200}));
}

TEST_F(ExtendedButtonTest, DragNotificationsAreForwarded)
{
    std::vector<std::string> seen;
    // The drag handlers are the fourth to sixth arguments; the empty ones before them leave the
    // earlier callbacks unset.
    button->Setup(
        {}, {}, {}, [&](const engine::PointerEventData&) { seen.push_back("begin"); },
        [&](const engine::PointerEventData&) { seen.push_back("drag"); },
        [&](const engine::PointerEventData&) { seen.push_back("end"); });
    Press();
    // A single move of 60 units both starts the drag and reports it, so "begin" and "drag" come
    // from the same call.
    ui.events.PointerMove({260, 150});
    ui.events.PointerUp({260, 150});
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "end"}));
}

// ---------------------------------------------------------------------------------------------
// The fading variant
// ---------------------------------------------------------------------------------------------

class FadeButtonTest : public ::testing::Test
{
  protected:
    FadeButtonTest()
    {
        auto& canvas = ui.MakeCanvas("Canvas");
        engine::Image& image =
            ui.MakeGraphic(canvas, "Decline", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
        group = &image.GetGameObject().AddComponent<engine::CanvasGroup>();
        button = &image.GetGameObject().AddComponent<ExtendedButton_FadeAnim>();
        button->SetCanvasGroup(group);
        // Writes to the same list as the handler given in SetUpButton. One entry per change
        // therefore shows that Setup replaces this handler and does not add to it.
        button->OnInteractivityChanged.Add(this, [this](bool v, eButtonInteractivityChangeReason)
                                           { seen.push_back(v); });
    }
    /// Delay 2 s and fade 1 s, linear, like the shipped decline buttons but linear.
    void SetUpButton()
    {
        // With a linear ease the alpha equals the share of the fade that has passed, so the tests
        // can work out its value from the frame count.
        button->Setup(
            {2.0f, 1.0f, static_cast<int>(engine::Ease::Linear), 0}, [this] { ++clicks; }, {}, {}, {}, {}, {},
            [this](bool v, eButtonInteractivityChangeReason) { seen.push_back(v); });
    }

    // Declared before the scene: a reset at teardown completes the delay, whose handler records here.
    std::vector<bool> seen;
    int clicks = 0;
    // Destroyed before the list and the click counter above, which its button may still write to
    // while being torn down.
    test::UiScene ui;
    engine::CanvasGroup* group = nullptr;
    ExtendedButton_FadeAnim* button = nullptr;
};

// The button starts hidden and off, turns interactable when the delay ends, and then fades in.
// Clicks count from that moment, not from the end of the fade.
TEST_F(FadeButtonTest, ClickableFromTheStartOfItsFadeOnRealTime)
{
    SetUpButton();
    EXPECT_FALSE(button->Interactable());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_TRUE(seen.empty()) << "hiding it at set-up calls nothing";

    ui.t.Clock().SetTimeScale(0.0f); // the delay and the fade run on real time
    ui.t.TickFrames(119);            // 1.983 s
    ui.events.Click({200, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->Interactable());
    // The 120th frame completes 120 / 60 = 2 s. The fade has at most just begun, so the alpha is
    // still close to 0.
    ui.t.Tick(); // 2 s: clickable, still transparent
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_LT(group->Alpha(), 0.05f);
    // Half of the 1 s fade, so the alpha is about 0.5; the click made here already counts.
    ui.t.TickFrames(30);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    ui.events.Click({200, 150});
    EXPECT_EQ(clicks, 1);
    ui.t.TickFrames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

// Shows the order inside the reset: it completes the pending delay, which turns the button on and
// is heard, then drops the handlers, and only then turns the button off, unheard.
TEST_F(FadeButtonTest, AResetBeforeTheDelayRunsTheDelayAndEndsNotInteractable)
{
    SetUpButton();
    ui.t.TickFrames(30);
    button->ResetState();
    EXPECT_EQ(seen, std::vector<bool>{true})
        << "the completed delay turned it on; the reset dropped the handler";
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(button->IsSetup());
    // 3 s, the full delay and fade together, so a timer that had survived the reset would have
    // fired by now.
    ui.t.TickFrames(180);
    EXPECT_FALSE(button->Interactable()) << "nothing is left to turn it on";

    // Accepted because the reset ended the previous set-up; otherwise this call would be ignored.
    SetUpButton(); // the next showing starts hidden again
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(button->Interactable());
}

} // namespace
