/*
 * Recolours one label between two configured colours; unlike its sibling animators it captures
 * nothing, so a reset writes Initial over whatever colour the label had.
 */
#include "ui/animators/TextBlinker.h"

#include "engine/assets/Reflector.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace TavrinSDKSlim
{

void TextBlinker::Awake()
{
    AnimatorBase::Awake();
    ResetValues();
}

void TextBlinker::ResetValues()
{
    AnimatorBase::ResetValues();
    if (engine::Text* text = Text.Get())
        text->SetColor(Initial);
    else if (engine::RichText* rich = TextTMP.Get())
        rich->SetColor(Initial);
}

void TextBlinker::StartAnimation()
{
    AnimatorBase::StartAnimation();
    engine::Graphic* label = Text ? static_cast<engine::Graphic*>(Text.Get()) : TextTMP.Get();
    // The base call above has already completed any running tween, so leaving here starts nothing
    // new.
    if (!label) return;
    // Passing false leaves IsRelative out, so Final is the colour reached and not an offset added
    // to the current one.
    FinishTween(engine::DOColor(*label, Final, Duration), false);
}

void TextBlinker::Reflect(engine::Reflector& r)
{
    AnimatorBase::Reflect(r);
    r.Field("Initial", Initial);
    r.Field("Final", Final);
    r.Field("Text", Text);
    r.Field("TextTMP", TextTMP);
}

} // namespace TavrinSDKSlim
