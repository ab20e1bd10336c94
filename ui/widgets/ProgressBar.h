#pragma once
// The SDK's progress bar: an image whose fill shows a fraction, optionally inverted (a countdown
// that empties as time runs). Screens open and close it with its object. No gameplay code drives
// it; the arena's bars are the gameplay ProgressBar (gameplay/ProgressBar.h).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace TavrinSDKSlim
{

class ProgressBar : public engine::Component
{
  public:
    /// Fill 1 - progress instead of progress.
    bool InvertProgress = false;
    /// The image whose fill amount shows the progress.
    engine::Ref<engine::Image> ProgressBarImage;

    /// Activates the bar's object.
    virtual void Open();
    /// Deactivates the bar's object.
    virtual void Close();
    /// Sets the image's fill amount to `i_Progress` (a fraction), or 1 - `i_Progress` when inverted.
    virtual void SetProgress(float i_Progress);

    /// Authored fields: "InvertProgress", "ProgressBarImage" (path to the image).
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
