#pragma once
// One row of the leaderboard panel: a coloured panel behind a "name - score" label.
//
// Template layout:
//   row (BestPlayerUI)
//   ├─ Panel   Image, tinted with the entry's PanelColor
//   ├─ ...     the first Text below the row, tinted with the entry's TextColor
//   └─ Flag    optional: a badge whose Text shows the nickname group's flag (its two-letter code),
//              in the entry's TextColor, beside the name
// SetRefs finds them from that layout; the scene stores the result in "m_Panel", "m_Text" and
// "m_Flag".

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

struct PlayerData;

namespace engine
{
class Image;
class Text;
} // namespace engine

class BestPlayerUI : public engine::Component
{
  public:
    /// Shows `i_PlayerData`: label text "{name} - {score}" in its TextColor, the panel in its
    /// PanelColor, and the flag badge (when the row has one) with the entry's flag. The entry is
    /// read, not kept.
    void Set(const PlayerData& i_PlayerData);

    /// The label text for an entry: "{0} - {1}" with the name and the score.
    static std::string Label(const PlayerData& i_PlayerData);

    /// Authoring: m_Panel = the Image of the descendant named "Panel", m_Text = the first Text below
    /// the row (inactive ones included). Either stays none when the layout lacks it.
    void SetRefs();

    engine::Text* TextLabel() const;
    engine::Text* FlagLabel() const;
    engine::Image* Panel() const;

    /// Authored fields: "m_Text", "m_Panel", "m_Flag" (paths).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Image> m_Panel;
    engine::Ref<engine::Text> m_Flag;
};
