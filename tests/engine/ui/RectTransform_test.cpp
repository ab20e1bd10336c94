/*
 * Lays out rectangles on canvases of known size and compares screen rectangles, point containment,
 * sizes and scale factors with numbers worked out by hand. Layouts are given in canvas units and
 * screen results in pixels, so the canvas scale factor lies between the two. The table tests build
 * a new scene per row. The others lay out once, then change a transform, the resolution, the scale
 * factor or a parent's size and read again, to see that dependent values follow while anchored
 * positions stay.
 */
#include "engine/ui/RectTransform.h"

#include "support/UiScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using engine::Rect;
using glm::vec2;
using test::Layout;

// Compares within a thousandth of a pixel, since scaling and transforms bring rounding. The text
// names the table row or step that failed.
void ExpectRect(const Rect& i_Actual, const Rect& i_Expected, const std::string& i_What)
{
    EXPECT_NEAR(i_Actual.position.x, i_Expected.position.x, 1e-3f) << i_What;
    EXPECT_NEAR(i_Actual.position.y, i_Expected.position.y, 1e-3f) << i_What;
    EXPECT_NEAR(i_Actual.size.x, i_Expected.size.x, 1e-3f) << i_What;
    EXPECT_NEAR(i_Actual.size.y, i_Expected.size.y, 1e-3f) << i_What;
}

struct RectCase
{
    const char* name;
    float scale;
    std::optional<Layout> parent; // laid out under the canvas; the element goes under it
    // Used only when the row has a parent; the other rows pass 1.
    float parentTransformScale;
    Layout element;
    Rect screen; // expected, pixels from the bottom-left of a 1080 x 1920 screen
};

TEST(RectTransform, ScreenRectFollowsAnchorsPivotParentsAndScaleFactor)
{
    // A row works out as anchor point plus offset minus pivot share of the size, times the factor.
    // For "centred" at factor 2 the canvas is 540 x 960 with its centre at (270, 480); minus half
    // of 100 this is (220, 430), doubled (440, 860). With stretched anchors the size is added to
    // the anchor span: "inset" gives 1080 - 100 = 980 wide.
    const RectCase cases[] = {
        {"corner", 1.0f, {}, 1.0f, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {{10, 20}, {100, 50}}},
        {"corner, factor 2", 2.0f, {}, 1.0f, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {{20, 40}, {200, 100}}},
        {"centred", 2.0f, {}, 1.0f, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}}, {{440, 860}, {200, 200}}},
        {"stretched", 1.5f, {}, 1.0f, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {{0, 0}, {1080, 1920}}},
        {"inset", 1.0f, {}, 1.0f, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}}, {{50, 50}, {980, 1820}}},
        {"top-right", 1.0f, {}, 1.0f, {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}}, {{860, 1790}, {200, 100}}},
        // The HUD joystick: a press at pixel (400, 300) on a factor-2 canvas is canvas (200, 150).
        {"joystick", 2.0f, {}, 1.0f, {{0, 0}, {0, 0}, {.5f, .5f}, {200, 150}, {240, 240}}, {{160, 60}, {480, 480}}},
        {"half of a panel", 1.0f, Layout{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}}, 1.0f,
         {{.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, {{300, 100}, {200, 300}}},
        {"half of a scaled panel", 1.0f, Layout{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}}, 2.0f,
         {{.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, {{500, 100}, {400, 600}}},
    };
    for (const RectCase& c : cases)
    {
        // A new scene for each row, so no canvas or panel of an earlier row is left.
        test::UiScene ui;
        engine::Canvas& canvas = ui.MakeCanvas("Canvas", 0, c.scale);
        engine::Component* parent = &canvas;
        if (c.parent)
        {
            engine::RectTransform& p = ui.MakeRect(canvas, "Panel", *c.parent);
            // The panel's pivot is its lower left corner, so scaling keeps that corner at (100,
            // 100). In the scaled row the child starts halfway, 200 x 2 = 400 further right at
            // 500, and measures 400 x 600.
            p.GetTransform().SetLocalScale(glm::vec3(c.parentTransformScale));
            parent = &p;
        }
        engine::RectTransform& rect = ui.MakeRect(*parent, "Element", c.element);
        ExpectRect(rect.ScreenRect(), c.screen, c.name);
        // Layout reads the anchored position but does not rewrite it, whatever the parent or
        // factor.
        EXPECT_EQ(rect.AnchoredPosition(), c.element.position) << c.name;
    }
}

