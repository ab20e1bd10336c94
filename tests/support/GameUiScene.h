#pragma once
// The whole game scene (managers, level, HUD and menu screens) in a UI test scene, with helpers to
// find an element by name and press it where it is drawn, as a player would. Serves the screen tests
// and any test that drives the level cycle through the screens.

#include "core/ExtensionMethods.h"
#include "flow/GameBootstrap.h"
#include "core/GameConfig.h"
#include "engine/ui/RectTransform.h"
#include "support/UiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace test
{

/// Installs a copy of the shipped configuration for the fixture's life, so a test can change menu or
/// input settings without leaking them into other tests; afterwards the shipped one loads again.
class ScopedConfigCopy
{
  public:
    ScopedConfigCopy() : m_Copy(std::make_shared<GameConfig>(GameConfig::Get()))
    {
        GameConfig::SetInstance(m_Copy);
    }
    ~ScopedConfigCopy() { GameConfig::SetInstance(nullptr); }
    ScopedConfigCopy(const ScopedConfigCopy&) = delete;
    ScopedConfigCopy& operator=(const ScopedConfigCopy&) = delete;

    GameConfig& Config() { return *m_Copy; }

  private:
    std::shared_ptr<GameConfig> m_Copy;
};

class GameUiScene : public UiScene
{
  public:
    /// Builds the game scene on a screen of `i_Width` x `i_Height` pixels and runs its first frame:
    /// the level loads and the welcome screen opens. `i_Build` false leaves the building to the test.
    explicit GameUiScene(bool i_Build = true, int i_Width = 1080, int i_Height = 1920)
        : UiScene(i_Width, i_Height)
    {
        if (i_Build) Build();
    }

    void Build()
    {
        root = &TavrinSDKSlim::BuildGameScene(t.engine);
        t.Tick();
    }

    /// The object `i_Name` (depth first) under the object `i_Under`, both searched from the scene root;
    /// fails the test when either is missing.
    engine::GameObject& Find(std::string_view i_Under, std::string_view i_Name)
    {
        engine::GameObject* under = TavrinSDKSlim::ExtensionMethods::FindDeepChild(*root, i_Under);
        engine::GameObject* found =
            under ? TavrinSDKSlim::ExtensionMethods::FindDeepChild(*under, i_Name) : nullptr;
        if (!found) ADD_FAILURE() << "no " << i_Name << " under " << i_Under;
        return found ? *found : *root;
    }
    template <class T> T& Get(std::string_view i_Under, std::string_view i_Name)
    {
        T* component = Find(i_Under, i_Name).GetComponent<T>();
        if (!component) ADD_FAILURE() << i_Name << " has no such component";
        return *component;
    }

    /// The centre of the element on screen, pixels.
    glm::vec2 CenterOf(engine::GameObject& i_Object)
    {
        return i_Object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    /// A tap at the centre of `i_Name` under `i_Under`, routed like a real touch (whatever is drawn
    /// on top there takes it).
    void Tap(std::string_view i_Under, std::string_view i_Name)
    {
        events.Click(CenterOf(Find(i_Under, i_Name)));
    }

    /// Frames of 1/60 s for `i_Seconds` of real time from now.
    void Wait(double i_Seconds) { t.TickUntil(t.Clock().UnscaledTime() + i_Seconds); }

    engine::GameObject* root = nullptr;
};

} // namespace test
