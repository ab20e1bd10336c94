#pragma once
// A block of game settings that a JSON text can overwrite, field by field: filled from the
// configuration assets first, then from whatever text the remote configuration served.

#include "engine/assets/Reflector.h"

#include <functional>
#include <string>
#include <string_view>

namespace TavrinSDKSlim
{

class GameDataRemoteSettingsBase
{
  public:
    virtual ~GameDataRemoteSettingsBase() = default;

    /// Called by the authoring tool when a value is edited; unused at run time.
    std::function<void()> OnValueChangedEditorCallback;

    /// Fills the block from the configuration assets.
    virtual void LoadFromGameConfiguration() = 0;
    /// LoadFromGameConfiguration, then SetJson when `i_JsonString` is not empty. The callback is not kept.
    virtual void Init(std::string_view i_JsonString, const std::function<void()>& i_OnValueChangedCallback = {});
    /// Overwrites the fields the text names, by field name, and keeps the others. A text that is not JSON,
    /// or names a field with a value of the wrong type, changes nothing (the block is as before the call).
    virtual void SetJson(std::string_view i_JsonString);

    /// The block as indented JSON; setting it is SetJson.
    std::string SettingsJsonParsedPretty();
    void SetSettingsJsonParsedPretty(std::string_view i_JsonString) { SetJson(i_JsonString); }
    /// The block as compact JSON.
    std::string SettingsJsonParsedNonPretty();
    void OnValueChangedEditor() {}

    /// The block's fields, by the names the JSON text uses.
    virtual void Reflect(engine::Reflector& r) = 0;
};

} // namespace TavrinSDKSlim