TEST(RectTransform, ContainsScreenPointUndoesRotationAndScale)
{
    test::UiScene ui;
    engine::Canvas& canvas = ui.MakeCanvas("Canvas");
    // Centred on (500, 500), so the bar covers x 400..600 and y 490..510.
    engine::RectTransform& rect = ui.MakeRect(canvas, "Bar", {{0, 0}, {0, 0}, {.5f, .5f}, {500, 500}, {200, 20}});
    // Min edges inclusive, max edges exclusive.
    EXPECT_TRUE(rect.ContainsScreenPoint({400, 490}));
    // Exactly on the right edge. With exclusive maximum edges, two touching rectangles do not both
    // claim a point on their border.
    EXPECT_FALSE(rect.ContainsScreenPoint({600, 500}));
    EXPECT_FALSE(rect.ContainsScreenPoint({500, 510}));
    EXPECT_TRUE(rect.ContainsScreenPoint({599.9f, 509.9f}));

    // The point is turned back before the test: (505, 590) is (5, 90) from the pivot and becomes
    // (90, -5), inside 100 by 10. (590, 505) becomes (5, -90) and falls outside.
    rect.GetTransform().SetLocalEulerAngles({0, 0, 90}); // now 20 wide and 200 tall
    EXPECT_TRUE(rect.ContainsScreenPoint({505, 590}));
    EXPECT_FALSE(rect.ContainsScreenPoint({590, 505}));

    // With no width and height the transform cannot be undone, so the answer has to be a plain
    // miss.
    rect.GetTransform().SetLocalScale({0, 0, 0}); // a hidden pointer
    EXPECT_FALSE(rect.ContainsScreenPoint({500, 500}));
    // Depth plays no part in containment, so a zero there must not be treated like the case above.
    rect.GetTransform().SetLocalScale({1, 1, 0}); // flattened in depth only: still hit
    EXPECT_TRUE(rect.ContainsScreenPoint({500, 500}));
}

TEST(RectTransform, ScreenChangesKeepAnchoredPositionsAndTransformWritesAreAdopted)
{
    test::UiScene ui;
    engine::Canvas& canvas = ui.MakeCanvas("Canvas");
    engine::RectTransform& corner = ui.MakeRect(canvas, "Coins", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
    engine::RectTransform& pointer = ui.MakeRect(canvas, "Pointer", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 50}});

    // An off-screen pointer is placed straight in screen pixels through its Transform.
    pointer.GetTransform().SetPosition({100.0f, 200.0f, 0.0f});
    // The pivot and the anchors are at the screen's centre (540, 960), so a write to the world
    // position comes back as an offset from that point.
    EXPECT_EQ(pointer.AnchoredPosition(), vec2(100 - 540, 200 - 960));

    // Changes the screen under an existing layout. The corner element moves to 720 - 20 - 200 =
    // 500 and 1280 - 30 - 100 = 1150.
    engine::Screen::SetResolution(720, 1280);
    ExpectRect(corner.ScreenRect(), {{500, 1150}, {200, 100}}, "corner stays 20 x 30 from the top-right");
    EXPECT_EQ(corner.AnchoredPosition(), vec2(-20, -30));
    EXPECT_EQ(pointer.AnchoredPosition(), vec2(100 - 540, 200 - 960)) << "kept relative to the centre";
    const glm::vec3 moved = pointer.GetTransform().Position();
    // The position written earlier is not kept in pixels: the stored offset (-440, -760) is
    // applied to the new centre (360, 640).
    EXPECT_NEAR(moved.x, 360.0f + 100 - 540, 1e-3f);
    EXPECT_NEAR(moved.y, 640.0f + 200 - 960, 1e-3f);

    // A larger scale factor shrinks the canvas in canvas units; anchors keep their corner.
    canvas.SetScaleFactor(2.0f);
    // Offset and size double in pixels while the anchor stays in the corner: 720 - 40 - 400 = 280
    // and 1280 - 60 - 200 = 1020.
    ExpectRect(corner.ScreenRect(), {{280, 1020}, {400, 200}}, "factor 2");
}

