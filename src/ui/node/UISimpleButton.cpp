/*
 * Extends UIButton's Init with the styled text on the child "Text", nullptr if there is none.
 */
#include "ui/node/UISimpleButton.h"

namespace Vantor {

void UISimpleButton::Init(const std::any& param) {
    UIButton::Init(param);
    Engine::Entity* e = gameObject();
    Engine::Entity* text = e ? e->FindChild("Text") : nullptr;
    srcText_ = text ? text->GetComponent<Engine::StyledText>() : nullptr;
}

}  // namespace Vantor
