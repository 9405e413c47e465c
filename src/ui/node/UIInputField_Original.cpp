/*
 * Init caches the basic entry field, an Engine::InputField, found on the bound object.
 */
#include "ui/node/UIInputField_Original.h"

namespace Vantor {

void UIInputField_Original::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* e = gameObject()) srcField_ = e->GetComponent<Engine::InputField>();
}

}  // namespace Vantor
