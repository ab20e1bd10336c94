/*
 * Fills one leaderboard row from a player entry, writing its texts and colours through three
 * stored references. SetRefs finds these by the names and order of the row's children, Reflect
 * exposes them as authored fields, and Set uses whichever of them exist.
 */
#include "gameplay/BestPlayerUI.h"

#include "core/ExtensionMethods.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/PlayerData.h"

namespace
{
constexpr const char* k_PanelName = "Panel";
constexpr const char* k_FlagName = "Flag";
} // namespace

engine::Text* BestPlayerUI::TextLabel() const
{
    return m_Text.Get();
}
engine::Text* BestPlayerUI::FlagLabel() const
{
    return m_Flag.Get();
}
engine::Image* BestPlayerUI::Panel() const
{
    return m_Panel.Get();
}

std::string BestPlayerUI::Label(const PlayerData& i_PlayerData)
{
    return i_PlayerData.Name + " - " + std::to_string(i_PlayerData.Score);
}

void BestPlayerUI::Set(const PlayerData& i_PlayerData)
{
    // Each reference is checked separately, so a row without a panel or flag still shows the parts
    // it has.
    if (engine::Text* text = m_Text.Get())
    {
        text->SetColor(i_PlayerData.VisualsData.TextColor);
        text->SetText(Label(i_PlayerData));
    }
    if (engine::Image* panel = m_Panel.Get()) panel->SetColor(i_PlayerData.VisualsData.PanelColor);
    if (engine::Text* flag = m_Flag.Get())
    {
        flag->SetColor(i_PlayerData.VisualsData.TextColor);
        flag->SetText(i_PlayerData.Flag);
    }
}

void BestPlayerUI::SetRefs()
{
    engine::GameObject& row = GetGameObject();
    engine::GameObject* panel = TavrinSDKSlim::ExtensionMethods::FindDeepChild(row, k_PanelName);
    m_Panel = panel ? panel->GetComponent<engine::Image>() : nullptr;
    // The row itself is no label, so the search starts at its children.
    m_Text = nullptr;
    // Takes the first Text in child order and stops there. A direct child named "Flag" is passed
    // over, so a badge placed before the name is not mistaken for the label. Inactive objects
    // count too.
    for (std::size_t i = 0; i < row.ChildCount() && !m_Text; ++i)
        if (row.Child(i).Name() != k_FlagName) m_Text = row.Child(i).GetComponentInChildren<engine::Text>(true);
    engine::GameObject* flag = TavrinSDKSlim::ExtensionMethods::FindDeepChild(row, k_FlagName);
    // The Text may sit on the badge object itself or below it. A row without a badge gets none,
    // and Set then skips the flag.
    m_Flag = flag ? flag->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void BestPlayerUI::Reflect(engine::Reflector& r)
{
    r.Field("m_Text", m_Text);
    r.Field("m_Panel", m_Panel);
    r.Field("m_Flag", m_Flag);
}