TEST(RectTransform, SizeFollowsStretchedParents)
{
    test::UiScene ui;
    engine::Canvas& canvas = ui.MakeCanvas("Canvas");
    engine::RectTransform& panel = ui.MakeRect(canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
    // The negative size delta is spread around the centred pivot, leaving a margin of 10 on each
    // side: 10..390.
    engine::RectTransform& fill = ui.MakeRect(panel, "Fill", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}});
    engine::RectTransform& dot = ui.MakeRect(fill, "Dot", {{1, 1}, {1, 1}, {.5f, .5f}, {0, 0}, {10, 10}});
    EXPECT_EQ(fill.Size(), vec2(380, 380));
    // Centred on the fill's corner at (390, 390), so it starts half its size earlier, at 385.
    ExpectRect(dot.ScreenRect(), {{385, 385}, {10, 10}}, "at the fill's top-right");

    // Resizes the grandparent alone. The new size has to pass through the fill, now 10..190 by
    // 10..90, before the dot can land at (185, 85).
    panel.SetSizeDelta({200, 100});
    EXPECT_EQ(fill.Size(), vec2(180, 80));
    ExpectRect(dot.ScreenRect(), {{185, 85}, {10, 10}}, "followed the resize");

    fill.SetSize({50, 50}); // a size whatever the anchors: sizeDelta takes the difference
    EXPECT_EQ(fill.Size(), vec2(50, 50));
    // The anchors span the whole 200 x 100 panel, so the stored delta is 50 - 200 = -150 and 50 -
    // 100 = -50.
    EXPECT_EQ(fill.SizeDelta(), vec2(-150, -50));
}

struct ScalerCase
{
    engine::CanvasScaler::eScaleMode mode;
    engine::CanvasScaler::eScreenMatchMode match;
    float matchValue;
    vec2 screen;
    float expected;
};

TEST(CanvasScaler, ScaleFactorFromTheReferenceResolution)
{
    using Mode = engine::CanvasScaler::eScaleMode;
    using Match = engine::CanvasScaler::eScreenMatchMode;
    // Against the 1080 x 1920 reference, a 2160 x 1920 screen has a width ratio of 2 and a height
    // ratio of 1. Match 0 takes the width, 1 the height, and 0.5 their geometric mean, the square
    // root of 2. Expand takes the smaller ratio and Shrink the larger.
    const ScalerCase cases[] = {
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.0f, {1080, 1920}, 1.0f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.0f, {540, 960}, 0.5f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.0f, {2160, 1920}, 2.0f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1.0f, {2160, 1920}, 1.0f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {2160, 1920}, std::sqrt(2.0f)},
        {Mode::ScaleWithScreenSize, Match::Expand, 0.0f, {2160, 1920}, 1.0f},
        {Mode::ScaleWithScreenSize, Match::Shrink, 0.0f, {2160, 1920}, 2.0f},
        {Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0.0f, {2160, 1920}, 3.0f},
    };
    for (const ScalerCase& c : cases)
    {
        test::UiScene ui(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        engine::Canvas& canvas = ui.MakeCanvas("Canvas");
        auto& scaler = canvas.GetGameObject().AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        // Set for every row, though the rows that scale with the screen expect other values: the
        // fixed factor counts in the ConstantPixelSize row.
        scaler.SetScaleFactor(3.0f);
        scaler.SetScreenMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.matchValue);
        scaler.SetScaleMode(c.mode);
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The canvas covers the screen in canvas units.
        const auto& rect = *canvas.GetGameObject().GetComponent<engine::RectTransform>();
        // At factor 2 a 2160-pixel screen is 1080 units wide; multiplying back has to give the
        // pixels again.
        EXPECT_NEAR(rect.Size().x * c.expected, c.screen.x, 1e-2f);
        EXPECT_NEAR(rect.Size().y * c.expected, c.screen.y, 1e-2f);
    }
}

} // namespace
