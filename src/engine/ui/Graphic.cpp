/*
 * Gives drawable UI components a rect on creation, a tap test, their group-scaled alpha and their
 * stored fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectGeometry.h"

namespace Engine {

void Graphic::OnCreate() { GetEntity().EnsureRect(); }

bool Graphic::HitTest(Vec3 world) const {
    if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = GetEntity().GetRect();
    // No rect counts as a miss. Masks are not considered here; EventSystem::Raycast checks them
    // separately.
    return rect && RectGeometry::Contains(*rect, world);
}

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::AlphaAt(GetEntity()); }

void Graphic::SerializeFields(Fields& f) {
    f("color", color_);
    f("raycastTarget", raycastTarget_);
}

}  // namespace Engine
