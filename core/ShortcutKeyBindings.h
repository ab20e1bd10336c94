#pragma once
// The developer key bindings of a development build: each frame, every key combination of
// GameSettings.Shortcuts whose keys are all in their state (went down, went up, held, not held) fires
// its shortcut through the dispatcher, which acts only while debug mode is on; so a release build
// reads no keys. A combination fires only in the frame one of its keys went down or up, never again
// while its keys are merely held. Key codes are the window's (engine/input/Keyboard.h): letters and
// digits as their lowercase ASCII codes.
//
//   { "GroupName": "Game loop", "Shortcuts": [
//       { "Keys": [ {"Key": 99, "State": "OnDown"} ], "Action": "Level Complete" } ] }   // C

#include "core/GameSettings.h"
#include "engine/core/Component.h"

namespace TavrinSDKSlim
{

class ShortcutKeyBindings : public engine::Component
{
  public:
    void Update() override;

    /// Whether `i_Combination` fires this frame.
    static bool Fires(const ShortcutsKeysCombination& i_Combination);
};

} // namespace TavrinSDKSlim
