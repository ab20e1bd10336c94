/*
 * Assembles the manager objects in the engine's scene. Most become children of one root, whose
 * Managers component is given pointers to five of them; the menu and input managers are created
 * without that parent. The root is opened under construction and finished last.
 */
#include "core/GameBootstrap.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/Managers.h"
#include "core/ShortcutsManager.h"
#include "core/StorageManager.h"
#include "engine/core/Engine.h"
#include "ui/MenuManager.h"

namespace TavrinSDKSlim
{

engine::GameObject& BuildGameScene(engine::Engine& io_Engine)
{
    engine::Scene& scene = io_Engine.GetScene();
    engine::GameObject& root = scene.CreateUnderConstruction("Managers");
    auto& managers = root.AddComponent<Managers>();
    // The written return type matters: plain deduction would drop the reference and return a
    // GameObject by value.
    auto child = [&](const char* i_Name) -> engine::GameObject& { return scene.CreateObject(i_Name, &root); };

    managers.Storage = &child("StorageManager").AddComponent<StorageManager>();
    managers.Analytics = &child("AnalyticsManager").AddComponent<AnalyticsManager>();
    managers.Ads = &child("AdsManager").AddComponent<AdsManager>();
    managers.RemoteSettings = &child("RemoteSettingsManager").AddComponent<RemoteSettingsManager>();
    managers.GameManager = &child("GameManager").AddComponent<::GameManager>();
    // Shares the root but gets no pointer in Managers.
    child("ShortcutsManager").AddComponent<ShortcutsManager>();
    scene.CreateObject("MenuManager").AddComponent<MenuManagerV1::MenuManager>();
    scene.CreateObject("InputManager").AddComponent<InputManager>();

    // Must follow the assignments above, so that the managers on the root's children wake with the
    // Managers pointers already set.
    scene.FinishConstruction(root);
    return root;
}

} // namespace TavrinSDKSlim
