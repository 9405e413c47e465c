/*
 * Init caches the styled entry field found on the bound object.
 */
#include "ui/node/UIInputField.h"

namespace Vantor {

void UIInputField::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* e = gameObject()) srcField_ = e->GetComponent<Engine::StyledInputField>();
}

}  // namespace Vantor
