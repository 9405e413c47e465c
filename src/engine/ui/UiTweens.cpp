/*
 * Describes each animatable UI value as a getter and setter pair, and starts tweens on it through
 * the current manager. The public functions only choose the property; Start does the shared work.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine::Tweens {
namespace {

constexpr auto kGraphicAlpha = MakeTweenProperty<Graphic, float,
    [](const Graphic& g) { return g.Alpha(); },
    [](Graphic& g, float a) { g.Alpha(a); }>();

// Covers alpha as well, so a ColorTo and a FadeTo running on the same graphic both write its
// alpha.
constexpr auto kGraphicColor = MakeTweenProperty<Graphic, Color,
    [](const Graphic& g) { return g.GetColor(); },
    [](Graphic& g, Color c) { g.SetColor(c); }>();

constexpr auto kFillAmount = MakeTweenProperty<Image, float,
    [](const Image& image) { return image.FillAmount(); },
    [](Image& image, float amount) { image.FillAmount(amount); }>();

constexpr auto kGroupAlpha = MakeTweenProperty<CanvasGroup, float,
    [](const CanvasGroup& g) { return g.Alpha(); },
    [](CanvasGroup& g, float a) { g.Alpha(a); }>();

template <class T, class V>
Tween Start(T& target, TweenProperty<T, V> property, V to, float duration) {
    TweenManager* manager = TweenManager::Current();
    // Without a manager the target keeps its present value; it does not jump to the end value.
    return manager ? manager->To(target, property, to, duration) : Tween{};
}

}  // namespace

Tween FadeTo(Graphic& graphic, float alpha, float duration) { return Start(graphic, kGraphicAlpha, alpha, duration); }

Tween ColorTo(Graphic& graphic, Color to, float duration) { return Start(graphic, kGraphicColor, to, duration); }

Tween FillTo(Image& image, float amount, float duration) { return Start(image, kFillAmount, amount, duration); }

Tween FadeTo(CanvasGroup& group, float alpha, float duration) { return Start(group, kGroupAlpha, alpha, duration); }

// Finds tweens by the component's id, whichever property they animate, so a fade and a fill on one
// image stop together.
int KillAll(const Component& component, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillTarget(component.Id(), complete) : 0;
}

}  // namespace Engine::Tweens
