#pragma once
// Blinks a label's colour from Initial to Final. It colours Text when set, else TextTMP; with neither
// it starts and resets nothing. Right after creation it shows Initial.

#include "engine/math/Color.h"
#include "ui/animators/AnimatorBase.h"

namespace engine
{
class Text;
class RichText;
} // namespace engine

namespace TavrinSDKSlim
{

class TextBlinker : public AnimatorBase
{
  public:
    engine::Color Initial = engine::colors::Clear;
    engine::Color Final = engine::colors::Clear;
    /// First choice of the label to colour.
    engine::Ref<engine::Text> Text;
    /// Used when Text is absent.
    engine::Ref<engine::RichText> TextTMP;

    void Awake() override;
    void ResetValues() override;
    void StartAnimation() override;
    /// The animator's fields, then "Initial", "Final", "Text", "TextTMP" (paths).
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
