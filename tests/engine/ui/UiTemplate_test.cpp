/*
 * Parses a JSON screen template, instantiates it and checks that layout, colours, text, references
 * and clicks come out as written. The path runs from the component registry, which knows the type
 * names, through the template library, which turns JSON into a template, to objects in the scene.
 * A second test writes a live screen back to JSON and instantiates that, to show that nothing it
 * checks is lost on the way. Materials are looked up by path in a shared library, so they have to
 * be registered before a template naming them is parsed.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiToolkitComponents.h"
#include "engine/assets/Template.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "support/UiScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

// A settings screen as an author writes it: a scaled canvas, a faded group, a button with a
// label and a radial ring.
constexpr const char* k_Screen = R"({
  "name": "Screen",
  "components": [
    { "type": "Canvas", "RenderMode": "ScreenSpaceOverlay", "SortingOrder": 3 },
    { "type": "CanvasScaler", "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [540, 960],
      "MatchWidthOrHeight": 1 }
  ],
  "children": [
    { "name": "Canvas Group",
      "components": [
        { "type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] },
        { "type": "CanvasGroup", "Alpha": 0.5, "Interactable": true }
      ],
      "children": [
        { "name": "Close Button",
          "components": [
            { "type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1],
              "AnchoredPosition": [-10, -10], "SizeDelta": [100, 50] },
            { "type": "Image", "Color": "#FF8000", "Material": "ui/Button.mat" },
            { "type": "Button", "Transition": "ColorTint", "TargetGraphic": "Canvas Group/Close Button",
              "Colors": { "DisabledColor": [0.5, 0.5, 0.5, 0.5] } }
          ],
          "children": [
            { "name": "Title", "components": [
              { "type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] },
              { "type": "RichText", "Text": "<b>Close</b>", "FontSize": 30, "Alignment": "MiddleCenter",
                "OutlineColor": [0, 0, 0, 1], "OutlineWidth": 0.2, "RaycastTarget": false }
            ] }
          ] },
        { "name": "RV Circle", "components": [
          { "type": "Image", "Type": "Filled", "FillMethod": "Radial360", "FillAmount": 4 }
        ] }
      ] }
  ]
})";

// Holds a scene, a registry with the component types and a template library that reads through it.
struct UiTemplateFixture : ::testing::Test
{
    test::UiScene ui;
    engine::ComponentRegistry registry;
    // Takes the registry at construction, so the registry has to be declared above it. The types
    // are added afterwards in the constructor body, before a test parses its template.
    engine::TemplateLibrary library{registry};

    UiTemplateFixture()
    {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterAudioComponents(registry);
        engine::RegisterRenderComponents(registry);
        engine::RegisterUiToolkitComponents(registry);
        // The template names this path, and an unknown material makes parsing throw, so the entry
        // must exist before the first parse.
        engine::MaterialLibrary::Current().Register("ui/Button.mat", engine::Material::Create("Button"));
    }
    // The material library is reached through Current() and not owned by the fixture, so its
    // entries are removed here to keep them from carrying over into the next test.
    ~UiTemplateFixture() override { engine::MaterialLibrary::Current().Clear(); }
};

TEST_F(UiTemplateFixture, AnAuthoredScreenLaysOutAndTakesPresses)
{
    // The second argument names the source for error messages; it is not a path to open.
    engine::GameObject& screen = engine::Instantiate(*library.ParseText(k_Screen, "screen"));
    auto& canvas = *screen.GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas.SortingOrder(), 3);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f); // 1920 / 960, matching the height

    engine::GameObject& close = *screen.FindPath("Canvas Group/Close Button");
    // At factor 2 the 100 x 50 button is 200 x 100 pixels and its margin of 10 becomes 20, so its
    // lower left corner is at (860, 1800).
    const engine::Rect r = close.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.position.x, 1080 - 20 - 200, 1e-3f);
    EXPECT_NEAR(r.position.y, 1920 - 20 - 100, 1e-3f);

    auto& image = *close.GetComponent<engine::Image>();
    // Hex 80 is 128, hence 128 / 255 for green. The text gives no alpha, and it comes out as 1.
    EXPECT_EQ(image.GetColor(), engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(image.GetMaterial(), engine::MaterialLibrary::Current().Find("ui/Button.mat"));
    // The image is opaque, so the 0.5 comes from the group above it.
    EXPECT_FLOAT_EQ(image.EffectiveColor().w, 0.5f);

    auto& title = *screen.FindPath("Canvas Group/Close Button/Title")->GetComponent<engine::RichText>();
    // The visible text has the markup removed; the round-trip test reads the raw string instead.
    EXPECT_EQ(title.VisibleText(), "Close");
    EXPECT_EQ(title.Alignment(), engine::eTextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(title.OutlineWidth(), 0.2f);
    // A path is followed step by step from the root's children. The circle sits one level deeper,
    // so its bare name finds nothing.
    EXPECT_EQ(screen.FindPath("RV Circle"), nullptr);
    // The template asks for 4, and the fill amount is limited to 1.
    EXPECT_EQ(screen.FindPath("Canvas Group/RV Circle")->GetComponent<engine::Image>()->FillAmount(), 1.0f);

    auto& button = *close.GetComponent<engine::Button>();
    // The reference is written as a path from the template's root, without the root's own name,
    // and resolves to the image in this instance.
    EXPECT_EQ(button.TargetGraphic().Get(), &image);
    EXPECT_EQ(button.Colors().disabledColor, engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    int clicks = 0;
    button.OnClick().Add(this, [&] { ++clicks; });
    ui.events.Click(r.Center()); // over the label, which lets the pointer through to the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTemplateFixture, WrittenScreensReadBackTheSame)
{
    engine::GameObject& screen = engine::Instantiate(*library.ParseText(k_Screen, "screen"));
    // Changed on the live object and absent from the JSON text, so finding it in the copy proves
    // that the writer reads the component and not the source template.
    screen.FindPath("Canvas Group")->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    engine::Json written;
    library.Write(screen, written);
    // The original stays in the scene beside the copy, so the lookups below start from copy.
    engine::GameObject& copy = engine::Instantiate(*library.Parse(written, "written"));

    auto& group = *copy.FindPath("Canvas Group")->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(group.BlocksRaycasts());
    auto& rect = *copy.FindPath("Canvas Group/Close Button")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-10, -10));
    EXPECT_EQ(rect.Pivot(), glm::vec2(1, 1));
    // The written canvas carries its own rectangle now, listed after the canvas: the canvas still
    // places itself.
    const engine::Rect onScreen = rect.ScreenRect();
    EXPECT_NEAR(onScreen.position.x, 1080 - 20 - 200, 1e-3f);
    EXPECT_NEAR(onScreen.position.y, 1920 - 20 - 100, 1e-3f);
    // A canvas at the root takes its size from the screen, so this write must have no effect: 1080
    // / 2 = 540 and 1920 / 2 = 960.
    copy.GetComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
    EXPECT_EQ(copy.GetComponent<engine::RectTransform>()->Size(), glm::vec2(540, 960)) << "the screen's size";
    auto& image = *copy.FindPath("Canvas Group/Close Button")->GetComponent<engine::Image>();
    EXPECT_EQ(image.GetMaterial(), engine::MaterialLibrary::Current().Find("ui/Button.mat"));
    auto& button = *copy.FindPath("Canvas Group/Close Button")->GetComponent<engine::Button>();
    // Compared by address: a reference that still led to the original's image would fail here,
    // although both images hold the same values.
    EXPECT_EQ(button.TargetGraphic().Get(), &image) << "a reference inside the copy";
    auto& title = *copy.FindPath("Canvas Group/Close Button/Title")->GetComponent<engine::RichText>();
    // The markup has to survive writing, or the copy would lose its bold text.
    EXPECT_EQ(title.GetText(), "<b>Close</b>");
    EXPECT_FLOAT_EQ(title.OutlineWidth(), 0.2f);
    auto& ring = *copy.FindPath("Canvas Group/RV Circle")->GetComponent<engine::Image>();
    EXPECT_EQ(ring.Type(), engine::Image::eType::Filled);
}

TEST_F(UiTemplateFixture, AMissingMaterialNamesTheFieldThatAskedForIt)
{
    const char* json = R"({ "name": "Icon", "components": [ { "type": "Image", "Material": "ui/Missing.mat" } ] })";
    try
    {
        // The template is never instantiated: the material is looked up while parsing, so the
        // error appears here.
        library.ParseText(json, "icon");
        // Reached when nothing was thrown. FAIL records the failure and returns from the test.
        FAIL() << "expected an asset error";
    }
    catch (const engine::AssetError& e)
    {
        // The error carries the source name given to ParseText, the place in the JSON and the
        // missing path, so an author can find the field without a debugger.
        EXPECT_EQ(e.File(), "icon");
        EXPECT_NE(e.JsonPath().find("Material"), std::string::npos) << e.JsonPath();
        EXPECT_NE(std::string(e.what()).find("ui/Missing.mat"), std::string::npos) << e.what();
    }
}

} // namespace
