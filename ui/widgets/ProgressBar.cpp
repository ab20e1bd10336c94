/*
 * Shows or hides a bar through its object's active flag and passes progress on to an image's fill.
 */
#include "ui/widgets/ProgressBar.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"

namespace TavrinSDKSlim
{

void ProgressBar::Open()
{
    GetGameObject().SetActive(true);
}

void ProgressBar::Close()
{
    GetGameObject().SetActive(false);
}

void ProgressBar::SetProgress(float i_Progress)
{
    // No clamping here; when inverted, a progress of 0.25 gives a fill of 0.75.
    if (engine::Image* image = ProgressBarImage.Get())
        image->SetFillAmount(InvertProgress ? 1.0f - i_Progress : i_Progress);
}

void ProgressBar::Reflect(engine::Reflector& r)
{
    r.Field("InvertProgress", InvertProgress);
    r.Field("ProgressBarImage", ProgressBarImage);
}

} // namespace TavrinSDKSlim
