/*
 * Runs the click listeners, for a pointer or script, only while interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace Engine
