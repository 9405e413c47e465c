#pragma once
// Base of what a canvas draws (images, text labels): a colour and whether
// taps can hit it. The renderer multiplies the colour's alpha by the group
// alpha of the subtree (CanvasGroup::AlphaAt).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Graphic : public Component {
public:
    // The tint (a sprite's pixels times this), or the block's colour.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // The colour's alpha alone (what fades animate).
    float Alpha() const { return color_.a; }
    void Alpha(float alpha) { color_.a = alpha; }

    // Whether taps stop at this graphic.
    bool RaycastTarget() const { return raycastTarget_; }
    void RaycastTarget(bool value) { raycastTarget_ = value; }
    // Running, a raycast target, and its rect contains the world point.
    virtual bool HitTest(Vec3 world) const;
    // Colour alpha times the group alpha: what the renderer draws with.
    float EffectiveAlpha() const;

    void SerializeFields(Fields& fields) override;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    void OnCreate() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_;
};

}  // namespace Engine
