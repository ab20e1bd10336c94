// The two-state toggles and the image pair: which callback hears which state, and when.

#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/widgets/ImageToggle.h"
#include "ui/widgets/ToggleButton.h"
#include "ui/widgets/ToggleButton2.h"

#include "support/GameUiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TavrinSDKSlim::ImageToggle;
using TavrinSDKSlim::UI::ToggleButton;
using TavrinSDKSlim::UI::ToggleButton2;

/// A toggle row laid out like the settings toggle: a 200 x 100 switch at (100, 100) holding the two
/// markers 60 units either side of its centre and the knob with its on and off images.
template <class T> struct ToggleRow
{
    // Builds the row inactive and adds the toggle last, when the title, switch, markers and knob
    // it looks up by itself already exist.
    explicit ToggleRow(test::UiScene& ui)
    {
        auto& canvas = ui.MakeCanvas("Canvas");
        row = &ui.MakeRect(canvas, "Row").GetGameObject();
        row->SetActive(false);
        ui.MakeGraphic<engine::RichText>(*row->GetComponent<engine::RectTransform>(), "Title");
        auto& sw = ui.MakeGraphic(*row->GetComponent<engine::RectTransform>(), "Switch",
                                  {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
        // The two toggles work with different button types, so the switch gets the one that fits
        // T.
        if constexpr (std::is_same_v<T, ToggleButton>)
            sw.GetGameObject().AddComponent<engine::Button>();
        else
            sw.GetGameObject().AddComponent<TavrinSDKSlim::ExtendedButton>();
        // Centred anchors and pivot make the x offsets count from the middle of the switch: the
        // knob starts on the off marker at -60 and has 120 units to travel to the on marker at 60.
        const test::Layout centre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}};
        ui.MakeRect(sw, "offPosition",
                    {centre.anchorMin, centre.anchorMax, centre.pivot, {-60, 0}, centre.size});
        ui.MakeRect(sw, "onPosition",
                    {centre.anchorMin, centre.anchorMax, centre.pivot, {60, 0}, centre.size});
        auto& knob =
            ui.MakeRect(sw, "Knob", {centre.anchorMin, centre.anchorMax, centre.pivot, {-60, 0}, {90, 90}});
        images = &knob.GetGameObject().AddComponent<ImageToggle>();
        images->OnImage = &ui.MakeGraphic(knob, "On");
        images->OffImage = &ui.MakeGraphic(knob, "Off");
        toggle = &row->AddComponent<T>();
        row->SetActive(true);
    }
    /// The knob's local position, and the markers' (all in the switch's units).
    glm::vec3 Knob() const { return images->GetTransform().LocalPosition(); }
    // The knob's parent is the switch, which also holds the markers, so both positions are in the
    // same space and can be compared directly. The name must exist, as the result is used
    // unchecked.
    glm::vec3 Marker(const char* i_Name) const
    {
        return images->GetGameObject().Parent()->FindChild(i_Name)->GetTransform().LocalPosition();
    }
    // True only when the on image is active and the off image is not, so showing both at once does
    // not count as on.
    bool ShowsOn() const
    {
        return images->OnImage->GetGameObject().ActiveSelf() &&
               !images->OffImage->GetGameObject().ActiveSelf();
    }

    engine::GameObject* row = nullptr;
    ImageToggle* images = nullptr;
    T* toggle = nullptr;
};

TEST(ToggleButton, EveryStateSetReachesTheCallbackAndTheKnobSlides)
{
    std::vector<std::string> heard; // before the scene: the toggles report to it while it goes away
    test::UiScene ui;
    ToggleRow<ToggleButton> row(ui);
    // Nothing in the row builder assigns these fields; the toggle has to have found them itself
    // when the row was activated.
    ASSERT_TRUE(row.toggle->m_Button && row.toggle->m_Title && row.toggle->m_OnPosition &&
                row.toggle->m_OffPosition);
    EXPECT_FALSE(row.toggle->m_isOn);

    // i_Who is captured by value because the returned callback outlives the call that made it;
    // heard is captured by reference and collects the reports of both callbacks in order.
    const auto record = [&](const char* i_Who)
    { return [&, i_Who](bool i_On) { heard.push_back(i_Who + std::string(i_On ? " on" : " off")); }; };
    row.toggle->Set("MUSIC", true, record("first"));
    EXPECT_TRUE(heard.empty()) << "the state set inside Set reports to the callback being replaced (none)";
    EXPECT_EQ(row.toggle->m_Title->GetText(), "MUSIC");
    EXPECT_EQ(row.Knob(), row.Marker("onPosition")) << "not animated: at the on marker at once";
    EXPECT_TRUE(row.ShowsOn());

    row.row->SetActive(false);
    row.row->SetActive(true);
    EXPECT_EQ(heard, std::vector<std::string>{"first on"}) << "enabling reports the current state";

    ui.events.Click({200, 150});
    EXPECT_EQ(heard.back(), "first off");
    EXPECT_FALSE(row.ShowsOn());
    // 7 frames are about 0.117 s of the 0.25 s slide, so the knob must be between the markers. The
    // 8 frames below bring it to 15, the full slide.
    ui.t.TickFrames(7);
    EXPECT_GT(row.Knob().x, row.Marker("offPosition").x);
    EXPECT_LT(row.Knob().x, row.Marker("onPosition").x);
    ui.t.TickFrames(8); // 0.25 s
    EXPECT_NEAR(row.Knob().x, row.Marker("offPosition").x, 1e-3f);

    // The toggle was off, so Set turns it on while the first callback is still installed, and only
    // then stores the second. The next click is the first change the second one hears.
    row.toggle->Set("SFX", true, record("second"));
    EXPECT_EQ(heard.back(), "first on") << "the old callback hears the new state once more";
    ui.events.Click({200, 150});
    EXPECT_EQ(heard.back(), "second off");

    row.row->SetActive(false);
    ui.events.Click({200, 150});
    EXPECT_EQ(heard.back(), "second off") << "a disabled toggle drops its click listener";
}

// Same row with an ExtendedButton on the switch, which must be set up before it takes clicks;
// enabling the toggle does that.
TEST(ToggleButton2, TheExtendedVariantSwapsTheImagesOnEachClick)
{
    std::vector<bool> heard;
    test::UiScene ui;
    ToggleRow<ToggleButton2> row(ui);
    ASSERT_TRUE(row.toggle->m_Button->IsSetup()) << "enabling set the extended button up";
    // As there is no earlier callback, the state set here is not recorded, and the list holds only
    // the two clicks: on, then off.
    row.toggle->Set("VIBRATION", false, [&](bool i_On) { heard.push_back(i_On); });
    ui.events.Click({200, 150});
    ui.events.Click({200, 150});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // Two clicks lead back to off, so the off image must be the one showing again.
    EXPECT_FALSE(row.ShowsOn());
    EXPECT_EQ(row.Knob(), row.Marker("offPosition")) << "this variant leaves the knob where it was authored";
}

} // namespace
