#pragma once
// Tween shortcuts for UI components.
//
// Each starts a tween on the current tween manager with the component as its target, so destroying
// the component (or its object) kills the tween silently, and Tweens().Kill(ObjectRef(&component))
// finds it. Like every tween, nothing moves in the call: the start value is read at the first update.
// Settings chain on the returned handle:
//   engine::DOFade(group, 1.0f, 0.3f).SetEase(engine::Ease::OutSine).OnComplete([&] { Opened(); });

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine
{

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

/// The group's alpha to `i_To` over `i_Duration` seconds.
Tween DOFade(CanvasGroup& io_Group, float i_To, float i_Duration);
/// The graphic colour's alpha to `i_To` (red, green and blue stay as they are at each step).
Tween DOFade(Graphic& io_Graphic, float i_To, float i_Duration);
/// The graphic's colour (all four channels) to `i_To`.
Tween DOColor(Graphic& io_Graphic, const Color& i_To, float i_Duration);
/// The image's fill amount to `i_To` (kept within [0, 1] by the image).
Tween DOFillAmount(Image& io_Image, float i_To, float i_Duration);
/// The anchored position to `i_To` (canvas units); the depth is left alone.
Tween DOAnchorPos(RectTransform& io_Rect, const glm::vec2& i_To, float i_Duration);
/// The anchored position's x or y alone.
Tween DOAnchorPosX(RectTransform& io_Rect, float i_To, float i_Duration);
Tween DOAnchorPosY(RectTransform& io_Rect, float i_To, float i_Duration);
/// The anchored position with its depth.
Tween DOAnchorPos3D(RectTransform& io_Rect, const glm::vec3& i_To, float i_Duration);
/// The size delta to `i_To` (canvas units).
Tween DOSizeDelta(RectTransform& io_Rect, const glm::vec2& i_To, float i_Duration);

} // namespace engine
