#pragma once
// Group opacity for a subtree: its alpha multiplies into everything drawn
// below it, and it can make the subtree ignore taps or stop its controls from
// reacting. Nested groups multiply their alphas and AND their flags; only
// groups that are enabled on active entities count.

#include "engine/core/Component.h"

namespace Engine {

class Entity;

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void Alpha(float alpha);
    // False: nothing in the subtree is hit by taps (they fall through).
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void BlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    // False: controls in the subtree are drawn but do not react.
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }

    // The product of the group alphas on `entity` and its ancestors.
    static float AlphaAt(const Entity& entity);
    // Whether every group on `entity` and its ancestors blocks raycasts.
    static bool BlocksRaycastsAt(const Entity& entity);
    // Whether every group on `entity` and its ancestors is interactable.
    static bool InteractableAt(const Entity& entity);

    void SerializeFields(Fields& fields) override;

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

}  // namespace Engine
