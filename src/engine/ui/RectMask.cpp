/*
 * Tests a world point against mask rectangles, climbing from an entity's parent to the root and
 * stopping at the first enabled mask that excludes the point.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectGeometry.h"

namespace Engine {

void RectMask::OnCreate() { GetEntity().EnsureRect(); }

bool RectMask::ContainsWorldPoint(Vec3 world) const {
    const RectTransform* rect = GetEntity().GetRect();
    // Without a rect this is false, so the mask blocks every point.
    return rect && RectGeometry::Contains(*rect, world);
}

bool RectMask::PassesMasks(const Entity& entity, Vec3 world) {
    for (const Entity* e = entity.Parent(); e; e = e->Parent()) {
        for (const auto& c : e->Components()) {
            auto* mask = dynamic_cast<const RectMask*>(c.get());
            if (mask && mask->IsActiveAndEnabled() && !mask->ContainsWorldPoint(world)) return false;
        }
    }
    return true;
}

}  // namespace Engine
