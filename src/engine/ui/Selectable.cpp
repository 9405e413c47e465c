/*
 * Decides whether a control may be used now, from its switch, its running state and its canvas
 * groups; only the switch is serialized.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetEntity());
}

void Selectable::SerializeFields(Fields& f) { f("interactable", interactable_); }

}  // namespace Engine
