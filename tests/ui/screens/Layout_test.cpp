// Every screen of the shipped game at five phone and monitor shapes, as a player would see it: the
// visible text (its drawn extent at its fitted size) and the visible controls and icons never overlap
// one another unless one is nested in the other (a descendant, or drawn inside its rectangle), each
// label fits its own rectangle, and all of them lie inside the safe area.

#include "analytics/RemoteSettingsManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "flow/GameManager.h"
#include "ui/menu/MenuManager.h"

#include "support/GameUiScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Shape
{
    const char* name;
    int width, height; // pixels
};

const Shape k_Shapes[] = {
    {"9x16", 1080, 1920}, {"9x19.5", 1080, 2340}, {"9x21", 1080, 2520}, {"3x4", 1440, 1920}, {"16x9", 1920, 1080}};

struct Box
{
    const engine::GameObject* object;
    std::string what; // the element's name and, for text, its string
    engine::Rect rect; // screen pixels
};

bool Inside(const engine::Rect& i_Inner, const engine::Rect& i_Outer, float i_Slack = 1.0f)
{
    return i_Inner.Min().x >= i_Outer.Min().x - i_Slack && i_Inner.Min().y >= i_Outer.Min().y - i_Slack &&
           i_Inner.Max().x <= i_Outer.Max().x + i_Slack && i_Inner.Max().y <= i_Outer.Max().y + i_Slack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    constexpr float k_Touch = 0.5f; // edges that meet are not an overlap
    return a.Min().x < b.Max().x - k_Touch && b.Min().x < a.Max().x - k_Touch && a.Min().y < b.Max().y - k_Touch &&
           b.Min().y < a.Max().y - k_Touch;
}

bool IsAncestor(const engine::GameObject& i_Maybe, const engine::GameObject& i_Of)
{
    for (const engine::GameObject* p = i_Of.Parent(); p; p = p->Parent())
        if (p == &i_Maybe) return true;
    return false;
}

/// The drawn extent of a label inside its screen rectangle: the estimated block at the fitted size,
/// placed by the alignment.
engine::Rect InkOf(const engine::TextBase& i_Label, const engine::Rect& i_Screen, const glm::vec2& i_Local)
{
    const float size = i_Label.FittedFontSize(i_Local);
    const glm::vec2 ink = engine::EstimateTextSize(i_Label.VisibleString(), size);
    const glm::vec2 scale = i_Local.x > 0.0f && i_Local.y > 0.0f ? i_Screen.size / i_Local : glm::vec2(1.0f);
    const glm::vec2 inkPx = ink * scale;
    const int anchor = static_cast<int>(i_Label.Alignment());
    const int column = anchor % 3, row = anchor / 3;
    const float x = column == 0 ? i_Screen.Min().x
                    : column == 1 ? i_Screen.Center().x - inkPx.x * 0.5f
                                  : i_Screen.Max().x - inkPx.x;
    const float y = row == 0 ? i_Screen.Max().y - inkPx.y
                    : row == 1 ? i_Screen.Center().y - inkPx.y * 0.5f
                               : i_Screen.Min().y;
    return {{x, y}, inkPx};
}

/// Every visible text and control under the screen-space canvases, in drawing order (canvases by
/// sorting order, then the hierarchy); a dimming backdrop (an image over most of the screen at half
/// opacity or more) hides what was drawn before it, as the player sees it. `o_Problems` gets the
/// labels that do not fit their rectangle even at their smallest size.
std::vector<Box> VisibleBoxes(engine::Scene& i_Scene, std::vector<std::string>& o_Problems)
{
    std::vector<Box> boxes;
    const glm::vec2 screen = engine::Screen::Size();
    const std::function<void(const engine::GameObject&, bool)> walk = [&](const engine::GameObject& o, bool i_Root) {
        if (!o.ActiveInHierarchy()) return;
        if (!i_Root)
            if (const auto* nested = o.GetComponent<engine::Canvas>(); nested && nested->OverrideSorting()) return;
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
        {
            const auto* graphic = dynamic_cast<const engine::Graphic*>(&o.ComponentAt(i));
            if (!graphic || !graphic->IsActiveAndEnabled() || graphic->EffectiveColor().w < 0.05f) continue;
            const engine::RectTransform* rect = graphic->GetRectTransform();
            if (!rect) continue;
            const engine::Rect r = rect->ScreenRect();
            if (r.size.x <= 0.0f || r.size.y <= 0.0f) continue;
            if (const auto* label = dynamic_cast<const engine::TextBase*>(graphic))
            {
                if (label->VisibleString().empty()) continue;
                const engine::Rect ink = InkOf(*label, r, rect->Size());
                if (!Inside(ink, r, 2.0f))
                    o_Problems.push_back(o.Name() + " \"" + label->GetText() + "\" does not fit its rectangle");
                boxes.push_back({&o, o.Name() + " \"" + label->GetText() + "\"", ink});
            }
            else if (r.size.x * r.size.y < 0.6f * screen.x * screen.y)
                boxes.push_back({&o, o.Name(), r});
            else if (graphic->EffectiveColor().w >= 0.5f)
                boxes.clear(); // a backdrop: what lies under it is dimmed scenery
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i), false);
    };
    std::vector<const engine::Canvas*> canvases;
    for (std::size_t i = 0; i < i_Scene.RootCount(); ++i)
    {
        std::vector<engine::Canvas*> found;
        i_Scene.Root(i).GetComponentsInChildren(found, false);
        for (const engine::Canvas* c : found)
            if (c->IsScreenSpace() && (c->IsRootCanvas() || c->OverrideSorting())) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    for (const engine::Canvas* c : canvases) walk(c->GetGameObject(), true);
    return boxes;
}

