#pragma once
// Tween shortcuts for UI values on TweenManager::Current(): a graphic's
// alpha and colour (images and labels), an image's fill amount and a
// group's alpha. Each tween is bound to the component it animates, so it ends
// silently with it; Tweens::KillAll(component) stops them. Starting one
// allocates nothing once the manager is warm. Without a current manager
// they return an empty handle.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Component;
class Graphic;
class Image;

namespace Tweens {

// The colour's alpha only.
Tween FadeTo(Graphic& graphic, float alpha, float duration);
// All four colour channels.
Tween ColorTo(Graphic& graphic, Color to, float duration);
// Fill amount (clamped to 0..1 as it is written).
Tween FillTo(Image& image, float amount, float duration);
// Group opacity.
Tween FadeTo(CanvasGroup& group, float alpha, float duration);

// Kills every tween bound to the component; returns how many.
int KillAll(const Component& component, bool complete = false);

}  // namespace Tweens
}  // namespace Engine
