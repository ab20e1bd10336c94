#pragma once
// Moves its UI rectangle's anchored position (with depth) to FinalPosition, in canvas units,
// starting each time from the anchored position captured on first use. The object must carry a
// RectTransform (invalid scene data otherwise).

#include "ui/animators/AnimatorBase.h"

#include <glm/glm.hpp>

namespace engine
{
class RectTransform;
}

namespace TavrinSDKSlim
{

class AnchorMover : public AnimatorBase
{
  public:
    /// Not read.
    bool IsLocal = false;
    /// Anchored 3-D position captured on first use.
    glm::vec3 m_InitialPosition{0.0f};
    glm::vec3 FinalPosition{0.0f};

    void Awake() override;
    void ResetValues() override;
    /// Back to the start, then to FinalPosition (no snapping).
    void StartAnimation() override;
    /// The animator's fields, then "IsLocal", "FinalPosition".
    void Reflect(engine::Reflector& r) override;

  private:
    void init();
    engine::Ref<engine::RectTransform> m_uiRect;
    bool m_WasInit = false;
};

} // namespace TavrinSDKSlim