std::string Describe(const Box& i_Box)
{
    std::ostringstream s;
    s << i_Box.what << " [" << i_Box.rect.Min().x << ", " << i_Box.rect.Min().y << " .. " << i_Box.rect.Max().x
      << ", " << i_Box.rect.Max().y << "]";
    return s.str();
}

void ExpectTidy(engine::Scene& i_Scene, const std::string& i_Where)
{
    std::vector<std::string> problems;
    const std::vector<Box> boxes = VisibleBoxes(i_Scene, problems);
    EXPECT_GT(boxes.size(), 2u) << i_Where;
    const glm::vec4 safe = engine::Screen::SafeArea();
    const engine::Rect area{{safe.x, safe.y}, {safe.z, safe.w}};
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        if (!Inside(boxes[i].rect, area)) problems.push_back(Describe(boxes[i]) + " leaves the safe area");
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
        {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.object == b.object || IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
            if (Inside(a.rect, b.rect) || Inside(b.rect, a.rect)) continue; // drawn on top of the other
            if (Overlap(a.rect, b.rect)) problems.push_back(Describe(a) + " overlaps " + Describe(b));
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << i_Where << ": " << p;
}

using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;

/// How each screen is reached from a freshly built game scene.
struct Visit
{
    const char* screen;
    std::function<void(test::GameUiScene&)> reach;
};

const Visit k_Visits[] = {
    {"Screen_Welcome", [](test::GameUiScene& ui) { ui.Wait(0.6); }},
    {"Screen_Settings",
     [](test::GameUiScene& ui) {
         ui.Wait(0.3);
         MenuManagerBase::Instance().OpenMenuScreen("Screen_Settings");
         ui.Wait(1.0);
     }},
    {"Screen_Game",
     [](test::GameUiScene& ui) {
         ui.Wait(0.3);
         ui.Tap("Screen_Welcome", "Tap To Start Button");
         ui.Wait(1.5);
     }},
    {"Screen_LevelCompleted",
     [](test::GameUiScene& ui) {
         ui.Wait(0.3);
         ui.Tap("Screen_Welcome", "Tap To Start Button");
         ui.t.Tick();
         GameManager::Instance().LevelCompleted();
         ui.Wait(4.0); // the delay, the fade and the decline button's late entrance
     }},
    {"Screen_LevelFailed",
     [](test::GameUiScene& ui) {
         ui.Wait(0.3);
         ui.Tap("Screen_Welcome", "Tap To Start Button");
         ui.t.Tick();
         GameManager::Instance().GameOver(true);
         ui.Wait(1.0);
     }},
    {"Screen_GDPR",
     [](test::GameUiScene& ui) {
         ui.Wait(0.3);
         MenuManagerBase::Instance().OpenMenuScreen("Screen_GDPR");
         ui.Wait(1.0);
     }},
    {"Screen_LevelFailedwithRevive",
     [](test::GameUiScene& ui) {
         TavrinSDKSlim::RemoteSettingsManager::SetMaxContinueAmount(1);
         ui.Wait(0.3);
         ui.Tap("Screen_Welcome", "Tap To Start Button");
         ui.t.Tick();
         GameManager::Instance().GameOver(false);
         ui.Wait(4.0);
     }},
};

class LayoutTest : public ::testing::TestWithParam<Shape>
{
};

TEST_P(LayoutTest, EveryScreenKeepsItsTextAndControlsApartAndInsideTheSafeArea)
{
    const Shape shape = GetParam();
    for (const Visit& visit : k_Visits)
    {
        test::GameUiScene ui(true, shape.width, shape.height);
        visit.reach(ui);
        ASSERT_TRUE(MenuManagerBase::Instance().IsScreenOpened(visit.screen)) << visit.screen;
        ExpectTidy(ui.Scene(), std::string(shape.name) + " " + visit.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(k_Shapes),
                         [](const ::testing::TestParamInfo<Shape>& i_Info) {
                             std::string name = i_Info.param.name;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

TEST(SafeArea, FollowsTheShapeUnlessThePlatformReportsInsets)
{
    test::ScopedScreen screen(1080, 2340);
    const engine::SafeInsets tall = engine::Screen::Insets();
    EXPECT_GT(tall.top, 0.0f);
    EXPECT_GT(tall.bottom, 0.0f);
    EXPECT_EQ(tall.left, 0.0f);
    engine::Screen::SetResolution(2340, 1080);
    EXPECT_GT(engine::Screen::Insets().left, 0.0f);
    EXPECT_EQ(engine::Screen::Insets().top, 0.0f);
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(engine::Screen::Insets(), engine::SafeInsets{});
    engine::Screen::SetInsets({-5.0f, 10.0f, 0.0f, 60.0f});
    EXPECT_EQ(engine::Screen::Insets(), (engine::SafeInsets{0.0f, 10.0f, 0.0f, 60.0f}));
    EXPECT_EQ(engine::Screen::SafeArea(), glm::vec4(0.0f, 10.0f, 1080.0f, 1850.0f));
}

} // namespace
