/*
 * Works out the opacity, tap blocking and interactability that apply at an entity by combining the
 * live groups from it up to the top of the tree. Nothing is cached, so each query walks the
 * ancestors; without a group the answers are 1, true and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"

namespace Engine {
namespace {

template <class F>
void ForEachLiveGroup(const Entity& entity, F&& fn) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        for (const auto& c : e->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group && group->IsActiveAndEnabled()) fn(*group);
        }
    }
}

}  // namespace

void CanvasGroup::Alpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaAt(const Entity& entity) {
    float alpha = 1;
    // Groups of 0.5 and 0.4 give 0.2, whichever is outer.
    ForEachLiveGroup(entity, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::BlocksRaycastsAt(const Entity& entity) {
    bool blocks = true;
    ForEachLiveGroup(entity, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts_; });
    return blocks;
}

bool CanvasGroup::InteractableAt(const Entity& entity) {
    bool interactable = true;
    ForEachLiveGroup(entity, [&](const CanvasGroup& g) { interactable = interactable && g.interactable_; });
    return interactable;
}

void CanvasGroup::SerializeFields(Fields& f) {
    f("alpha", alpha_);
    f("blocksRaycasts", blocksRaycasts_);
    f("interactable", interactable_);
    // Reading writes the field directly, past the Alpha setter, so the range is enforced again.
    if (f.Reading()) alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
}

}  // namespace Engine
