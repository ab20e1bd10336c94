/*
 * Polls the keyboard on each update and triggers the action of every configured combination that
 * fires, so several can run in one frame. Nothing is polled unless both settings objects exist and
 * debug mode is on.
 */
#include "core/ShortcutKeyBindings.h"

#include "core/GameConfig.h"
#include "core/ShortcutsManager.h"
#include "engine/input/Keyboard.h"

namespace TavrinSDKSlim
{

bool ShortcutKeyBindings::Fires(const ShortcutsKeysCombination& i_Combination)
{
    if (i_Combination.Keys.empty()) return false;
    // All keys must match, and at least one must have changed this frame. Holding one key while
    // another goes down fires once; a combination of held keys alone never fires, as it would
    // otherwise repeat every frame.
    bool edge = false;
    for (const ShortcutKey& key : i_Combination.Keys)
    {
        switch (key.State)
        {
        case eShortcutKeyState::OnDown:
            if (!engine::Keyboard::WentDown(key.Key)) return false;
            edge = true;
            break;
        case eShortcutKeyState::OnUp:
            if (!engine::Keyboard::WentUp(key.Key)) return false;
            edge = true;
            break;
        case eShortcutKeyState::Pressing:
            if (!engine::Keyboard::IsDown(key.Key)) return false;
            break;
        case eShortcutKeyState::NotPressing:
            if (engine::Keyboard::IsDown(key.Key)) return false;
            break;
        }
    }
    return edge;
}

void ShortcutKeyBindings::Update()
{
    const GameConfig* config = GameConfig::Instance();
    const GameSettings* settings = GameSettings::Instance();
    if (!config || !config->Debug.DebugMode() || !settings) return;
    for (const ShortcutsGroup& group : settings->Shortcuts.ShortcutsGroup)
        for (const ShortcutsKeysCombination& combination : group.Shortcuts)
            if (Fires(combination)) ShortcutsManager::Instance().TriggerShortcut(combination.Action);
}

} // namespace TavrinSDKSlim
