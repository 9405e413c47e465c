/*
 * Caches the bound object's toggle once the base Init has run.
 */
#include "ui/node/UIToggle.h"

namespace Vantor {

void UIToggle::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* e = gameObject()) srcToggle_ = e->GetComponent<Engine::Toggle>();
}

}  // namespace Vantor
