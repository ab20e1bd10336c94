/*
 * Turns presses on developer buttons into named shortcuts and decides on each update which parts
 * of the button strip are visible. A button binds its callback while enabled; a press runs Click,
 * which maps m_Type to a name through ShortcutNameOf and passes it to the dispatcher. The strip's
 * own click handlers only change flags, and Update later combines those flags with the game state
 * and applies them to the objects.
 */
#include "devtools/GameLoopDebugButton.h"

#include "core/GameConfig.h"
#include "core/ShortcutsManager.h"
#include "engine/assets/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "ui/widgets/ExtendedButton.h"

// SetRefs copies these names onto objects and authored data may use them for m_Type, so a renamed
// entry no longer matches data written with the old name.
ENGINE_ENUM_NAMES(TavrinSDKSlim::Debugging::eGameLoopDebugType,
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::Complete, "Complete"},
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::FailedWithRevive, "FailedWithRevive"},
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::Failed, "Failed"},
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::PrevLevel, "PrevLevel"},
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::NextLevel, "NextLevel"},
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::ResetLevel, "ResetLevel"},
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::ResetGame, "ResetGame"},
                  {TavrinSDKSlim::Debugging::eGameLoopDebugType::ToggleGDPR, "ToggleGDPR"});

namespace TavrinSDKSlim::Debugging
{

std::string_view ShortcutNameOf(eGameLoopDebugType i_Type)
{
    using A = ShortcutsActionsBase;
    switch (i_Type)
    {
    case eGameLoopDebugType::Complete: return A::LevelComplete;
    case eGameLoopDebugType::FailedWithRevive: return A::LevelFailedWithRevive;
    case eGameLoopDebugType::Failed: return A::LevelFailed;
    case eGameLoopDebugType::PrevLevel: return A::PrevLevel;
    case eGameLoopDebugType::NextLevel: return A::NextLevel;
    case eGameLoopDebugType::ResetLevel: return A::ResetLevel;
    case eGameLoopDebugType::ResetGame: return A::ResetGame;
    case eGameLoopDebugType::ToggleGDPR: return A::ToggleGDPRScreen;
    }
    // Reached when the value matches no enumerator, such as an integer 8 cast to the type.
    return {};
}

// -- GameLoopDebugButton ------------------------------------------------------------------------------

void GameLoopDebugButton::Awake()
{
    // Has to happen before OnEnable, which binds the callback through this reference.
    if (!m_Button) m_Button = engine::Ref<ExtendedButton>(GetComponent<ExtendedButton>());
}

void GameLoopDebugButton::OnEnable()
{
    // Assigned rather than added, so enabling again replaces the callback instead of stacking a
    // second one.
    if (ExtendedButton* button = m_Button.Get()) button->onDown = [this] { Click(); };
}

void GameLoopDebugButton::OnDisable()
{
    // The callback captures this, so it is dropped whenever the component is disabled and bound
    // again by OnEnable.
    if (ExtendedButton* button = m_Button.Get()) button->onDown = nullptr;
}

void GameLoopDebugButton::Click() { ShortcutsManager::Instance().TriggerShortcut(ShortcutNameOf(m_Type)); }

void GameLoopDebugButton::SetRefs()
{
    // Unlike Awake, this overwrites a reference that is already set.
    m_Button = engine::Ref<ExtendedButton>(GetComponent<ExtendedButton>());
    for (const auto& entry : engine::EnumNames<eGameLoopDebugType>::k_Values)
        if (entry.value == m_Type) GetGameObject().SetName(std::string(entry.name));
}

void GameLoopDebugButton::Reflect(engine::Reflector& r)
{
    r.Field("m_Type", m_Type);
    r.Field("m_Button", m_Button);
}

// -- GameLoopDebugButtonManager -------------------------------------------------------------------------

void GameLoopDebugButtonManager::OnEnable()
{
    // Only flips the flag; the row itself changes at the next Update.
    if (engine::Button* b = SwitchButtonsState.Get()) b->OnClick().Add(this, [this] { m_ShowButtons = !m_ShowButtons; });
    if (engine::Button* b = HideButton.Get())
        b->OnClick().Add(this, [] {
            // Changes the shared debug record instead of hiding objects directly; Update reads
            // that record through ShowGameLoopButtons().
            if (GameConfig* config = GameConfig::Instance()) config->Debug.m_ShowGameLoopButtons = false;
        });
}

void GameLoopDebugButtonManager::OnDisable()
{
    if (engine::Button* b = SwitchButtonsState.Get()) b->OnClick().Remove(this);
    // Pairs with the Add calls in OnEnable, so repeated enabling does not leave several handlers
    // behind.
    if (engine::Button* b = HideButton.Get()) b->OnClick().Remove(this);
}

void GameLoopDebugButtonManager::Update()
{
    using GameManagerV1::eGameState;
    const GameConfig* config = GameConfig::Instance();
    bool show = config && config->Debug.ShowGameLoopButtons();
    if (show && !GameManager::IsInstanceNull())
    {
        // Read only once the switch is on and a game manager exists; a missing configuration or
        // manager counts as hidden.
        const eGameState state = GameManager::Instance().GameState;
        show = state == eGameState::Playing || state == eGameState::Idle;
    }
    else
        show = false;
    // Either reference may be empty, and SetActive is called only when the state differs, not on
    // every frame.
    for (engine::Button* b : {SwitchButtonsState.Get(), HideButton.Get()})
        if (b && b->GetGameObject().ActiveSelf() != show) b->GetGameObject().SetActive(show);
    // m_ShowButtons keeps its value while the strip is hidden, so a row left open reappears when
    // the state returns to Idle or Playing.
    if (engine::GameObject* row = ButtonsParent.Get())
        if (row->ActiveSelf() != (show && m_ShowButtons)) row->SetActive(show && m_ShowButtons);
}

void GameLoopDebugButtonManager::Reflect(engine::Reflector& r)
{
    r.Field("SwitchButtonsState", SwitchButtonsState);
    r.Field("HideButton", HideButton);
    r.Field("SwitchButtonsStateText", SwitchButtonsStateText);
    r.Field("ButtonsParent", ButtonsParent);
    r.Field("m_ShowButtons", m_ShowButtons);
}

} // namespace TavrinSDKSlim::Debugging
