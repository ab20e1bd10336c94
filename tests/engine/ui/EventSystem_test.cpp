/*
 * Feeds synthetic pointer input to an event system over small canvases and checks which object is
 * hit, which handlers run and in what order. Elements made by the base fixture carry a component
 * that appends "name event" lines to one shared log, and a test compares that log with the
 * expected sequence. Input enters either by direct calls on the scene's event system or through
 * posts to a queue that take effect when it is drained. The button tests count callbacks instead
 * of reading the log, so a log entry there means that the press went past the button.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Pointer.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include "support/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::Button;
using engine::Image;
using glm::vec2;
using test::Layout;

/// Records every pointer notification it gets, by the name of its object.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler
{
  public:
    // The log is borrowed: the fixture owns the vector, and it has to stay in place as long as
    // events can reach this component.
    explicit Recorder(std::vector<std::string>* o_Log) : m_Log(o_Log) {}
    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const engine::PointerEventData&) override { Note("begin"); }
    // The horizontal delta is cut to an int, so a move of 7.0 is logged as "drag 7"; vertical
    // movement is not recorded.
    void OnDrag(const engine::PointerEventData& e) override { Note("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(const engine::PointerEventData&) override { Note("end"); }

  private:
    void Note(const std::string& i_What) { m_Log->push_back(Name() + " " + i_What); }
    std::vector<std::string>* m_Log;
};

// Both anchors and the pivot are at the lower left, so (x, y) is the element's lower left corner
// measured from its parent's, in canvas units. At(100, 100) covers 100..200 on both axes.
Layout At(float x, float y, float w = 100, float h = 100) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }

// GoogleTest constructs a new fixture for each test, so every test starts with an empty log and a
// single canvas.
struct EventFixture : ::testing::Test
{
    test::UiScene ui;
    // Made through ui, so ui has to be declared first: members are initialised in declaration
    // order.
    engine::Canvas& canvas = ui.MakeCanvas("Canvas");
    std::vector<std::string> log;

    // Adds an image that can be hit together with a recorder writing to the fixture's log, so its
    // events appear under i_Name.
    Image& Element(engine::Component& i_Parent, const std::string& i_Name, const Layout& i_Layout)
    {
        Image& image = ui.MakeGraphic(i_Parent, i_Name, i_Layout);
        image.GetGameObject().AddComponent<Recorder>(&log);
        return image;
    }
    // Turns a raycast into text: a miss returns null and becomes "none", which lets hits and
    // misses be compared in the same way.
    std::string Hit(vec2 p)
    {
        engine::GameObject* o = ui.events.Raycast(p);
        return o ? o->Name() : "none";
    }
};

TEST_F(EventFixture, TheTopMostTargetUnderThePointerIsHit)
{
    Image& back = Element(canvas, "Back", At(0, 0, 500, 500));
    Element(canvas, "Front", At(100, 100)); // later sibling: drawn over Back
    Element(back, "Child", At(300, 300));   // child: drawn over its parent

    // (150, 150) lies in both Back (0..500) and Front (100..200), so the draw order decides.
    EXPECT_EQ(Hit({150, 150}), "Front");
    EXPECT_EQ(Hit({350, 350}), "Child");
    EXPECT_EQ(Hit({50, 50}), "Back");
    EXPECT_EQ(Hit({700, 700}), "none");

    // A canvas with a higher sorting order is on top even when it comes first in the scene.
    auto& popup = ui.MakeCanvas("Popup", 5);
    // First in the hierarchy is the losing place in a tie, so the hit on Dialog below can come
    // from the sorting order 5 alone.
    popup.GetGameObject().SetSiblingIndex(0);
    Element(popup, "Dialog", At(0, 0, 200, 200));
    EXPECT_EQ(Hit({150, 150}), "Dialog");
    // Below the first canvas's order, the popup loses although Dialog still covers the point.
    popup.SetSortingOrder(-1);
    EXPECT_EQ(Hit({150, 150}), "Front");
    // Equal orders: the later canvas in the hierarchy wins.
    popup.SetSortingOrder(0);
    EXPECT_EQ(Hit({150, 150}), "Front");
    // Moves the popup behind the first canvas in sibling order, which turns the tie in its favour.
    popup.GetGameObject().SetSiblingIndex(1);
    EXPECT_EQ(Hit({150, 150}), "Dialog");
}

TEST_F(EventFixture, PassThroughCasesLetTheElementBeneathBeHit)
{
    Element(canvas, "Back", At(0, 0, 500, 500));
    Image& front = Element(canvas, "Front", At(100, 100));
    // The group sits on Front itself, so switching its raycast blocking leaves Back untouched.
    auto& group = front.GetGameObject().AddComponent<engine::CanvasGroup>();

    struct Case
    {
        const char* what;
        // Passing true puts the pass-through condition in place and false takes it away again; the
        // lambdas capture nothing, so they convert to plain function pointers.
        void (*apply)(Image&, engine::CanvasGroup&, bool on);
    };
    const Case cases[] = {
        {"group does not block raycasts", [](Image&, engine::CanvasGroup& g, bool on) { g.SetBlocksRaycasts(!on); }},
        {"not a raycast target", [](Image& i, engine::CanvasGroup&, bool on) { i.SetRaycastTarget(!on); }},
        {"image disabled", [](Image& i, engine::CanvasGroup&, bool on) { i.SetEnabled(!on); }},
        {"object inactive", [](Image& i, engine::CanvasGroup&, bool on) { i.GetGameObject().SetActive(!on); }},
    };
    for (const Case& c : cases)
    {
        // Checked before each change as well: it proves that the previous case was fully undone
        // and that this one is what uncovers Back.
        EXPECT_EQ(Hit({150, 150}), "Front") << c.what;
        c.apply(front, group, true);
        EXPECT_EQ(Hit({150, 150}), "Back") << c.what;
        c.apply(front, group, false);
    }
    // Transparent is not the same as pass-through.
    group.SetAlpha(0.0f);
    EXPECT_EQ(Hit({150, 150}), "Front");
    // World-space canvases never take the pointer.
    canvas.SetRenderMode(engine::eRenderMode::WorldSpace);
    // Back is on the same canvas, so it drops out together with Front.
    EXPECT_EQ(Hit({150, 150}), "none");
}

TEST_F(EventFixture, NestedCanvasesSortWithTheirRootUnlessTheyOverride)
{
    auto& panel = ui.MakeRect(canvas, "Panel", At(0, 0, 500, 500));
    // Without an override the nested canvas keeps the panel's place among its siblings, so the
    // later sibling Over covers it.
    auto& nested = panel.GetGameObject().AddComponent<engine::Canvas>();
    Element(panel, "Inside", At(0, 0));
    Element(canvas, "Over", At(0, 0)); // a later sibling of the panel
    EXPECT_EQ(Hit({50, 50}), "Over");
    // With the override, order 1 lifts the panel's content above everything drawn at the root
    // canvas's order, whatever the sibling positions.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(1);
    EXPECT_EQ(Hit({50, 50}), "Inside");
}

TEST_F(EventFixture, ClickOnlyWhenReleasedOverThePressedElement)
{
    Element(canvas, "A", At(0, 0));
    Element(canvas, "B", At(200, 0));

    ui.events.Click({50, 50});
    // The release is reported before the click it completes.
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up", "A click"}));

    log.clear();
    ui.events.PointerDown({50, 50});
    // The release belongs to the element that took the press. B is under the pointer now but gets
    // neither an up nor a click.
    ui.events.PointerUp({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up"})) << "released over B: up to A, no click";

    log.clear();
    ui.events.PointerDown({500, 500});
    // With no pressed element there is nobody to notify, even though A lies under the release
    // point.
    ui.events.PointerUp({50, 50});
    EXPECT_TRUE(log.empty()) << "pressed on nothing, released on A";
}

TEST_F(EventFixture, HandlersAreFoundUpTheHierarchyFromTheHit)
{
    Image& button = Element(canvas, "Button", At(0, 0, 300, 100));
    ui.MakeGraphic<engine::Text>(button, "Label", At(10, 10, 100, 50)); // no handler of its own
    // The label covers 10..110 by 10..60 inside the button, so it takes the hit at (20, 20). It
    // handles nothing, and the search climbs to its parent.
    ui.events.Click({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Button down", "Button up", "Button click"}));

    // A disabled handler is skipped: the search goes on up and finds none.
    log.clear();
    button.GetComponent<Recorder>()->SetEnabled(false);
    ui.events.Click({20, 20});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventFixture, DragsBeginPastTheThresholdAndEndAfterTheClick)
{
    Element(canvas, "Pad", At(0, 0, 500, 500));
    ui.events.SetDragThreshold(10.0f);
    // The threshold is measured from this press point, while each drag delta is measured from the
    // previous pointer position. The move to 105 is 5 away and stays silent. The move to 112 is 12
    // away and begins the drag, with a first delta of 112 - 105 = 7. The move to 120 then gives 8.
    ui.events.PointerDown({100, 100});
    ui.events.PointerMove({105, 100});
    ui.events.PointerMove({112, 100});
    ui.events.PointerMove({120, 100});
    ui.events.PointerUp({120, 100});
    // The drag does not cancel the click, because the release is still over Pad. The end of the
    // drag comes last, so a click handler runs while the drag is not yet closed.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad down", "Pad begin", "Pad drag 7", "Pad drag 8", "Pad up",
                                             "Pad click", "Pad end"}));
    EXPECT_FALSE(ui.events.IsPointerDown());
    EXPECT_EQ(ui.events.PointerPosition(), vec2(120, 100));
}

TEST_F(EventFixture, DrainedPointerEventsReachThePointerStateBeforeTheirHandlers)
{
    // The HUD's input area samples the pointer when it is pressed.
    struct Sampler : engine::Component, engine::IPointerDownHandler, engine::IPointerUpHandler
    {
        engine::PointerState atDown, atUp;
        // A start value that the expected count cannot equal, so the test also fails if the
        // handler never runs.
        std::size_t pendingAtDown = 99;
        void OnPointerDown(const engine::PointerEventData&) override
        {
            // Reads the shared pointer state from inside the handler, which works only if the
            // drain updates that state before it dispatches the event.
            atDown = engine::Pointer::Get();
            engine::PointerInput::PostMove({1, 1}); // posted while draining: waits for the next drain
            pendingAtDown = engine::PointerInput::Pending();
        }
        void OnPointerUp(const engine::PointerEventData&) override { atUp = engine::Pointer::Get(); }
    };
    auto& sampler = ui.MakeGraphic(canvas, "Input", At(0, 0, 500, 500)).GetGameObject().AddComponent<Sampler>();
    engine::PointerInput::PostDown({40, 60});
    engine::PointerInput::PostMove({45, 70});
    EXPECT_FALSE(engine::Pointer::IsDown()) << "nothing happens before the drain";
    engine::PointerInput::Drain();
    // The state is that of the press itself: the move to (45, 70) was posted before the drain too,
    // but is applied after this handler.
    EXPECT_EQ(sampler.atDown, (engine::PointerState{{40, 60}, true}));
    // Just the move posted by the handler is counted. The move to (45, 70) is not delivered yet,
    // but it has already left the pending queue with its batch.
    EXPECT_EQ(sampler.pendingAtDown, 1u);
    EXPECT_EQ(engine::Pointer::Get(), (engine::PointerState{{45, 70}, true}));
    EXPECT_EQ(ui.events.PointerPosition(), vec2(45, 70));
    EXPECT_EQ(engine::PointerInput::Pending(), 1u) << "the move its handler posted waits";

    // Queued behind the handler's move to (1, 1), so the next drain applies that move first and
    // the release second.
    engine::PointerInput::PostUp({50, 80});
    ui.t.Tick(); // the engine drains at the start of its frame
    EXPECT_EQ(sampler.atUp, (engine::PointerState{{50, 80}, false}));
    EXPECT_FALSE(ui.events.IsPointerDown());
    EXPECT_EQ(engine::PointerInput::Pending(), 0u);
}

TEST_F(EventFixture, TheNewestEventSystemReceivesTheDrainAndHandsItBackWhenDestroyed)
{
    {
        // Shares the scene with the fixture's event system but is constructed later, which makes
        // it the receiver of drained events until the block ends.
        engine::EventSystem inner(ui.t.Scene());
        engine::PointerInput::PostDown({10, 10});
        engine::PointerInput::Drain();
        EXPECT_TRUE(inner.IsPointerDown());
        EXPECT_FALSE(ui.events.IsPointerDown());
        // Releases the pointer while the inner system still receives, so the press after the block
        // starts from an unpressed state.
        engine::PointerInput::PostUp({10, 10});
        engine::PointerInput::Drain();
    }
    engine::PointerInput::PostDown({10, 10});
    engine::PointerInput::Drain();
    EXPECT_TRUE(ui.events.IsPointerDown());
}

TEST_F(EventFixture, APressObjectGoneBeforeTheReleaseGetsNothing)
{
    Image& a = Element(canvas, "A", At(0, 0));
    ui.events.PointerDown({50, 50});
    // An object that is inactive at the release gets neither the up nor the click, although it
    // took the press.
    a.GetGameObject().SetActive(false);
    ui.events.PointerUp({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A down"}));

    log.clear();
    a.GetGameObject().SetActive(true);
    ui.events.PointerDown({50, 50});
    // From here on the reference a is dangling, and the event system must not reach the object
    // through the press it remembers.
    ui.Scene().DestroyImmediate(a.GetGameObject());
    ui.events.PointerUp({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A down"}));
}

// -- buttons ---------------------------------------------------------------------------------------

struct ButtonFixture : EventFixture
{
    int clicks = 0;
    int downs = 0;
    int ups = 0;

    // Adds no recorder, so presses on the button show up in the counters and leave the log alone.
    // The callbacks capture the fixture and update its counters directly.
    Button& MakeButton(engine::Component& i_Parent, const std::string& i_Name, const Layout& i_Layout)
    {
        Image& image = ui.MakeGraphic(i_Parent, i_Name, i_Layout);
        Button& button = image.GetGameObject().AddComponent<Button>();
        button.OnClick().Add(this, [this] { ++clicks; });
        button.OnPointerDownEvent().Add(this, [this](const engine::PointerEventData&) { ++downs; });
        button.OnPointerUpEvent().Add(this, [this](const engine::PointerEventData&) { ++ups; });
        return button;
    }
};

TEST_F(ButtonFixture, ATestPressesAButtonByScreenPosition)
{
    ui.MakeCanvas("Scaled", 1, 2.0f);
    auto* scaled = ui.Scene().Find("Scaled")->GetComponent<engine::Canvas>();
    // At factor 2 the 1080-pixel screen is 540 canvas units wide, with its centre at 270. The
    // centred pivot puts the left edge at 270 - 100 = 170, which is pixel 340.
    MakeButton(*scaled, "Play", {{.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 100}, {200, 80}});
    // Canvas units: centred, 100 up, 200 x 80; on screen at factor 2: x 340..740, y 200..360.
    ui.events.Click({345, 205});
    // Five pixels left of the button; the next click is five pixels above it. Neither may count.
    ui.events.Click({335, 205});
    ui.events.Click({540, 365});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, ANonInteractableButtonBlocksButDoesNotClick)
{
    // Has a recorder, so a press that fell through the button would leave a trace in the log.
    Element(canvas, "Beneath", At(0, 0, 500, 500));
    Button& button = MakeButton(canvas, "Button", At(0, 0));
    button.SetInteractable(false);
    ui.events.Click({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs + ups, 0);
    EXPECT_TRUE(log.empty()) << "nothing beneath was pressed";

    // A canvas group above that blocks interaction has the same effect.
    button.SetInteractable(true);
    auto& group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    ui.events.Click({50, 50});
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    // The same press now counts once in each counter, which shows that the blocked ones left
    // nothing behind.
    ui.events.Click({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(ButtonFixture, TheColourTransitionTintsTheTargetGraphic)
{
    Button& button = MakeButton(canvas, "Button", At(0, 0));
    auto& image = *button.GetComponent<Image>();
    image.SetColor({1.0f, 0.5f, 0.5f, 1.0f});
    engine::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    button.SetColors(colors);
    EXPECT_EQ(image.EffectiveColor(), engine::Color(1.0f, 0.5f, 0.5f, 1.0f));

    ui.events.PointerDown({50, 50});
    EXPECT_EQ(button.CurrentState(), Button::eState::Pressed);
    // The tint multiplies the image's own colour per channel: red 1.0 x 0.5 = 0.5, green and blue
    // 0.5 x 0.5 = 0.25.
    EXPECT_EQ(image.EffectiveColor(), engine::Color(0.5f, 0.25f, 0.25f, 1.0f));
    ui.events.PointerUp({50, 50});
    EXPECT_EQ(image.Tint(), engine::colors::White);

    // A group switched off is shown as disabled by the next frame; the authored colour is kept.
    auto& group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    // The button's tint is checked after a frame has passed; setting the flag on the group does
    // not touch the button directly.
    ui.t.Tick();
    // The disabled tint also scales alpha: 0.5 x 0.2 = 0.1 for green and blue, 1.0 x 0.5 = 0.5 for
    // alpha.
    EXPECT_EQ(image.EffectiveColor(), engine::Color(0.2f, 0.1f, 0.1f, 0.5f));
    EXPECT_EQ(image.GetColor(), engine::Color(1.0f, 0.5f, 0.5f, 1.0f));
}

TEST_F(ButtonFixture, CanvasGroupAlphaMultipliesDownTheHierarchy)
{
    auto& screen = ui.MakeRect(canvas, "Screen", At(0, 0, 1000, 1000));
    auto& panel = ui.MakeRect(screen, "Panel", At(0, 0, 500, 500));
    Image& icon = ui.MakeGraphic(panel, "Icon", At(0, 0));
    icon.SetColor({1, 1, 1, 0.8f});
    auto& outer = screen.GetGameObject().AddComponent<engine::CanvasGroup>();
    auto& inner = panel.GetGameObject().AddComponent<engine::CanvasGroup>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(icon.GetGameObject()), 0.25f);
    // The image's own alpha joins the product: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(icon.EffectiveColor().w, 0.2f);

    inner.SetIgnoreParentGroups(true);
    // The chain stops at the inner group: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(icon.EffectiveColor().w, 0.4f);
    // Disabling the group drops both its alpha and its cut-off from the parents, so the outer 0.5
    // applies again and gives the same 0.4 by another route.
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(icon.EffectiveColor().w, 0.4f) << "only the outer group is left";
    outer.SetAlpha(7.0f);
    // Alpha is clamped to 1 when it is set, so 7 is not stored.
    EXPECT_FLOAT_EQ(outer.Alpha(), 1.0f);
}

} // namespace
